#pragma once
// The main menu and the screens around it, under the canvas: "MainPanel" (child 0 "HubBlock":
// tap to play, level, money, settings, back-from-troll; child 1 "NormalBlock": the hub buttons
// hidden in troll mode, the man/woman switch and the start-status block; the side screens' own
// buttons come from the registry, in their blocks), the side screens' panels (from the
// registry), settings, the rating panel, the developer options, the banner strip and the cloud
// overlay. Sets the UIController's fields for them.
class GameObject;
class Transform;
class UIController;

namespace Screens {

struct MenuOptions {
    bool devMenu = false;  // a "DEV" button opens the developer options
};

// The main panel and the side screens (drawn below the result panels).
void BuildMenu(Transform* canvas, UIController* ui);
// Settings, rating, developer options, banner strip, clouds (drawn above everything else).
void BuildMenuOverlays(Transform* canvas, UIController* ui, const MenuOptions& options);
// A cloud overlay under the canvas, hidden: its Animator's "CloudsTransitionIn" closes the clouds
// over the screen and "CloudsTransitionOut" parts them (the menu's, and the building hub's own).
GameObject* BuildCloudOverlay(Transform* canvas, const char* name);

}  // namespace Screens
