#pragma once
#include <string>
// A gate: a 3D label and a category set on the template.
// Template must set: text (TextMesh), nameObject.
#include "engine/core/Component.h"
#include "game/track/GateCategories.h"

class TextMesh;

// The gate's category; the values are the categories' order in game/track/GateCategories.h.
enum class NameObject : int {
#define GATE_CATEGORY_VALUE(name) name,
    GATE_CATEGORIES(GATE_CATEGORY_VALUE)
#undef GATE_CATEGORY_VALUE
};

class SelectObject : public Component {
public:
    TextMesh* text = nullptr;
    NameObject nameObject = NameObject::Book;

    // "Bar" for any label starting with "Wine", else the label itself.
    static std::string GateLabel(const std::string& nameItem);
};
