/*
 * Moves a transform along a polyline or in a row of hops, in world or local space. The public
 * functions pick the space and go through Path or Jump, which refuse a null transform and register
 * a plugin. Startup reads the position the tween leaves from, and Apply turns eased progress into
 * a position, so Apply depends on what Startup stored.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenFactories.h"
#include "engine/tween/detail/TweenCore.h"

using namespace tween_detail;

namespace {

Vector3 ReadPosition(Transform* t, bool world) {
    return world ? t->position() : t->localPosition();
}

void WritePosition(Transform* t, bool world, Vector3 p) {
    if (world)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

class PathPlugin : public Plugin {
public:
    PathPlugin(Handle<Transform> t, bool world, std::vector<Vector3> points)
        : m_t(t), m_world(world), m_given(std::move(points)) {}

    void Startup(bool relative) override {
        Transform* t = m_t.get();
        if (!t) return;
        Vector3 start = ReadPosition(t, m_world);
        m_points.clear();
        m_points.push_back(start);
        // Relative points are offsets from the start, not from the point before: from x = 1,
        // offsets 2 and 3 give x = 3 and 4.
        for (Vector3 p : m_given) m_points.push_back(relative ? start + p : p);
        // Runs parallel to m_points, starting at 0 and never decreasing, which the binary search
        // in Apply needs.
        m_lengths.assign(1, 0.0);
        for (size_t i = 1; i < m_points.size(); ++i)
            m_lengths.push_back(m_lengths.back() + (m_points[i] - m_points[i - 1]).magnitude());
        // Matches no index, so the first Apply reports its waypoint.
        m_waypoint = -1;
    }

    void Apply(float eased, int) override {
        Transform* t = m_t.get();
        if (!t || m_points.empty()) return;
        // An ease that overshoots is held at the ends of the path.
        float e = Mathf::Clamp01(eased);
        size_t last = m_points.size() - 1;
        double total = m_lengths.back();
        Vector3 p;
        int reached;
        // A zero total means every point lies on the start, or none was given. Taking this branch
        // then also keeps last - 1 below from wrapping when last is 0.
        if (e >= 1.0f || total <= 0) {
            p = m_points[last];
            reached = e >= 1.0f ? static_cast<int>(last) : 0;
        } else {
            // With lengths 0, 3, 10 and e = 0.5, d is 5: the search gives segment 1, f = 2/7, and
            // waypoint 1 is reported.
            double d = e * total;
            // Index of the segment holding distance d: the last start at or before it.
            size_t seg = std::upper_bound(m_lengths.begin(), m_lengths.end(), d) - m_lengths.begin() - 1;
            // Keeps seg + 1 a valid index.
            seg = std::min(seg, last - 1);
            double len = m_lengths[seg + 1] - m_lengths[seg];
            float f = len > 0 ? static_cast<float>((d - m_lengths[seg]) / len) : 1.0f;
            p = Vector3::LerpUnclamped(m_points[seg], m_points[seg + 1], f);
            reached = static_cast<int>(seg);
        }
        WritePosition(t, m_world, p);
        // Fires on a change of index only, in either direction. A step that passes several
        // waypoints reports just the one it lands on.
        if (reached != m_waypoint) {
            m_waypoint = reached;
            if (m_onWaypoint) {
                // Called through a copy, so a callback that replaces m_onWaypoint does not destroy
                // the function while it runs.
                auto fn = m_onWaypoint;
                fn(reached);
            }
        }
    }

    bool SetWaypointCallback(std::function<void(int)> fn) override {
        m_onWaypoint = std::move(fn);
        return true;
    }

private:
    Handle<Transform> m_t;
    bool m_world;
    std::vector<Vector3> m_given;
    std::vector<Vector3> m_points;  // start position first
    std::vector<double> m_lengths;  // path length up to each point
    int m_waypoint = -1;
    std::function<void(int)> m_onWaypoint;
};

class JumpPlugin : public Plugin {
public:
    JumpPlugin(Handle<Transform> t, bool world, Vector3 end, float power, int jumps)
        : m_t(t), m_world(world), m_endArg(end), m_power(power), m_jumps(std::max(1, jumps)) {}

    void Startup(bool relative) override {
        Transform* t = m_t.get();
        if (!t) return;
        m_from = ReadPosition(t, m_world);
        m_end = relative ? m_from + m_endArg : m_endArg;
    }

    void Apply(float eased, int) override {
        Transform* t = m_t.get();
        if (!t) return;
        // Lands on the exact end, free of rounding from the interpolation.
        if (eased == 1.0f) return WritePosition(t, m_world, m_end);
        Vector3 p = Vector3::LerpUnclamped(m_from, m_end, eased);
        // Each hop is a parabola over its share of the progress, peaking at jumpPower.
        float hops = Mathf::Clamp01(eased) * static_cast<float>(m_jumps);
        // With two jumps and power 2, eased 0.25 gives f = 0.5 and a lift of 2, the peak; eased
        // 0.5 gives f = 0, back on the line. Past 1 the clamp leaves f at 0, so an overshoot adds
        // no height.
        float f = hops - std::floor(hops);
        p.y += m_power * 4 * f * (1 - f);
        WritePosition(t, m_world, p);
    }

private:
    Handle<Transform> m_t;
    bool m_world;
    // Kept apart from m_end so that another Startup does not add the start position twice.
    Vector3 m_endArg;
    float m_power;
    int m_jumps;
    Vector3 m_from, m_end;
};

Tween Path(Transform* t, bool world, std::vector<Vector3> points, float duration, const char* what) {
    if (!t) {
        Debug::LogError(fmt::format("{} on a null transform: no tween", what));
        return {};
    }
    // Only a warning: the tween is still registered and writes the start position for its whole
    // duration.
    if (points.empty()) Debug::LogWarning(fmt::format("{} with no points: the transform stays put", what));
    return Register(std::make_unique<PathPlugin>(t, world, std::move(points)), duration, t);
}

Tween Jump(Transform* t, bool world, Vector3 end, float power, int jumps, float duration, const char* what) {
    if (!t) {
        Debug::LogError(fmt::format("{} on a null transform: no tween", what));
        return {};
    }
    return Register(std::make_unique<JumpPlugin>(t, world, end, power, jumps), duration, t);
}

}  // namespace

Tween DOPath(Transform* t, std::vector<Vector3> worldPoints, float duration) {
    return Path(t, true, std::move(worldPoints), duration, "DOPath");
}

Tween DOLocalPath(Transform* t, std::vector<Vector3> localPoints, float duration) {
    return Path(t, false, std::move(localPoints), duration, "DOLocalPath");
}

Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(t, true, end, jumpPower, numJumps, duration, "DOJump");
}

Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(t, false, end, jumpPower, numJumps, duration, "DOLocalJump");
}
