#pragma once
// An interface label. UTF-8 text (labels are often Chinese); the renderer lays it out.
#include <string>

#include "engine/gui/Graphic.h"
#include "engine/gui/TextAnchor.h"

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Shrinks (or grows) the font between the two sizes to fit the box.
    bool bestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;
    Color outlineColor = Color::black();
    float lineSpacing = 1.0f;
};
