/*
 * Converts a PhysicsDump to line-based text and back. The writer puts out the header, the runner,
 * the colliders and then the steps; the reader picks a parser by the first word of each line and
 * checks every value's range before storing a collider or step. After the header the reader
 * accepts the other lines in any order, so a change to the fields of a line must be made on both
 * sides.
 */
#include "engine/physics/PhysicsDump.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace {

constexpr float kMaxSize = 1e6f;
constexpr float kMaxPosition = 1e7f;

bool Size(float v) {
    // isfinite turns away NaN and infinity, and zero is allowed; where a zero size makes no sense,
    // the reader adds its own test.
    return std::isfinite(v) && v >= 0 && v <= kMaxSize;
}

bool Place(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxPosition;
}

}  // namespace

std::string WritePhysicsDump(const PhysicsDump& d) {
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    std::string out = "notedash-physics 1\n";
    out += fmt::format("runner {:.9g} {:.9g}\n", d.capsuleRadius, d.capsuleHalfHeight);
    // Indexed by the value of DumpedCollider::Shape, so the order must match that enum.
    static const char* kShapes[] = {"box", "sphere", "capsule"};
    for (const DumpedCollider& c : d.colliders)
        out += fmt::format(
            "{} {} {} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {:.9g} {}\n",
            kShapes[static_cast<int>(c.shape)], c.trigger ? 1 : 0, c.layer, c.position.x, c.position.y,
            c.position.z, c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w, c.dims.x, c.dims.y,
            c.dims.z, c.margin, c.axis);
    for (Vector3 p : d.steps) out += fmt::format("step {:.9g} {:.9g} {:.9g}\n", p.x, p.y, p.z);
    return out;
}

bool ReadPhysicsDump(std::string_view text, PhysicsDump& out, std::string& error) {
    // Cleared first, so nothing from an earlier read remains. After a failure `out` holds whatever
    // was read before the bad line.
    out = PhysicsDump{};
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", number, why);
        return false;
    };
    bool header = false, runner = false;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, which keeps the reported numbers equal to
        // those in an editor.
        if (line.empty()) continue;
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        // The first line that is not blank must be the header; nothing else is parsed until it has
        // been seen.
        if (!header) {
            int version = 0;
            if (kind != "notedash-physics" || !(f >> version) || version != 1)
                return fail("not a notedash-physics 1 dump");
            header = true;
        } else if (kind == "runner") {
            if (!(f >> out.capsuleRadius >> out.capsuleHalfHeight) || !Size(out.capsuleRadius) ||
                !Size(out.capsuleHalfHeight) || !(out.capsuleRadius > 0))
                return fail("the runner needs a radius above 0 and a half height");
            runner = true;
        } else if (kind == "step") {
            Vector3 p;
            if (!(f >> p.x >> p.y >> p.z) || !Place(p.x) || !Place(p.y) || !Place(p.z))
                return fail("a step needs a finite position");
            out.steps.push_back(p);
        } else if (kind == "box" || kind == "sphere" || kind == "capsule") {
            DumpedCollider c;
            c.shape = kind == "box" ? DumpedCollider::Shape::Box
                                    : (kind == "sphere" ? DumpedCollider::Shape::Sphere
                                                        : DumpedCollider::Shape::Capsule);
            int trigger = 0;
            Quaternion& q = c.rotation;
            if (!(f >> trigger >> c.layer >> c.position.x >> c.position.y >> c.position.z >> q.x >> q.y >>
                  q.z >> q.w >> c.dims.x >> c.dims.y >> c.dims.z >> c.margin >> c.axis))
                return fail("a collider needs 14 numbers");
            c.trigger = trigger != 0;
            const float qq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
            // The squared length of the rotation may be off by 1e-3 to allow for rounding: 1.0005
            // passes, 1.002 does not. Only the first size must be above 0, because a sphere writes
            // 0 for the other two.
            if (c.layer < 0 || c.layer > 31 || c.axis < 0 || c.axis > 2 || !Place(c.position.x) ||
                !Place(c.position.y) || !Place(c.position.z) || !std::isfinite(qq) ||
                std::fabs(qq - 1) > 1e-3f || !Size(c.dims.x) || !Size(c.dims.y) || !Size(c.dims.z) ||
                !Size(c.margin) || !(c.dims.x > 0))
                return fail("a collider out of range (layer 0..31, axis 0..2, unit rotation, sizes 0..1e6)");
            out.colliders.push_back(c);
        } else {
            return fail("unknown line '" + kind + "'");
        }
    }
    // These can be judged only at the end of the text. Steps and colliders are optional, the
    // header and runner are not.
    if (!header) return fail("empty dump");
    if (!runner) return fail("no runner line");
    return true;
}
