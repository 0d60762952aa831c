/*
 * Gives each kind of effect its particle settings. A look starts from the defaults of ParticleLook
 * and its case overwrites just what differs, so changing a default there also changes the looks
 * here that don't set that field. The result is returned by value, and a caller may adjust its
 * copy freely.
 */
#include "content/EffectLooks.h"

namespace Content {

namespace {
// Sets the count together with the three slots, so the two can't disagree.
void Colors(ParticleLook& l, Color a, Color b, Color c) {
    l.colors[0] = a;
    l.colors[1] = b;
    l.colors[2] = c;
    l.colorCount = 3;
}
}  // namespace

ParticleLook LookOf(EffectLook kind) {
    ParticleLook l;
    switch (kind) {
        // Keeps the defaults untouched; a value outside the enumerators ends up the same, as no
        // case matches it.
        case EffectLook::Plain:
            break;
        case EffectLook::Banknotes:
            Colors(l, {0.45f, 0.85f, 0.45f, 1}, {0.30f, 0.70f, 0.35f, 1}, {0.75f, 0.95f, 0.65f, 1});
            l.tintByStartColor = false;
            l.gravity = 9.0f;
            l.coneDegrees = 35;
            l.aspect = 2.0f;
            l.endSize = 0.9f;
            break;
        case EffectLook::Coins:
            Colors(l, {1.0f, 0.84f, 0.2f, 1}, {1.0f, 0.72f, 0.1f, 1}, {1.0f, 0.95f, 0.55f, 1});
            l.tintByStartColor = false;
            l.gravity = 8.0f;
            l.coneDegrees = 30;
            l.endSize = 0.8f;
            break;
        case EffectLook::Sparkles:
            Colors(l, {1.0f, 0.95f, 0.5f, 1}, {1.0f, 1.0f, 1.0f, 1}, {0.6f, 0.9f, 1.0f, 1});
            // Sparkles and Blast use the Sphere axis and leave coneDegrees alone, unlike the looks
            // that set a cone.
            l.axis = ParticleLook::Axis::Sphere;
            l.drag = 2.0f;
            break;
        case EffectLook::Blast:
            Colors(l, {1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.85f, 0.25f, 1}, {0.85f, 0.2f, 0.1f, 1});
            l.tintByStartColor = false;
            l.axis = ParticleLook::Axis::Sphere;
            l.drag = 3.0f;
            l.endSize = 1.6f;
            break;
        case EffectLook::Confetti:
            Colors(l, {1.0f, 0.3f, 0.4f, 1}, {0.3f, 0.7f, 1.0f, 1}, {1.0f, 0.85f, 0.2f, 1});
            l.tintByStartColor = false;
            l.axis = ParticleLook::Axis::WorldUp;
            l.coneDegrees = 40;
            l.gravity = 4.0f;
            l.endSize = 1.0f;
            break;
        case EffectLook::Smoke:
            Colors(l, {0.85f, 0.85f, 0.85f, 0.8f}, {0.7f, 0.7f, 0.72f, 0.8f}, {0.95f, 0.95f, 0.95f, 0.8f});
            l.axis = ParticleLook::Axis::WorldUp;
            l.coneDegrees = 50;
            l.drag = 1.5f;
            l.endSize = 2.0f;
            l.speedScale = 0.4f;
            break;
        case EffectLook::Hearts:
            Colors(l, {1.0f, 0.35f, 0.55f, 1}, {1.0f, 0.55f, 0.7f, 1}, {0.9f, 0.15f, 0.3f, 1});
            l.tintByStartColor = false;
            l.axis = ParticleLook::Axis::WorldUp;
            l.coneDegrees = 30;
            l.speedScale = 0.5f;
            l.endSize = 1.0f;
            break;
        // No palette of its own: the default colours and their count stay.
        case EffectLook::Bubbles:
            l.axis = ParticleLook::Axis::WorldUp;
            l.coneDegrees = 10;
            l.speedScale = 0.3f;
            l.endSize = 1.0f;
            break;
        case EffectLook::Streaks:
            // Replaces the first colour alone and leaves colorCount at its default, so the other
            // slots keep their default values too.
            l.colors[0] = {1, 1, 1, 0.7f};
            l.coneDegrees = 8;
            l.aspect = 0.2f;
            l.endSize = 1.0f;
            break;
    }
    return l;
}

}  // namespace Content
