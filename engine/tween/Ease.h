#pragma once
// Easing curves for tweens: progress t in [0, 1] maps to an eased progress. Back and elastic
// curves overshoot between the end points; every curve gives exactly 0 at 0 and 1 at 1.
#include <string_view>

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Restart jumps back to the start; Yoyo plays every second loop backwards; Incremental adds
// the change of one loop to each next loop.
enum class LoopType { Restart, Yoyo, Incremental };

namespace Easing {
float Evaluate(Ease ease, float t);
// The enumerator's name ("OutQuad").
std::string_view Name(Ease ease);
// Reads a name as Name writes it; false (and `out` untouched) for an unknown name.
bool Parse(std::string_view name, Ease& out);
// Every ease, in declaration order; for tables and tests.
constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
}  // namespace Easing
