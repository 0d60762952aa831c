#pragma once
// The game's font for the render tests: the atlas takes a moment to build, so one for the process.
#include "render/Font.h"

inline const Font& GameFont() {
    static Font* font = [] {
        auto* f = new Font();
        f->Build();
        return f;
    }();
    return *font;
}
