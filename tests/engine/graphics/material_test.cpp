/*
 * Checks when renderers share a material and when one gets a copy, and how properties are reached
 * by name. Several renderers can point at one material; asking a renderer for material() gives it
 * a private copy, whose edits stay with that renderer. Named setters either write the matching
 * field of the material, such as its colour, or keep the value under its name.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using MaterialTest = EngineTest;

TEST_F(MaterialTest, SharedUntilARendererAsksForItsOwn) {
    auto road = Material::Create("Road", Color::FromHex("#336699"));
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(road);
    b->SetSharedMaterial(road);

    road->mainTextureOffset = {0, 0.5f};  // one change shows on both
    EXPECT_EQ(a->sharedMaterial()->mainTextureOffset, (Vector2{0, 0.5f}));
    EXPECT_EQ(b->sharedMaterial().get(), road.get());

    // The first call does the copying, so even a caller that only wants to read should use
    // sharedMaterial() to keep the sharing.
    Material* own = a->material();
    EXPECT_NE(own, road.get());
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(own->color, road->color);  // a copy of the shared one
    EXPECT_EQ(own->mainTextureOffset, road->mainTextureOffset);
    own->color = Color::red();
    EXPECT_EQ(road->color, Color::FromHex("#336699"));
    EXPECT_EQ(b->sharedMaterial()->color, Color::FromHex("#336699"));
    // A new copy for each call would lose the red set above.
    EXPECT_EQ(a->material(), own);  // copied once
    // After the copy, sharedMaterial() leads to it as well and no longer to road.
    EXPECT_EQ(a->sharedMaterial().get(), own);

    // Giving it a shared material again drops its own copy.
    a->SetSharedMaterial(road);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->sharedMaterial()->color, Color::FromHex("#336699"));

    // Without any material, material() makes a default one.
    auto* c = GameObject::Create("c")->AddComponent<MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial(), nullptr);
    EXPECT_EQ(c->material()->color, Color::white());
}

TEST_F(MaterialTest, NamedProperties) {
    auto m = Material::Create("Fill");
    EXPECT_FALSE(m->HasProperty("_PERCENT"));
    // The second argument comes back when the property was never set; -1 cannot be mistaken for a
    // stored 0.
    EXPECT_EQ(m->GetFloat("_PERCENT", -1), -1);
    m->SetFloat("_PERCENT", 0.4f);
    EXPECT_EQ(m->GetFloat("_PERCENT"), 0.4f);
    m->SetColor("_Color", Color::green());
    m->SetColor("_EmissionColor", Color::yellow());
    EXPECT_EQ(m->color, Color::green());
    EXPECT_EQ(m->emissionColor, Color::yellow());
    // Scrolling textures write the main texture's offset by name.
    m->SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(m->mainTextureOffset, (Vector2{0.25f, 0}));
    // An unknown texture name is logged and otherwise ignored: the main texture's scale must stay
    // at (1, 1).
    m->SetTextureScale("_BumpMap", {2, 2});
    EXPECT_EQ(m->mainTextureScale, (Vector2{1, 1}));
    EXPECT_TRUE(log->Contains("Material.SetTextureScale: no texture property '_BumpMap'"));
    // Copies carry the named values.
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    // The copy is made by this call and starts at 0.4, so writing 0.9 afterwards must leave m as
    // it was.
    r->material()->SetFloat("_PERCENT", 0.9f);
    EXPECT_EQ(m->GetFloat("_PERCENT"), 0.4f);
    EXPECT_EQ(r->material()->GetFloat("_PERCENT"), 0.9f);
}

}  // namespace
