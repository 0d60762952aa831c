/*
 * Shakes or punches a transform's local position, rotation or scale. The public functions choose a
 * channel and go through Shake or Punch, which turn the duration and vibrato into a step count and
 * register an OffsetPathPlugin with a builder. The builder runs at Startup and returns a list of
 * offsets from zero back to zero. Apply blends between neighbouring offsets and adds the result to
 * the value captured at the start.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/detail/TweenCore.h"

using namespace tween_detail;

namespace {

enum class Channel { Position, Rotation, Scale };

// Offsets from the start value visited in equal time slices; the first and the last are zero,
// so a shake or a punch ends exactly where it began.
class OffsetPathPlugin : public Plugin {
public:
    using Builder = std::function<std::vector<Vector3>()>;
    OffsetPathPlugin(Handle<Transform> t, Channel channel, Builder build)
        : m_t(t), m_channel(channel), m_build(std::move(build)) {}

    // The offsets are built here and not when the tween is created, so a shake draws its random
    // numbers only once it starts. The relative flag has no bearing, since the offsets are
    // relative to the start value anyway.
    void Startup(bool) override {
        Transform* t = m_t.get();
        if (!t) return;
        m_startPosition = t->localPosition();
        m_startRotation = t->localRotation();
        m_startScale = t->localScale();
        m_offsets = m_build();
    }

    void Apply(float eased, int) override {
        Transform* t = m_t.get();
        // Two offsets are the least that form a segment. The list is also empty until Startup has
        // run.
        if (!t || m_offsets.size() < 2) return;
        size_t segments = m_offsets.size() - 1;
        // Five offsets make four segments: eased 0.6 gives s = 2.4, so k is 2 and the blend is 0.4
        // of the way from offset 2 to offset 3.
        float s = Mathf::Clamp01(eased) * static_cast<float>(segments);
        // At eased 1, s equals the segment count; the limit keeps k + 1 inside the list.
        size_t k = std::min(static_cast<size_t>(s), segments - 1);
        // The end takes the last offset as it is, so no rounding is left over.
        Vector3 offset =
            eased >= 1.0f ? m_offsets.back()
                          : Vector3::LerpUnclamped(m_offsets[k], m_offsets[k + 1], s - static_cast<float>(k));
        // Each case starts from the captured value and not the current one, so offsets do not pile
        // up from frame to frame. For rotation the offset is read as Euler angles.
        switch (m_channel) {
            case Channel::Position:
                t->SetLocalPosition(m_startPosition + offset);
                break;
            case Channel::Rotation:
                t->SetLocalRotation(m_startRotation * Quaternion::Euler(offset));
                break;
            case Channel::Scale:
                t->SetLocalScale(m_startScale + offset);
                break;
        }
    }

private:
    Handle<Transform> m_t;
    Channel m_channel;
    Builder m_build;
    Vector3 m_startPosition, m_startScale;
    Quaternion m_startRotation;
    std::vector<Vector3> m_offsets;
};

// Vibrato is a number of steps per second: 10 over 0.5 s gives 5, and 10 over 0.25 s is cut from
// 2.5 to 2. The minimum of 2 leaves at least one swing between the two zeros and keeps the
// builders' fade and decay from dividing by zero.
int Steps(float duration, int vibrato) {
    float n = static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration);
    return std::max(2, static_cast<int>(n));
}

// Draws are sequenced one by one: the order of function arguments is unspecified, and the same
// seed must give the same shake.
Vector3 RandomAngles(float lo, float hi) {
    Vector3 v;
    v.x = Random::Range(lo, hi);
    v.y = Random::Range(lo, hi);
    v.z = Random::Range(lo, hi);
    return v;
}

// Turning a unit vector keeps its length, so the size of a swing comes from the strength alone.
Vector3 RandomDirection() {
    return Quaternion::Euler(RandomAngles(0.0f, 360.0f)) * Vector3::forward();
}

// Returns steps + 1 offsets: a zero, steps - 1 swings and a closing zero. The order of the random
// draws is part of the result, so adding or moving one changes the shake a given seed produces.
std::vector<Vector3> ShakeOffsets(int steps, Vector3 strength, float randomness, bool fadeOut) {
    // At 0 each swing exactly reverses the one before, and the shake stays on one line.
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> out;
    out.reserve(steps + 1);
    out.push_back(Vector3::zero());
    Vector3 dir = RandomDirection();
    for (int i = 0; i < steps - 1; ++i) {
        // The first swing keeps the direction drawn above, having none to turn against.
        if (i > 0) {
            // Roughly opposite the last offset, turned by up to `randomness`.
            dir = (Quaternion::Euler(RandomAngles(-randomness, randomness)) * (-dir)).normalized();
        }
        // With 5 steps the four swings are scaled by 1, 0.75, 0.5 and 0.25.
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps - 1) : 1.0f;
        // Strength works per axis, so a zero component keeps that axis still.
        out.push_back(Vector3::Scale(dir, strength) * fade);
    }
    out.push_back(Vector3::zero());
    return out;
}

// Swings alternate between the punch and its opposite while both decay. No random numbers are
// drawn, so equal arguments give equal offsets.
std::vector<Vector3> PunchOffsets(int steps, Vector3 punch, float elasticity) {
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> out;
    out.reserve(steps + 1);
    out.push_back(Vector3::zero());
    for (int i = 0; i < steps - 1; ++i) {
        float decay = 1.0f - static_cast<float>(i) / static_cast<float>(steps - 1);
        // With 5 steps, a punch of 1 and elasticity 0.5, the swings are 1, -0.375, 0.5 and -0.125.
        // Elasticity 0 makes the odd ones zero, so the motion does not pass behind the start.
        out.push_back(i % 2 == 0 ? punch * decay : punch * (-elasticity * decay));
    }
    out.push_back(Vector3::zero());
    return out;
}

Tween Shake(Transform* t, Channel channel, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut, const char* what) {
    if (!t) {
        Debug::LogError(fmt::format("{} on a null transform: no tween", what));
        return {};
    }
    int steps = Steps(duration, vibrato);
    // Captures by value because the builder runs at Startup, when these parameters no longer
    // exist.
    auto build = [=]() { return ShakeOffsets(steps, strength, randomness, fadeOut); };
    // A linear ease keeps the slices equal in time; the fading is already in the offsets.
    return Register(std::make_unique<OffsetPathPlugin>(t, channel, build), duration, t).SetEase(Ease::Linear);
}

Tween Punch(Transform* t, Channel channel, Vector3 punch, float duration, int vibrato, float elasticity,
            const char* what) {
    if (!t) {
        Debug::LogError(fmt::format("{} on a null transform: no tween", what));
        return {};
    }
    int steps = Steps(duration, vibrato);
    auto build = [=]() { return PunchOffsets(steps, punch, elasticity); };
    return Register(std::make_unique<OffsetPathPlugin>(t, channel, build), duration, t).SetEase(Ease::Linear);
}

// Spreads a single strength over the three axes for the float overloads.
Vector3 All(float v) {
    return {v, v, v};
}

}  // namespace

Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(t, Channel::Position, duration, All(strength), vibrato, randomness, fadeOut,
                 "DOShakePosition");
}
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(t, Channel::Position, duration, strength, vibrato, randomness, fadeOut, "DOShakePosition");
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(t, Channel::Rotation, duration, All(strength), vibrato, randomness, fadeOut,
                 "DOShakeRotation");
}
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(t, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut, "DOShakeRotation");
}
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                   bool fadeOut) {
    return Shake(t, Channel::Scale, duration, All(strength), vibrato, randomness, fadeOut, "DOShakeScale");
}
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut, "DOShakeScale");
}

Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, duration, vibrato, elasticity, "DOPunchPosition");
}
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity, "DOPunchScale");
}
// The punch is a set of Euler angles here, and its sign sets which way the first swing turns.
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, duration, vibrato, elasticity, "DOPunchRotation");
}
