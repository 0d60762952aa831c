#pragma once
// Interface pieces the hub's screens share: hub buttons, badges, pointing hands, the banked-money
// line and the panel of a side screen whose game is still to come.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/gui/Image.h"

class Button;
class GameObject;
class Text;
class Transform;
struct SideScreenDef;

namespace Screens {

// The hub's colours: its windows and bars, and the accents of its buttons and screens.
namespace Hub {
inline constexpr Color kBar{0.08f, 0.1f, 0.16f, 0.55f};
inline constexpr Color kWindow{0.16f, 0.18f, 0.26f, 0.97f};
inline constexpr Color kGold{1, 0.86f, 0.3f, 1};
inline constexpr Color kGrey{0.4f, 0.43f, 0.5f, 1};
inline constexpr Color kBlue{0.28f, 0.55f, 0.95f, 1};
inline constexpr Color kGreen{0.25f, 0.75f, 0.4f, 1};
inline constexpr Color kOrange{0.97f, 0.6f, 0.2f, 1};
inline constexpr Color kPurple{0.62f, 0.4f, 0.9f, 1};
inline constexpr Color kPink{0.95f, 0.45f, 0.65f, 1};
inline constexpr Color kRed{0.9f, 0.25f, 0.25f, 1};
}  // namespace Hub

// A picture that takes no taps: one colour in one of Image's shapes.
Image* FlatImage(Transform* parent, const char* name, Vector2 min, Vector2 max, Color color,
                 Image::Shape shape);

// A coloured rounded button with a two-language label.
Button* HubButton(Transform* parent, const char* name, const std::string& label, Vector2 min, Vector2 max,
                  Color color);
// A round badge at the button's upper right, hidden.
GameObject* Badge(Transform* parent, const char* name, const std::string& text, Color color);
// A glowing halo behind a button (a sibling drawn just before it): its attention pulse lights it.
void AddGlowHalo(Transform* button, Color color);
// A pointing hand: a small pulsing circle at the lower left of the button, hidden.
GameObject* Pointer(Transform* parent, const char* name);
// The banked money as the menu writes it, in a box like the menu's: "Money" (icon "Icon", text
// "Text"), refreshed whenever it is shown.
Text* BankedMoneyLine(Transform* parent, Vector2 min, Vector2 max, int fontSize);

// A screen still waiting for its game: "Window" with "Header", "Title" and the banked money, and
// "BtnBack" that closes it. A screen with a set piece gets a title bar over the scene instead.
GameObject* PlaceholderPanel(Transform* canvas, const SideScreenDef& screen);

}  // namespace Screens

// Shows the banked money each time its object is shown, and follows it while shown (a screen
// that banks a prize or a price shows the new balance at once).
class BankedMoneyLabel : public Component {
public:
    Text* text = nullptr;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventConnection m_Changes;
};
