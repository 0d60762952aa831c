// The leaderboard panel "PanelRanking": tabs, the list, the player's pinned row, the loading cover
// and the name dialog with its on-screen keys. Paths for scripts: Window/BtnWorld, Window/BtnCountry,
// Window/BtnRefresh, Window/BtnRename, BtnBack, NameDialog/Box/Keys/Key<c>, NameDialog/Box/BtnOk.
#include "net/ranking/RankingPanel.h"

#include <string>

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Icons.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "net/ranking/RankObject.h"
#include "net/ranking/RankPanel.h"
#include "net/ranking/RankRow.h"
#include "ui/HubWidgets.h"
#include "ui/SideScreen.h"
#include "ui/SideScreens.h"
#include "wire/Leaderboard.h"

namespace Screens {

using namespace Content;

namespace {

constexpr float kRowHeight = 110;
constexpr float kListWidth = 900;
// Nine rows fit in the view: 110 * 9 = 990 units.
constexpr float kListHeight = kRowHeight * 9;

Text* Label(Transform* parent, const char* name, const std::string& text, Vector2 min, Vector2 max, int size,
            Color color = Color::white()) {
    return UiText(parent, name, text, min, max, size, color);
}

Button* Tab(Transform* parent, const char* name, const std::string& label, Vector2 min, Vector2 max) {
    Button* b = UiButton(parent, name, label, min, max, {0.3f, 0.33f, 0.45f, 1});
    // Child 0 is the "selected" marker, drawn under the label.
    Image* marker = UiImage(b->transform, "Selected", {0, 0}, {1, 1}, Hub::kPurple);
    marker->shape = Image::Shape::RoundedRect;
    marker->raycastTarget = false;
    // A child made after the label would be drawn over it, so the marker is moved to the front of
    // the child order.
    marker->transform->SetSiblingIndex(0);
    return b;
}

// Lays out four centred rows of character keys, then space and delete in the strip below them. The
// listeners hold a Handle rather than the bare pointer and look the panel up on each click, so a
// click does nothing once the handle gives null or nametxt is not set.
void BuildKeys(Transform* parent, RankPanel* panel) {
    static const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    Handle<RankPanel> h(panel);
    for (int r = 0; r < 4; ++r) {
        std::string keys = rows[r];
        float n = static_cast<float>(keys.size());
        // Each row takes a fifth of the height and leaves 0.02 free below it. Row 3 runs from 0.22
        // to 0.4, which keeps 0 to 0.18 free for the space and delete keys.
        float y1 = 1 - r * 0.2f, y0 = y1 - 0.18f;
        // Centres the row whatever its length: 10 keys start at 0.025, 7 keys at 0.5 - 7 * 0.095 /
        // 2 = 0.1675.
        float width = 0.095f, start = 0.5f - n * width / 2;
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string c(1, keys[i]);
            float x0 = start + static_cast<float>(i) * width;
            Button* key = UiButton(parent, ("Key" + c).c_str(), c, {x0 + 0.005f, y0},
                                   {x0 + width - 0.005f, y1}, {0.32f, 0.36f, 0.5f, 1});
            // The character is captured by copy, because the listener runs long after this loop's
            // string is gone.
            key->onClick.AddListener([h, c] {
                RankPanel* p = h.get();
                if (!p || !p->nametxt) return;
                // Typing stops a little past the limit, so the warning can still be seen.
                if (wire::Utf8Length(p->nametxt->text) < wire::kMaxNameChars + 4) p->nametxt->text += c;
            });
        }
    }
    // One edit action serves both keys: false appends a space under the same length limit as the
    // letters, true erases. Each listener below takes its own copy, so nothing refers to this
    // local after the function returns.
    auto edit = [h](bool erase) {
        RankPanel* p = h.get();
        if (!p || !p->nametxt) return;
        std::string& t = p->nametxt->text;
        if (!erase) {
            if (wire::Utf8Length(t) < wire::kMaxNameChars + 4) t += ' ';
            return;
        }
        // Remove the last code point, not the last byte.
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        // The loop above has dropped the continuation bytes, so this drops the lead byte or a
        // plain ASCII character. For a two-byte character C3 A9, the loop removes A9 and this line
        // C3. The check keeps pop_back off an empty string.
        if (!t.empty()) t.pop_back();
    };
    UiButton(parent, "KeySpace", "空格 Space", {0.2f, 0.0f}, {0.6f, 0.18f}, {0.32f, 0.36f, 0.5f, 1})
        ->onClick.AddListener([edit] { edit(false); });
    UiButton(parent, "KeyDel", "删除 Del", {0.62f, 0.0f}, {0.85f, 0.18f}, {0.6f, 0.35f, 0.35f, 1})
        ->onClick.AddListener([edit] { edit(true); });
}

// Builds the dialog and stores its parts in the panel: nametxt, updateNameBtn, m_CloseInputBtn,
// m_WarningName and inputNameDialog. The close button gets its listener here, while the OK button
// is only stored for BindButtons, so this has to run before that call.
void BuildNameDialog(Transform* panelRoot, RankPanel* panel) {
    RectTransform* dialog = UiPanel(panelRoot, "NameDialog", {0, 0, 0, 0.6f}, false);
    Image* box = UiImage(dialog->transform, "Box", {0.05f, 0.3f}, {0.95f, 0.72f}, Hub::kWindow);
    box->shape = Image::Shape::RoundedRect;
    Transform* b = box->transform;
    Label(b, "Title", "输入名字 Enter your name", {0.05f, 0.84f}, {0.95f, 0.96f}, 54, Hub::kGold);
    Image* field = UiImage(b, "Field", {0.1f, 0.68f}, {0.9f, 0.82f}, {0.95f, 0.96f, 1, 1});
    field->shape = Image::Shape::RoundedRect;
    // This text is the name being typed: the keys change its string directly, so there is no
    // second copy to keep in step.
    panel->nametxt = Label(field->transform, "Text", "", {0.03f, 0}, {0.97f, 1}, 52, RankRow::kText);
    RectTransform* keys = UiNode(b, "Keys", {0.03f, 0.16f}, {0.97f, 0.64f});
    BuildKeys(keys->transform, panel);
    panel->updateNameBtn =
        UiButton(b, "BtnOk", "确定 OK", {0.3f, 0.02f}, {0.7f, 0.13f}, {0.25f, 0.7f, 0.35f, 1});
    Button* close = UiButton(b, "BtnClose", Icons::kClose, {0.86f, 0.86f}, {0.97f, 0.98f}, Hub::kRed);
    Handle<RankPanel> h(panel);
    close->onClick.AddListener([h] {
        if (RankPanel* p = h.get()) p->CloseInputName();
    });
    panel->m_CloseInputBtn = close->gameObject;
    // The warning: its first child's first child is the text.
    RectTransform* warning = UiNode(dialog->transform, "Warning", {0.1f, 0.74f}, {0.9f, 0.8f});
    Image* wbox = UiImage(warning->transform, "Box", {0, 0}, {1, 1}, {0.85f, 0.25f, 0.25f, 0.95f});
    wbox->shape = Image::Shape::RoundedRect;
    Label(wbox->transform, "Text", "", {0, 0}, {1, 1}, 44);
    // The warning starts hidden. It is a child of the dialog and not of the box, and its band from
    // 0.74 to 0.8 lies just above the box, whose top is at 0.72, so it covers neither the field
    // nor the keys.
    warning->gameObject->SetActive(false);
    panel->m_WarningName = warning->gameObject;
    panel->inputNameDialog = dialog->gameObject;
}

}  // namespace

// Builds the whole tree under the canvas, attaches SideScreen and RankPanel to the root and fills
// the panel's fields as the parts are made. Children made later are drawn on top, so the order of
// the calls is also the layering. Returns the root object.
GameObject* RankingPanel(Transform* canvas, const SideScreenDef& screen) {
    RectTransform* root = UiPanel(canvas, screen.panel, {0.05f, 0.06f, 0.1f, 0.92f}, false);
    auto* side = root->gameObject->AddComponent<SideScreen>();
    // Only the address is kept, so the definition has to outlive the panel; the one from
    // RankingScreen is a static.
    side->screen = &screen;
    Image* window = UiImage(root->transform, "Window", {0.03f, 0.1f}, {0.97f, 0.95f}, Hub::kWindow);
    window->shape = Image::Shape::RoundedRect;
    Transform* w = window->transform;
    UiImage(w, "Header", {0, 0.92f}, {1, 1}, screen.accent)->shape = Image::Shape::RoundedRect;
    Label(w, "Title", screen.title, {0, 0.92f}, {1, 1}, 64);

    // Rows are added under "Content" as the lists need them, and only hidden afterwards.
    RectTransform* listBox =
        UiNode(w, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {kListWidth, kListHeight});
    auto* scroll = listBox->gameObject->AddComponent<ScrollRect>();
    UiImage(listBox->transform, "Back", {0, 0}, {1, 1}, {0, 0, 0, 0.2f});
    RectTransform* viewport = UiNode(listBox->transform, "Viewport", {0, 0}, {1, 1});
    // Clips the rows to the viewport; without it the rows beyond the ninth would be drawn over the
    // rest of the window.
    viewport->gameObject->AddComponent<RectMask2D>();
    RectTransform* content = UiNode(viewport->transform, "Content", {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The content is sized for the full list at once: 110 * 100 = 11000 units, of which 990 are in
    // view. The pivot at the top edge makes it extend downwards from the first row.
    content->SetSizeDelta({0, kRowHeight * RankPanel::kMaxRows});
    scroll->SetViewport(viewport);
    scroll->SetContent(content);

    auto* panel = root->gameObject->AddComponent<RankPanel>();
    panel->scroll = scroll;
    panel->content = content->gameObject;
    panel->bg.assign(std::begin(RankObject::kBackgrounds), std::end(RankObject::kBackgrounds));
    // The panel calls this later, when it needs another row, so it captures nothing from this
    // function. The index counts from 0 and sets both the object's name and its place.
    panel->makeRow = [](Transform* parent, int index) {
        RankObject* row =
            RankRow::Build(parent, ("Row" + std::to_string(index)).c_str(), RankRow::kBg, kRowHeight);
        // Negative y goes down from the top of the content: row 0 touches the top edge and row 3
        // sits at -330. The position depends on the index alone, so two rows made with the same
        // index would overlap.
        row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -kRowHeight * static_cast<float>(index)});
        return row;
    };

    panel->worldBtn = Tab(w, "BtnWorld", "全球 World", {0.04f, 0.84f}, {0.36f, 0.9f});
    panel->countryBtn = Tab(w, "BtnCountry", "国家 Country", {0.38f, 0.84f}, {0.7f, 0.9f});
    panel->refreshBtn = UiButton(w, "BtnRefresh", "刷新 Refresh", {0.72f, 0.84f}, {0.96f, 0.9f}, Hub::kBlue);

    // The own row is a child of the window and not of the content, so it stays put while the list
    // scrolls. Its centre is at -990 / 2 - 50 = -545, and its box runs from -600 to -490 relative
    // to the window's centre.
    RectTransform* ownBox =
        UiNode(w, "Own", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kListHeight / 2 - 50}, {kListWidth, kRowHeight});
    ownBox->SetPivot({0.5f, 0.5f});
    panel->user = RankRow::Build(ownBox->transform, "User", RankRow::kOwnBg, kRowHeight);
    panel->renameBtn = UiButton(w, "BtnRename", "改名 Rename", {0.3f, 0.02f}, {0.7f, 0.08f}, Hub::kPurple);

    panel->backBtn =
        UiButton(root->transform, "BtnBack", "返回 Back", {0.3f, 0.025f}, {0.7f, 0.085f}, Hub::kGrey);

    // Made after the window and the back button, so the cover lies over both. The name dialog is
    // made later still and lies over the cover.
    RectTransform* loading = UiPanel(root->transform, "Loading", {0, 0, 0, 0.45f}, false);
    Label(loading->transform, "Text", "加载中 Loading...", {0.1f, 0.45f}, {0.9f, 0.55f}, 60, Hub::kGold);
    panel->loadingPanel = loading->gameObject;

    BuildNameDialog(root->transform, panel);
    // Must come after all the button fields are set, including updateNameBtn, which
    // BuildNameDialog fills in.
    panel->BindButtons();
    return root->gameObject;
}

}  // namespace Screens
