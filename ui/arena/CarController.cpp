/*
 * Keeps a list of the cars on the road and feeds it from an endless coroutine. SpawnCar takes a
 * car from the pool, gives it the corners and speeds and starts its drive; the drive's callback
 * leads to Remove, which drops it from the list and returns it to the pool. RemoveAll does the
 * same for the whole list, on enabling and on despawn.
 */
#include "ui/arena/CarController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/PoolNames.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/Car.h"

void CarController::OnEnable() {
    RemoveAll();  // left over from a road switched off without the pool
    StartCoroutine(Spawning());
}

void CarController::OnDespawned() {
    RemoveAll();
}

Routine CarController::Spawning() {
    for (;;) {
        SpawnCar();
        co_await WaitForSeconds{timeSpawnNextCar};
    }
}

Car* CarController::SpawnCar() {
    if (CarPrefabs.empty() || !RootCar) return nullptr;
    const std::string& kind =
        CarPrefabs[static_cast<size_t>(Random::Range(0, static_cast<int>(CarPrefabs.size())))];
    GameObject* go = BoardPool().Spawn(kind, RootCar->position(), RootCar->rotation(), RootCar);
    Car* car = go ? go->GetComponent<Car>() : nullptr;
    if (!car) return nullptr;
    // A pooled car may still hold the corners of its last trip. The points are turned into
    // RootCar's space because Car moves by local position under that parent; an unset point is
    // skipped and shortens the loop.
    car->corners.clear();
    for (Transform* p : {pointA, pointB, pointC, pointD, pointE})
        if (p) car->corners.push_back(RootCar->InverseTransformPoint(p->position()));
    car->moveSpeed = moveSpeed;
    car->rotationSpeed = rotationSpeed;
    // Listed before Drive, which can call back at once when there are too few corners; Remove
    // would not find the car otherwise.
    m_Cars.push_back(car);
    Handle<CarController> self(this);
    car->Drive([self](Car* done) {
        if (CarController* road = self.get()) road->Remove(done);
    });
    if (BoardMinigame* board = BoardMinigame::Instance()) board->Note("car " + kind);
    return car;
}

std::vector<Car*> CarController::cars() const {
    std::vector<Car*> out;
    for (const Handle<Car>& h : m_Cars)
        if (Car* car = h.get()) out.push_back(car);
    return out;
}

void CarController::Remove(Car* car) {
    auto it =
        std::find_if(m_Cars.begin(), m_Cars.end(), [car](const Handle<Car>& h) { return h.get() == car; });
    // A car no longer listed is left alone, so a second Remove does nothing.
    if (it == m_Cars.end()) return;
    m_Cars.erase(it);
    ObjectPool& pool = BoardPool();
    if (pool.IsSpawned(car->gameObject)) pool.Despawn(car->gameObject);
}

void CarController::RemoveAll() {
    std::vector<Handle<Car>> cars;
    // The list is emptied first, so a Remove called during a Despawn finds nothing and cannot
    // disturb the loop below.
    cars.swap(m_Cars);
    ObjectPool& pool = BoardPool();
    for (const Handle<Car>& h : cars)
        if (Car* car = h.get(); car && pool.IsSpawned(car->gameObject)) pool.Despawn(car->gameObject);
}
