/*
 * Runs two independent tweens, one on the halo's scale and one on the image's colour, each killed
 * before its successor starts.
 */
#include "game/scenery/Glow.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/tween/FieldTweens.h"
#include "engine/tween/TweenFactories.h"

void Glow::Awake() {
    if (GlowImage) {
        GlowColor = GlowImage->color;
        Endcolor = GlowColor;
        Endcolor.a = 100.0f / 255.0f;
    }
    HideGlowing();
}

void Glow::OnGlowing() {
    t.Kill();
    if (Glowing) {
        m_Scale.Kill();
        m_Scale = DOScale(Glowing->transform(), 1, 0.5f).SetEase(Ease::Linear);
    }
    if (GlowImage) {
        // An earlier pulse may have been killed midway, so the new yoyo is given its full starting
        // colour again.
        GlowImage->color = GlowColor;
        t = DOFieldColor(GlowImage, &GlowImage->color, Endcolor, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo);
    }
}

void Glow::HideGlowing() {
    if (!Glowing) return;
    m_Scale.Kill();
    m_Scale = DOScale(Glowing->transform(), 0, 0.5f);
}
