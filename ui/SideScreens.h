#pragma once
// The registry of the hub's side screens: each screen's folder describes it once (its panel, its
// hub button, when the button shows, what opening switches and what closing undoes, its 3D set
// piece), and the menu builds, opens and closes every screen from these descriptions.
#include <span>
#include <vector>

#include "common/StoredKeys.h"
#include "engine/core/Math.h"
#include "publisher/EventNames.h"

class Button;
class GameObject;
class Transform;
class UIController;

enum class SideScreenId : int {
#define SIDE_SCREEN(id) id,
#include "ui/SideScreenList.h"
#undef SIDE_SCREEN
};

struct HubButtonDef {
    const char* name = nullptr;  // "BtnSpin"; null: the screen has no hub button
    const char* label = "";
    Vector2 min, max;  // anchors in its block
    Color color;
    bool inHubBlock = false;    // in "HubBlock" (stays up in troll mode), else in "NormalBlock"
    bool startsHidden = false;  // hidden until the level rule shows it
};

// A pooled template by name and builder.
struct PooledTemplateDef {
    const char* name = nullptr;
    GameObject* (*build)() = nullptr;
};

struct SideScreenDef {
    const char* name = "";   // "Spin", for logs
    const char* panel = "";  // the panel under the canvas: "PanelSpin"
    const char* title = "";
    Color accent;
    HubButtonDef button;
    // The menu's named fields for the button and the panel (null: none).
    GameObject* UIController::*buttonField = nullptr;
    GameObject* UIController::*panelField = nullptr;

    // Unlock: a stored remote flag read at menu start (the button shows only while it is 1, its
    // default), and a rule run each time a level is built.
    const IntKey* remoteFlag = nullptr;
    void (*atLevel)(UIController& ui) = nullptr;

    // The standard opener plays "Button", switches these, calls onOpen, then logs openEvent to the
    // publisher; closing plays "Button", hides the panel and undoes them (onClose before the menu
    // comes back).
    bool hidesMenu = false;       // the main panel
    bool hidesLevel = false;      // the level's objects
    bool hidesCharacter = false;  // the runner's character
    const char* openEvent = nullptr;
    void (*onOpen)(UIController& ui) = nullptr;
    void (*onClose)(UIController& ui) = nullptr;
    // Screens behind the cloud transition open and close their own way, in place of the above.
    void (*open)(UIController& ui) = nullptr;
    void (*close)(UIController& ui) = nullptr;
    // The back control and the back key ask this first, while the panel is up: a screen that may
    // refuse (a wheel still turning, a tutorial not done) or leaves its own way takes the press
    // and answers true; false lets the standard close run.
    bool (*back)(UIController& ui) = nullptr;

    // A pooled 3D set piece registered under this template name (null: none). Its panel then only
    // overlays the scene: a title bar and the back control.
    const char* setPiece = nullptr;
    GameObject* (*buildSetPiece)() = nullptr;
    // More templates the set piece spawns from the pool (the arena's cars), ended by a null name.
    const PooledTemplateDef* templates = nullptr;

    // The panel; null builds the placeholder (title, banked money, back control).
    GameObject* (*buildPanel)(Transform* canvas, const SideScreenDef& screen) = nullptr;
    // Badges and pointers on the hub button.
    void (*decorateButton)(Button* button, UIController& ui) = nullptr;

    // The screen's rows of the key and event tables (ui/NameTables.h), besides its remote flag
    // and its open event.
    std::span<const KeyRow> keys;
    std::span<const EventRow> events;
};

namespace SideScreens {

// Every screen, in the list's order.
const std::vector<const SideScreenDef*>& All();
const SideScreenDef& Get(SideScreenId id);

// Builders of the menu: the panels under the canvas, the hub buttons in their blocks.
void BuildPanels(Transform* canvas, UIController& ui);
void BuildHubButtons(Transform* hubBlock, Transform* normalBlock, UIController& ui);

// Menu start-up: hub buttons follow their remote flags.
void ApplyRemoteFlags(UIController& ui);
// Each level build: the level rules.
void ApplyLevelRules(UIController& ui);

void Open(SideScreenId id);
void Open(const SideScreenDef& screen);
// Closes the screen if its panel is up (its SideScreen's Close).
void Close(const SideScreenDef& screen);
// What closing undoes, once the panel is down.
void UndoOpen(const SideScreenDef& screen);

}  // namespace SideScreens
