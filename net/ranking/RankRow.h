#pragma once
// The look of one ranking row, shared by the leaderboard panel and the results panel's ranking:
// background "Bg", rank "Index", the podium medal "Medal" (topIcon), "Flag", "Name", "Money",
// "Level". Anchored to the top of its parent, `height` canvas units tall.
#include "engine/core/Math.h"

class RankObject;
class Transform;

namespace RankRow {

inline constexpr Color kText{0.15f, 0.2f, 0.35f, 1};
inline constexpr Color kBg{0.93f, 0.95f, 1.0f, 1};
inline constexpr Color kOwnBg{1.0f, 0.88f, 0.45f, 1};

RankObject* Build(Transform* parent, const char* name, Color bg, float height);

}  // namespace RankRow
