#pragma once
// A small picture with two looks: `active` or `normal` (SetStatus). Here a glyph whose colour and
// backing disc show the look.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Image;
class Text;

class ProcessIcon : public Component {
public:
    Image* back = nullptr;
    Text* glyph = nullptr;
    Color activeColor{1, 0.86f, 0.3f, 1};
    Color normalColor{0.55f, 0.6f, 0.7f, 1};

    void SetStatus(bool active);
    bool isActive() const { return m_Active; }

private:
    bool m_Active = false;
};
