#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/TextMesh.h"
#include "render/FrameBuilder.h"
#include "tests/support/EngineFixture.h"

namespace {

class FrameBuilderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSettings::Reset();
        QualitySettings::Reset();
        // Looks down +z from behind the origin.
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }

    MeshRenderer* Add(const char* name, Vector3 pos, PrimitiveType type = PrimitiveType::Cube,
                      std::shared_ptr<Material> mat = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->primitive = type;
        r->SetSharedMaterial(mat ? mat : shared);
        return r;
    }

    const FrameDrawList& Build() {
        builder.Build(frame);
        return frame;
    }

    static float X(const MeshInstance& i) { return i.model[12]; }

    Camera* camera = nullptr;
    std::shared_ptr<Material> shared = Material::Create("Shared", Color::white());
    FrameBuilder builder;
    FrameDrawList frame;
};

TEST_F(FrameBuilderTest, IdenticalPiecesShareOneInstancedBatch) {
    auto red = Material::Create("Red", Color::red());
    for (int i = 0; i < 50; ++i)
        Add("note", {i * 0.1f - 2.5f, 0, 0}, PrimitiveType::Cube, i % 2 ? red : shared);
    Build();
    // Colours travel per instance, so two materials still draw as one batch.
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].instanceCount, 50u);
    EXPECT_EQ(frame.instances.size(), 50u);
    EXPECT_EQ(frame.stats.renderers, 50);
}

TEST_F(FrameBuilderTest, BatchesSplitByMeshTextureAndBlending) {
    auto textured = Material::Create("Road", Color::white());
    textured->mainTexture = "road";
    textured->mainTextureOffset = {0, 0.25f};
    auto glass = Material::Create("Glass", {1, 1, 1, 0.5f});
    Add("a", {0, 0, 0});
    Add("b", {1, 0, 0}, PrimitiveType::Sphere);
    Add("c", {2, 0, 0}, PrimitiveType::Cube, textured);
    Add("d", {-1, 0, 0}, PrimitiveType::Cube, glass);
    Add("e", {-2, 0, 0});
    Build();
    ASSERT_EQ(frame.batches.size(), 4u);
    int transparent = 0, textures = 0;
    for (const DrawBatch& b : frame.batches) {
        transparent += b.transparent;
        if (b.texture >= 0) {
            ++textures;
            EXPECT_EQ(frame.textures[static_cast<size_t>(b.texture)].name, "road");
            EXPECT_FLOAT_EQ(frame.instances[b.firstInstance].uvTransform[3], 0.25f);
        }
    }
    EXPECT_EQ(transparent, 1);
    EXPECT_EQ(textures, 1);
    EXPECT_TRUE(frame.batches.back().transparent) << "transparent batches come after the opaque ones";
    EXPECT_FALSE(frame.batches.back().castShadows);
}

TEST_F(FrameBuilderTest, TransparentPiecesDrawBackToFront) {
    auto glass = Material::Create("Glass", {1, 1, 1, 0.5f});
    auto tinted = Material::Create("Tinted", {1, 0, 0, 0.5f});
    tinted->mainTexture = "water";
    Add("near", {0, 0, 0}, PrimitiveType::Cube, glass);
    Add("far", {0, 0, 20}, PrimitiveType::Cube, glass);
    Add("middle", {0, 0, 10}, PrimitiveType::Cube, tinted);
    Build();
    ASSERT_EQ(frame.batches.size(), 3u);
    std::vector<float> depths;
    for (const DrawBatch& b : frame.batches) depths.push_back(frame.instances[b.firstInstance].model[14]);
    EXPECT_EQ(depths, (std::vector<float>{20, 10, 0}));
}

TEST_F(FrameBuilderTest, CullsWhatTheCameraCannotSee) {
    Add("visible", {0, 0, 0});
    Add("behind", {0, 0, -20});
    Add("far left", {-200, 0, 10});
    Add("beyond far plane", {0, 0, 2000});
    Add("other layer", {1, 0, 0})->gameObject->layer = 5;
    camera->cullingMask = ~(1 << 5);
    Add("inactive", {0, 1, 0})->gameObject->SetActive(false);
    Add("disabled", {0, -1, 0})->SetEnabled(false);
    // A big piece whose centre is off screen but whose body reaches into view stays.
    Add("wide", {12, 0, 5})->transform->SetLocalScale({20, 1, 1});
    Build();
    EXPECT_EQ(frame.instances.size(), 2u);
    EXPECT_EQ(frame.stats.culled, 3);
}

TEST_F(FrameBuilderTest, ChildrenOfAnInactiveParentAreSkippedWithTheirSubtree) {
    auto* parent = Add("parent", {0, 0, 0});
    auto* child = Add("child", {1, 0, 0});
    child->transform->SetParent(parent->transform);
    parent->gameObject->SetActive(false);
    Build();
    EXPECT_TRUE(frame.instances.empty());
    parent->gameObject->SetActive(true);
    Build();
    EXPECT_EQ(frame.instances.size(), 2u);
}

TEST_F(FrameBuilderTest, NoCameraDrawsNoScene) {
    Add("cube", {0, 0, 0});
    camera->gameObject->SetActive(false);
    Build();
    EXPECT_FALSE(frame.view.valid);
    EXPECT_TRUE(frame.batches.empty());
}

TEST_F(FrameBuilderTest, LightingFogAndSkyComeFromTheScene) {
    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    light->transform->SetEulerAngles({90, 0, 0});
    light->color = {1, 0.5f, 0.25f, 1};
    light->shadows = LightShadows::Hard;
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.2f, 0.3f, 0.4f, 1};
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientSkyColor = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::ambientIntensity = 2;
    RenderSettings::skybox = {.name = "Sky_Winter", .bottom = {1, 1, 1, 1}};
    Build();
    const FrameLighting& l = frame.lighting;
    EXPECT_TRUE(l.hasLight);
    EXPECT_NEAR(l.direction.y, -1, 1e-5f);
    EXPECT_TRUE(l.shadows);
    EXPECT_TRUE(l.fog);
    EXPECT_EQ(l.fogColor, RenderSettings::fogColor);
    EXPECT_NEAR(l.ambientGround.r, 1.0f, 1e-5f) << "flat ambient uses the sky colour everywhere";
    EXPECT_EQ(l.sky.bottom, Color::white()) << "the sky is the skybox's gradient";
    EXPECT_EQ(l.sky.top, RenderSettings::skybox.top);

    QualitySettings::shadows = ShadowQuality::Disable;
    Build();
    EXPECT_FALSE(frame.lighting.shadows);
    light->gameObject->SetActive(false);
    Build();
    EXPECT_FALSE(frame.lighting.hasLight);
}

TEST_F(FrameBuilderTest, ViewFollowsTheMainCamera) {
    camera->orthographic = true;
    camera->clearFlags = CameraClearFlags::SolidColor;
    Build();
    ASSERT_TRUE(frame.view.valid);
    EXPECT_EQ(frame.view.clearFlags, CameraClearFlags::SolidColor);
    // The origin is in front of the camera, in the middle of clip space.
    Vector3 p = frame.view.viewProjection.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_GT(p.z, -1);
    EXPECT_LT(p.z, 1);
    EXPECT_EQ(frame.view.viewport.width, 540);
}

TEST_F(FrameBuilderTest, LabelsFaceTheCameraWhenAsked) {
    auto* go = GameObject::Create("Label");
    go->transform()->SetPosition({0, 2, 0});
    go->transform()->SetEulerAngles({0, 90, 0});
    auto* t = go->AddComponent<TextMesh>();
    t->text = "X3";
    t->characterSize = 0.1f;
    t->fontSize = 50;
    Build();
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.texts[0].text, "X3");
    EXPECT_NEAR(frame.texts[0].lineHeight, 0.5f, 1e-6f);
    // Turned with its transform: the glyph plane's x runs along world -z.
    EXPECT_NEAR(frame.texts[0].model.m[2], -1, 1e-5f);
    t->faceCamera = true;
    Build();
    EXPECT_NEAR(frame.texts[0].model.m[0], 1, 1e-5f);
    EXPECT_NEAR(frame.texts[0].model.m[13], 2, 1e-5f);
    t->text.clear();
    Build();
    EXPECT_TRUE(frame.texts.empty());
}

TEST_F(FrameBuilderTest, ParticlesAreBillboardsWhileTheEffectPlays) {
    auto* go = GameObject::Create("Fx");
    ParticleSystem* ps = nullptr;
    {
        ConstructionScope scope;
        ps = go->AddComponent<ParticleSystem>();
        ps->effectName = "MoneyFalling";
        ps->look.colors[0] = {0.3f, 0.8f, 0.3f, 1};
        ps->look.tintByStartColor = false;
        ps->loop = false;
        ps->duration = 0.5f;
        ps->startLifetime = 1;
        ps->burstCount = 20;
        ps->playOnAwake = false;
    }
    Build();
    EXPECT_EQ(frame.stats.particles, 0);
    ps->Play();
    Step(6);
    Build();
    EXPECT_EQ(frame.stats.particles, 20);
    ASSERT_FALSE(frame.batches.empty());
    const DrawBatch& b = frame.batches.back();
    EXPECT_TRUE(b.unlit);
    EXPECT_TRUE(b.transparent);
    EXPECT_EQ(b.mesh, PrimitiveType::Quad);
    // The look's own colour, whatever the start colour.
    const float* c = frame.instances[b.firstInstance].color;
    EXPECT_GT(c[1], c[0]);
    Step(120);
    Build();
    EXPECT_EQ(frame.stats.particles, 0) << "the burst is over";
}

TEST_F(FrameBuilderTest, LoopingParticlesKeepEmitting) {
    auto* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->effectName = "Stars";
    ps->loop = true;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->burstCount = 40;
    Step(300);
    Build();
    // Half the cycle's particles are alive at any time.
    EXPECT_NEAR(frame.stats.particles, 20, 2);
}

}  // namespace

namespace {
TEST_F(FrameBuilderTest, ABuildUpFillIsSolidBelowAndAGhostAbove) {
    auto plot = Material::Create("Plot", Color::white());
    MeshRenderer* r = Add("house", {0, 0, 0}, PrimitiveType::Cube, plot);
    r->transform->SetLocalScale({2, 4, 2});
    auto solidAndGhost = [&](float p) {
        plot->SetFloat("_PERCENT", p);
        Build();
        std::vector<std::pair<bool, const MeshInstance*>> parts;
        for (const DrawBatch& b : frame.batches)
            for (uint32_t i = 0; i < b.instanceCount; ++i)
                parts.push_back({b.transparent, &frame.instances[b.firstInstance + i]});
        return parts;
    };
    auto parts = solidAndGhost(0.25f);
    ASSERT_EQ(parts.size(), 2u);
    for (auto [ghost, inst] : parts) {
        // Heights 3 and 1 of the 4; centres at -0.5 and 1.5.
        float height = inst->model[5], centre = inst->model[13];
        EXPECT_NEAR(height, ghost ? 1 : 3, 1e-5);
        EXPECT_NEAR(centre, ghost ? 1.5f : -0.5f, 1e-5);
        if (ghost) EXPECT_LT(inst->color[3], 0.5f);
    }
    EXPECT_EQ(solidAndGhost(0).size(), 1u) << "all built";
    auto empty = solidAndGhost(1);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].first) << "only the ghost";
}
}  // namespace
