/*
 * Measures the active children and then places them in a line by rewriting their anchors, size
 * delta and anchored position. The horizontal input call rebuilds the child list and clears the
 * sizes, the vertical one completes the sizes and the line length, and both placing calls read the
 * results. Children are kept as raw pointers between the calls, so none may be destroyed before
 * placement is done.
 */
#include "engine/gui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/RectTransform.h"

namespace {
bool Horizontal(LayoutGroup::Direction d) {
    return d == LayoutGroup::Direction::Horizontal;
}
}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_children.clear();
    m_sizes.clear();
    for (int i = 0; i < transform->childCount(); ++i) {
        Transform* child = transform->GetChild(i);
        if (!child->gameObject->activeSelf()) continue;
        auto* rt = child->gameObject->GetComponent<RectTransform>();
        if (rt) m_children.push_back(rt);
    }
    if (Horizontal(direction))
        for (RectTransform* rt : m_children) m_sizes.push_back(rt->rect().width);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    if (!Horizontal(direction))
        for (RectTransform* rt : m_children) m_sizes.push_back(rt->rect().height);
    // Set here for rows too, so horizontal placement needs this call first. Padding 10, spacing 5
    // and sizes 50 and 30 give 20 + 50 + 35 = 105.
    m_length = 2 * padding;
    for (size_t i = 0; i < m_sizes.size(); ++i) m_length += m_sizes[i] + (i ? spacing : 0);
}

void LayoutGroup::SetLayoutHorizontal() {
    auto* own = gameObject->GetComponent<RectTransform>();
    if (!own || m_sizes.size() != m_children.size()) return;
    if (!Horizontal(direction)) {
        for (RectTransform* rt : m_children) {
            rt->SetAnchorMin({0, rt->anchorMin().y});
            rt->SetAnchorMax({1, rt->anchorMax().y});
            // With anchors at 0 and 1 the delta is added to the group's width: 200 wide with
            // padding 10 gives 180.
            rt->SetSizeDelta({-2 * padding, rt->sizeDelta().y});
            rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
        }
        return;
    }
    const float width = own->rect().width;
    // Width 205 and length 105 start the line at 50 + 10 = 60, so the children's centres land at
    // 85 and 130. A line longer than the group sticks out equally at both ends.
    float x = childAlignCenter ? (width - m_length) * 0.5f + padding : padding;
    for (size_t i = 0; i < m_children.size(); ++i) {
        RectTransform* rt = m_children[i];
        rt->SetAnchorMin({0, rt->anchorMin().y});
        rt->SetAnchorMax({0, rt->anchorMax().y});
        rt->SetPivot({0.5f, rt->pivot().y});
        rt->SetSizeDelta({m_sizes[i], rt->sizeDelta().y});
        rt->SetAnchoredPosition({x + m_sizes[i] * 0.5f, rt->anchoredPosition().y});
        x += m_sizes[i] + spacing;
    }
}

void LayoutGroup::SetLayoutVertical() {
    auto* own = gameObject->GetComponent<RectTransform>();
    if (!own || m_sizes.size() != m_children.size()) return;
    if (Horizontal(direction)) {
        for (RectTransform* rt : m_children) {
            rt->SetAnchorMin({rt->anchorMin().x, 0});
            rt->SetAnchorMax({rt->anchorMax().x, 1});
            rt->SetSizeDelta({rt->sizeDelta().x, -2 * padding});
            rt->SetAnchoredPosition({rt->anchoredPosition().x, 0});
        }
        return;
    }
    const float height = own->rect().height;
    float y = childAlignCenter ? (height - m_length) * 0.5f + padding : padding;
    for (size_t i = 0; i < m_children.size(); ++i) {
        RectTransform* rt = m_children[i];
        rt->SetAnchorMin({rt->anchorMin().x, 1});
        rt->SetAnchorMax({rt->anchorMax().x, 1});
        rt->SetPivot({rt->pivot().x, 0.5f});
        rt->SetSizeDelta({rt->sizeDelta().x, m_sizes[i]});
        // The anchors sit on the top edge and y grows upward, so going down the column is
        // negative.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, -(y + m_sizes[i] * 0.5f)});
        y += m_sizes[i] + spacing;
    }
}
