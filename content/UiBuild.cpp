/*
 * Builds interface objects in code, each standing on a rect transform that UiNode creates and
 * places. UiImage and UiText add one component to such a node, and UiButton stacks them: an image,
 * a text child over it and the button component. Callers get the component or transform back and
 * reach the object through its gameObject.
 */
#include "content/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace Content {

RectTransform* UiNode(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* UiImage(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Color color,
               Vector2 position, Vector2 size) {
    RectTransform* rt = UiNode(parent, name, anchorMin, anchorMax, position, size);
    auto* img = rt->gameObject->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* UiText(Transform* parent, const char* name, const std::string& text, Vector2 anchorMin,
             Vector2 anchorMax, int fontSize, Color color, Vector2 position, Vector2 size) {
    RectTransform* rt = UiNode(parent, name, anchorMin, anchorMax, position, size);
    auto* t = rt->gameObject->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // UiButton lays this text over its whole image, so a text that took raycasts would lie in
    // front of the button.
    t->raycastTarget = false;
    return t;
}

Button* UiButton(Transform* parent, const char* name, const std::string& label, Vector2 anchorMin,
                 Vector2 anchorMax, Color color) {
    Image* img = UiImage(parent, name, anchorMin, anchorMax, color);
    img->shape = Image::Shape::RoundedRect;
    // Anchors from 0 to 1 stretch the label over the image, so it stays centred whatever size the
    // button has.
    UiText(img->transform, "Label", label, {0, 0}, {1, 1}, 44);
    return img->gameObject->AddComponent<Button>();
}

RectTransform* UiPanel(Transform* parent, const char* name, Color color, bool shown) {
    RectTransform* rt = UiNode(parent, name, {0, 0}, {1, 1});
    // With alpha 0 the panel is a bare node that only groups its children.
    if (color.a > 0) rt->gameObject->AddComponent<Image>()->color = color;
    rt->gameObject->SetActive(shown);
    return rt;
}

}  // namespace Content
