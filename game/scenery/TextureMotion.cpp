/*
 * Shifts or scales the main texture of a material fetched once in Start; without a renderer the
 * components do nothing.
 */
#include "game/scenery/TextureMotion.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/time/Time.h"

Material* OwnMaterial(Component* c) {
    Renderer* r = c->gameObject->GetComponent<Renderer>();
    if (!r) r = c->gameObject->GetComponentInChildren<Renderer>(true);
    return r ? r->material() : nullptr;
}

void AnimatedTexture::Start() {
    mat = OwnMaterial(this);
    if (!mat) return;
    // Scrolling carries on from the offset the material already has, instead of jumping to zero.
    Vector2 o = mat->GetTextureOffset("_MainTex");
    CurrX = o.x;
    CurrY = o.y;
}

void AnimatedTexture::Update() {
    if (!mat) return;
    float dt = Time::deltaTime();
    CurrX += SpeedX * dt;
    CurrY += SpeedY * dt;
    mat->SetTextureOffset("_MainTex", {CurrX, CurrY});
}

namespace OSK {

void ScrollerTexture::Start() {
    _material = OwnMaterial(this);
}

void ScrollerTexture::Update() {
    if (!_material) return;
    // At speeScroll 5 the offset grows by half a repeat a second.
    offset += Time::deltaTime() * speeScroll / 10;
    _material->SetTextureOffset("_MainTex", isDirX ? Vector2{offset, 0} : Vector2{0, offset});
}

}  // namespace OSK

void TiledWall::Start() {
    Material* m = OwnMaterial(this);
    if (!m || scaleFactor == 0) return;
    Vector3 s = transform->localScale();
    // A wall scaled 6 by 3 with scaleFactor 2 gets 3 by 1.5 repeats; the zero check above guards
    // this division.
    m->SetTextureScale("_MainTex", {s.x / scaleFactor, s.y / scaleFactor});
}
