#pragma once
// Small builders of interface objects the scene's panels share. Anchors are fractions of the
// parent; positions and sizes are in canvas units of the 1080x1920 reference.
#include <string>

#include "engine/core/Math.h"

class Button;
class Image;
class RectTransform;
class Text;
class Transform;

namespace Content {

RectTransform* UiNode(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 position = {}, Vector2 size = {});
Image* UiImage(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Color color,
               Vector2 position = {}, Vector2 size = {});
// Centred, not a raycast target.
Text* UiText(Transform* parent, const char* name, const std::string& text, Vector2 anchorMin,
             Vector2 anchorMax, int fontSize, Color color = Color::white(), Vector2 position = {},
             Vector2 size = {});
// A rounded button with a centred "Label" child.
Button* UiButton(Transform* parent, const char* name, const std::string& label, Vector2 anchorMin,
                 Vector2 anchorMax, Color color);
// A full-screen panel, hidden unless `shown`; a transparent colour adds no image.
RectTransform* UiPanel(Transform* parent, const char* name, Color color, bool shown);

}  // namespace Content
