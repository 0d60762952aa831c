/*
 * Builds one ranking row as a small tree of UI nodes and returns the RankObject whose fields point
 * at the parts that change later. Every text starts empty and the medal starts hidden, so a new
 * row shows no player data until its owner fills it through those fields.
 */
#include "net/ranking/RankRow.h"

#include "content/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "net/ranking/RankObject.h"

namespace RankRow {

using namespace Content;

namespace {
Text* Label(Transform* parent, const char* name, Vector2 min, Vector2 max, int size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiText(parent, name, "", min, max, size, color);
    t->alignment = align;
    return t;
}
}  // namespace

RankObject* Build(Transform* parent, const char* name, Color bg, float height) {
    RectTransform* rt = UiNode(parent, name, {0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // Both anchors share one y, so the size delta is the row's whole height: 110 gives 104, which
    // leaves a gap of 6 units before the next row.
    rt->SetSizeDelta({0, height - 6});
    auto* row = rt->gameObject->AddComponent<RankObject>();
    Transform* t = rt->transform;
    row->bgImage = UiImage(t, "Bg", {0.01f, 0}, {0.99f, 1}, bg);
    row->bgImage->shape = Image::Shape::RoundedRect;
    row->bgImage->raycastTarget = false;
    row->indexTxt = Label(t, "Index", {0.02f, 0}, {0.17f, 1}, 38, kText);
    Image* medal = UiImage(t, "Medal", {0.05f, 0.12f}, {0.14f, 0.88f}, Color::white());
    medal->shape = Image::Shape::Ellipse;
    medal->raycastTarget = false;
    // The rank number is a child of the medal, so switching topIcon on or off shows or hides both
    // together.
    Label(medal->transform, "Rank", {0, 0}, {1, 1}, 40, {0.35f, 0.22f, 0.05f, 1});
    medal->gameObject->SetActive(false);
    row->topIcon = medal->gameObject;
    row->flag = UiImage(t, "Flag", {0.18f, 0.22f}, {0.26f, 0.78f}, {0.85f, 0.85f, 0.9f, 1});
    row->flag->raycastTarget = false;
    row->nameTxt = Label(t, "Name", {0.28f, 0}, {0.6f, 1}, 36, kText, TextAnchor::MiddleLeft);
    row->moneyTxt =
        Label(t, "Money", {0.6f, 0}, {0.8f, 1}, 36, {0.1f, 0.5f, 0.2f, 1}, TextAnchor::MiddleRight);
    row->levelTxt = Label(t, "Level", {0.82f, 0}, {0.98f, 1}, 32, kText);
    return row;
}

}  // namespace RankRow
