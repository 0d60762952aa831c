/*
 * Recolours a glyph and its disc to show one of two looks; either may be unset.
 */
#include "ui/missions/ProcessIcon.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"

void ProcessIcon::SetStatus(bool active) {
    m_Active = active;
    if (glyph) glyph->color = active ? Color::white() : normalColor;
    if (back) back->color = active ? activeColor : Color{0.12f, 0.14f, 0.2f, 1};
}
