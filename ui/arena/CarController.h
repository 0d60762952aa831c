#pragma once
// The arena's road: while it is shown it sends a car of a random kind round the loop at once and
// then every timeSpawnNextCar seconds; when it is taken away its cars go back to the pool.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/pool/Poolable.h"
#include "engine/routine/Routine.h"

class Car;
class Transform;

class CarController : public Component, public IPoolable {
public:
    std::vector<std::string> CarPrefabs;  // pooled templates
    Transform* pointA = nullptr;
    Transform* pointB = nullptr;
    Transform* pointC = nullptr;
    Transform* pointD = nullptr;
    Transform* pointE = nullptr;
    float moveSpeed = 6;
    float rotationSpeed = 0.25f;
    Transform* RootCar = nullptr;
    float timeSpawnNextCar = 5;

    void OnEnable() override;
    void OnDespawned() override;

    // A car of a random kind, at A, on its way.
    Car* SpawnCar();
    void Remove(Car* car);
    void RemoveAll();
    // The cars on the road now.
    std::vector<Car*> cars() const;

private:
    Routine Spawning();
    std::vector<Handle<Car>> m_Cars;
};
