#pragma once
// Line breaking and placement of UTF-8 text in a box, for interface texts and 3D labels. Breaks at
// spaces, at explicit new lines and between Chinese characters; a word wider than the box is cut.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/TextAnchor.h"

struct ImFont;
class Font;
struct WorldText;

struct TextLine {
    std::string_view text;
    float width = 0;
    float x = 0, y = 0;  // top-left inside the box, pixels, y down
};

struct TextBlock {
    float size = 0;        // pixels
    float lineHeight = 0;  // line advance
    float width = 0, height = 0;
    std::vector<TextLine> lines;
};

// Interface texts may carry colour tags, "<color=#RRGGBB>...</color>". Returns the text without
// them; `tagColor` gets the first tag's colour (the whole text is drawn in it: the game only wraps
// whole texts). False when the text has no tags (then `out` is untouched).
bool StripColorTags(std::string_view text, std::string& out, Color& tagColor);

float LineWidth(const ImFont* face, std::string_view text, float pixelSize);
// maxWidth <= 0: no wrapping.
TextBlock LayoutText(const ImFont* face, std::string_view text, float pixelSize, float maxWidth,
                     float lineSpacing);
// Places the lines in a box of the given size (y down from its top) by the anchor.
void AlignBlock(TextBlock& block, float boxWidth, float boxHeight, TextAnchor anchor);
// The largest whole size in [minSize, maxSize] at which the wrapped text fits the box; minSize when none
// does.
float BestFitSize(const ImFont* face, std::string_view text, float boxWidth, float boxHeight, float minSize,
                  float maxSize, float lineSpacing);

struct TextVertex {
    float position[3];
    float uv[2];
    float color[4];
};

// Glyph quads of a 3D label in world space (two triangles each); returns the glyphs added.
int AppendWorldTextQuads(const Font& font, const WorldText& text, std::vector<TextVertex>& out);
