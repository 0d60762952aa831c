#pragma once
// Lays the active children of an interface object out in a row or a column, in child order, each
// keeping its own size along the line and stretched across it. Like its model, it lays out only
// when asked: the four calls below, in the order the layout pass uses (inputs first, then
// horizontal and vertical placement).
#include <vector>

#include "engine/core/Component.h"

class RectTransform;

class LayoutGroup : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    float padding = 0;             // canvas units around the line
    float spacing = 0;             // between children
    bool childAlignCenter = true;  // the line centred in the group, else from the left / top

    // Collect the children and their sizes along the line.
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    // Place them.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

    // Length of the laid-out line (children, spacing and padding) from the last input pass.
    float preferredLength() const { return m_length; }

private:
    std::vector<RectTransform*> m_children;
    std::vector<float> m_sizes;
    float m_length = 0;
};
