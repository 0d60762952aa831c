/*
 * Builds a full-screen notice in code and fills in its texts. BuildNoConnectionPopup creates the
 * object tree, puts the controller on the root and gives it the two text fields that show writes
 * to later. The button's listener leads back to close, which only deactivates the root, so one
 * instance can be shown again and again.
 */
#include "services/PopupNoConnectionCtr.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace {

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
// The default title takes 10 bytes but counts as 4.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

Text* AddText(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, int size) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    // With a zero size delta the rectangle is exactly the area between its anchors.
    rt->SetSizeDelta({0, 0});
    Text* t = rt->gameObject->AddComponent<Text>();
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void PopupNoConnectionCtr::show(const std::string& ti, const std::string& msg) {
    if (RectTransform* rt = GetComponent<RectTransform>()) rt->SetAnchorsStretch();
    // "Error" has 5 characters and gives way to the default, while a text of 6 stays. An empty one
    // counts 0 and is replaced too.
    if (txtTitle) txtTitle->text = Utf8Length(ti) < 6 ? kDefaultTitle : ti;
    if (txtMsg) txtMsg->text = Utf8Length(msg) < 6 ? kDefaultMessage : msg;
}

void PopupNoConnectionCtr::close() {
    gameObject->SetActive(false);
}

GameObject* BuildNoConnectionPopup() {
    RectTransform* root = RectTransform::CreateObject("PopupNotConnection");
    if (!root) return nullptr;
    root->SetAnchorsStretch();
    Image* shade = root->gameObject->AddComponent<Image>();
    shade->color = Color(0, 0, 0, 0.6f);

    RectTransform* panel = RectTransform::CreateObject("Panel", root->transform);
    panel->SetAnchors({0.1f, 0.35f}, {0.9f, 0.65f});
    panel->SetSizeDelta({0, 0});
    panel->gameObject->AddComponent<Image>()->color = Color(1, 1, 1, 1);

    auto* ctr = root->gameObject->AddComponent<PopupNoConnectionCtr>();
    ctr->txtTitle = AddText(panel->transform, "TxtTitle", {0.05f, 0.7f}, {0.95f, 0.95f}, 48);
    ctr->txtMsg = AddText(panel->transform, "TxtMsg", {0.05f, 0.3f}, {0.95f, 0.7f}, 32);

    RectTransform* btn = RectTransform::CreateObject("BtnClose", panel->transform);
    btn->SetAnchors({0.3f, 0.05f}, {0.7f, 0.25f});
    btn->SetSizeDelta({0, 0});
    btn->gameObject->AddComponent<Image>()->color = Color(0.2f, 0.6f, 1.0f, 1);
    Button* button = btn->gameObject->AddComponent<Button>();
    Text* label = AddText(btn->transform, "Label", {0, 0}, {1, 1}, 36);
    label->text = "OK";
    label->color = Color::white();
    // The listener holds a handle instead of the raw pointer, so a tap after the controller is
    // gone does nothing.
    Handle<PopupNoConnectionCtr> handle(ctr);
    button->onClick.AddListener([handle] {
        if (PopupNoConnectionCtr* c = handle.get()) c->close();
    });
    return root->gameObject;
}
