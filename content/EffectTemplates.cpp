// Banknotes and money effects. Effects return themselves to the pool (DestroyMoney) so that
// spawning them every few steps never grows the pool past what is on screen.
#include "content/EffectLooks.h"
#include "content/Layers.h"
#include "content/Parts.h"
#include "content/Templates.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/TemplateNames.h"
#include "game/track/MoneyEffects.h"

namespace Content {

namespace {

// Shared by the single notes, the banknote bursts and the wads of the dropped pile, so a change
// here recolours them together.
const Color kNote{0.25f, 0.68f, 0.29f, 1};

// One banknote lying flat, long along z (the stack turns it across the run).
GameObject* Note(Transform* parent, const char* name) {
    // The cube's own scale makes the note, so whatever hangs under it is measured in fractions of
    // the note.
    GameObject* note = Part(parent, name, PrimitiveType::Cube, {}, {0.18f, 0.045f, 0.44f}, kNote);
    // In note fractions the band is 1.02 × 0.18 wide, so it sticks out slightly on both sides, and
    // it spans 0.45 to 0.65 in height, so it rises above the note's top at 0.5 instead of
    // flickering inside it.
    Part(note->transform(), "Band", PrimitiveType::Cube, {0, 0.55f, 0}, {1.02f, 0.2f, 0.22f},
         {0.85f, 0.95f, 0.85f, 1});
    return note;
}

GameObject* NoteRoot(const char* name) {
    GameObject* root = Note(nullptr, name);
    // Set once the band exists, so that both parts get the effects layer.
    SetLayerDeep(root, Layers::Fx);
    return root;
}

GameObject* Burst(const char* name, EffectLook look, Color color, int count, float speed) {
    GameObject* root = Node(nullptr, name);
    root->layer = Layers::Fx;
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->effectName = name;
    ps->look = LookOf(look);
    ps->startColor = color;
    ps->burstCount = count;
    ps->duration = 1;
    ps->startLifetime = 0.9f;
    ps->startSize = 0.3f;
    ps->startSpeed = speed;
    // One burst and no loop. Nothing in this builder starts the system, so it depends on playing
    // when the object wakes.
    ps->loop = false;
    ps->playOnAwake = true;
    root->AddComponent<DestroyMoney>();
    return root;
}

// Notes knocked loose: pieces that fly apart and fall for a second.
GameObject* MoneyFalling() {
    GameObject* root = Node(nullptr, "MoneyFalling");
    root->AddComponent<DestroyMoney>();
    const Vector3 offsets[] = {{-0.25f, 0.1f, 0},   {0.25f, 0.15f, 0.1f},  {0, 0.3f, -0.2f},
                               {0.1f, 0.45f, 0.2f}, {-0.15f, 0.6f, -0.1f}, {0.2f, 0.75f, 0}};
    for (const Vector3& o : offsets) {
        // The unscaled piece carries the body and the note hangs below it as looks, which keeps
        // the note's flattening scale away from the physics.
        GameObject* piece = Node(root->transform(), "Piece", o);
        Note(piece->transform(), "Note");
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->mass = 0.1f;
        rb->drag = 1.5f;
        // Every piece gets its own body handed over here; MoneyDrop's field has to be filled
        // before the piece is used.
        piece->AddComponent<MoneyDrop>()->m_Rigid = rb;
        FixedStepPoses::Track(piece->transform());
    }
    SetLayerDeep(root, Layers::Fx);
    return root;
}

// The fake jackpot's pile that drops on the runner in troll mode.
GameObject* MoneyDead() {
    GameObject* root = Node(nullptr, "Money_Dead");
    // Four layers of six wads. For i = 5, i % 3 − 1 gives column 1 (x 0.9) and the whole-number i
    // / 3 gives row 1 (z 0.6). The yaw looks random but is the same each time: i = 3 in layer 2
    // gives 109 % 40 − 20 = 9 degrees, within −20 to 19.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 6; ++i)
            Part(root->transform(), "Wad", PrimitiveType::Cube,
                 {(i % 3 - 1) * 0.9f, layer * 0.45f, (i / 3 - 0.5f) * 1.2f}, {0.8f, 0.4f, 1.1f}, kNote,
                 {0, (i * 17 + layer * 29) % 40 - 20.0f, 0});
    SetLayerDeep(root, Layers::Fx);
    return root;
}

}  // namespace

// What is registered are builders: each call of one makes a new tree without a parent.
void AddEffectTemplates(const AddTemplate& add) {
    add(Templates::MoneyOnHand, [] { return NoteRoot("MoneyOnHand"); });
    add(Templates::MoneyJump, [] {
        GameObject* root = NoteRoot("MoneyJump");
        root->AddComponent<MoneyJump>()->m_Speed = 10;
        return root;
    });
    add(Templates::MoneyFalling, [] { return MoneyFalling(); });
    add(Templates::NewMoneyFx, [] { return Burst("NewMoneyFx", EffectLook::Banknotes, kNote, 40, 6); });
    add(Templates::NewMoneyFx2, [] { return Burst("NewMoneyFx2", EffectLook::Banknotes, kNote, 16, 3); });
    add(Templates::ExpolsionFx, [] {
        return Burst("Expolsion_Fx", EffectLook::Blast, {1, 0.55f, 0.1f, 1}, 50, 8);
    });
    add(Templates::FireDeath, [] {
        return Burst("FireDeath", EffectLook::Blast, {1, 0.3f, 0.05f, 1}, 60, 6);
    });
    add(Templates::MoneyDead, [] { return MoneyDead(); });
}

}  // namespace Content
