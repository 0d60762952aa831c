#pragma once
// Builds the leaderboard panel for the ranking screen of the hub.
class GameObject;
class Transform;
struct SideScreenDef;

namespace Screens {
GameObject* RankingPanel(Transform* canvas, const SideScreenDef& screen);
}
