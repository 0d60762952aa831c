/*
 * Chains one tween sequence that carries a car round a closed loop of corner points. Drive places
 * the car at the first corner, queues a turn and a move for each leg and reports the end through a
 * callback, while LoopTime works out the same duration without moving anything. Corners and both
 * speeds must be set before Drive, which reads them once.
 */
#include "ui/arena/Car.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenFactories.h"

float Car::Heading(Vector3 from, Vector3 to) {
    Vector3 leg{to.x - from.x, 0, to.z - from.z};
    float length = leg.magnitude();
    if (length <= 0) return 0;
    // The clamp stops rounding from taking the ratio past 1, where acos gives NaN. A leg of (0, 0,
    // 2) gives acos(0) = 90, returned as -90.
    float angle = std::acos(Mathf::Clamp(leg.x / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return leg.z > 0 ? -angle : angle;
}

float Car::LoopTime() const {
    const size_t n = corners.size();
    if (n < 2 || moveSpeed <= 0) return 0;
    float t = 0;
    for (size_t i = 0; i < n; ++i) t += Vector3::Distance(corners[i], corners[(i + 1) % n]) / moveSpeed;
    // The first leg starts already facing its way, so five corners make five moves but four turns.
    return t + static_cast<float>(n - 1) * rotationSpeed;
}

void Car::Drive(std::function<void(Car*)> done) {
    m_Drive.Kill();
    const size_t n = corners.size();
    if (n < 2 || moveSpeed <= 0) {
        // With no loop to drive, `done` runs before Drive returns, so callers must be ready for it
        // by then.
        if (done) done(this);
        return;
    }
    transform->SetLocalPosition(corners[0]);
    transform->SetLocalRotation(Quaternion::Euler(0, Heading(corners[0], corners[1]), 0));
    m_Drive = DOTween::Sequence();
    for (size_t i = 0; i < n; ++i) {
        Vector3 from = corners[i], to = corners[(i + 1) % n];
        if (i > 0)
            m_Drive.Append(
                DOLocalRotate(transform, {0, Heading(from, to), 0}, rotationSpeed).SetEase(Ease::Linear));
        m_Drive.Append(
            DOLocalMove(transform, to, Vector3::Distance(from, to) / moveSpeed).SetEase(Ease::Linear));
    }
    Handle<Car> self(this);
    m_Drive.AppendCallback([self, done] {
        if (Car* car = self.get(); car && done) done(car);
    });
    m_Drive.SetTarget(transform);
}

void Car::OnDespawned() {
    m_Drive.Kill();
}
