#pragma once
// Text in the 3D scene (floating money labels, numbers on finish cubes). UTF-8.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/TextAnchor.h"

class TextMesh : public Component {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color = Color::white();
    float characterSize = 1.0f;  // world size of one font unit
    int fontSize = 0;            // 0: the font's own size
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Alignment alignment = Alignment::Center;
    float lineSpacing = 1.0f;
    // Drawn turned toward the camera instead of with the Transform's rotation.
    bool faceCamera = false;
};
