#pragma once
// The fight display of the game scene's interface: both fighters' health bars and the tap hint
// (the arena's FTBattle shows and hides it), and the fight's end panel.
class Transform;

namespace Content {
void BuildFightPanel(Transform* canvas);
}
