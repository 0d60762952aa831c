// CPU cost of the render path per frame, without a window: scene traversal, culling and batching
// (FrameBuilder), 3D label quads, and the interface draw list (Dear ImGui on the CPU). The GL submit
// after these is one instanced draw per batch.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "render/Font.h"
#include "render/FrameBuilder.h"
#include "render/TextLayout.h"
#include "render/UiPainter.h"

namespace {

// Built on the first call and kept for the life of the process. The benchmarks that use it call it
// before their timed loops, so the slow atlas build stays out of their results.
const Font& BenchFont() {
    static Font* font = [] {
        auto* f = new Font();
        f->Build();
        return f;
    }();
    return *font;
}

// A level-like scene: 2,000 mesh objects (banknotes, road pieces, props, finish cubes, gates; some
// behind the camera), 20 labels, and 200 interface elements (images, fills, texts).
struct BenchScene {
    // As a member, the engine is constructed before the constructor body runs, so it already
    // exists when the scene is loaded and the objects are created.
    Engine engine;
    std::vector<Transform*> movers;

    explicit BenchScene(int objects = 2000, int interface = 200) {
        Debug::SetStderrLevel(LogType::Warning);
        SceneManager::RegisterScene(0, "Bench", [](Scene&) {});
        SceneManager::LoadSceneNow(0);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 6.5f, -8.5f});
        cam->transform()->SetEulerAngles({25, 0, 0});
        cam->AddComponent<Camera>();
        auto* light = GameObject::Create("Light")->AddComponent<Light>();
        light->transform->SetEulerAngles({50, -30, 0});
        light->shadows = LightShadows::Soft;

        // Four materials are shared by all the pieces rather than made per object. Giving each
        // piece its own would change what the batching has to work with, and so the batch counts
        // that Report shows.
        auto note = Material::Create("Note", {0.4f, 0.8f, 0.4f, 1});
        auto road = Material::Create("Road", Color::white());
        road->mainTexture = "road";
        road->mainTexturePattern = TexturePattern::Road;
        // Alpha 0.5 makes this the only see-through colour of the four materials.
        auto gate = Material::Create("Gate", {0.2f, 0.5f, 1, 0.5f});
        auto prop = Material::Create("Prop", {0.8f, 0.6f, 0.3f, 1});
        Transform* level = GameObject::Create("Level")->transform();
        for (int i = 0; i < objects; ++i) {
            auto* go = GameObject::Create("Piece", level);
            auto* r = go->AddComponent<MeshRenderer>();
            float z = -20 + static_cast<float>(i % 400) * 0.5f;  // a tenth lies behind the camera
            // Integer division gives one lane per 400 pieces: 2,000 objects fill five lanes at x =
            // -2 to 2, and z runs from -20 to 179.5 in each.
            float x = static_cast<float>(i / 400) - 2;
            // The last digit of i fixes the mix. With 2,000 objects that is 400 road cubes, 200
            // spheres, 200 cylinders, 200 gate quads and 1,000 notes.
            switch (i % 10) {
                case 0:
                case 1:
                    r->primitive = PrimitiveType::Cube;
                    r->SetSharedMaterial(road);
                    go->transform()->SetLocalScale({5, 0.5f, 0.5f});
                    break;
                case 2:
                    r->primitive = PrimitiveType::Sphere;
                    r->SetSharedMaterial(prop);
                    break;
                case 3:
                    r->primitive = PrimitiveType::Cylinder;
                    r->SetSharedMaterial(prop);
                    break;
                case 4:
                    r->primitive = PrimitiveType::Quad;
                    r->SetSharedMaterial(gate);
                    break;
                // Digits 5 to 9, half of the pieces. Only these go into movers, so the moving
                // benchmark touches 1,000 of the default 2,000 objects.
                default:
                    r->primitive = PrimitiveType::Cube;
                    r->SetSharedMaterial(note);
                    go->transform()->SetLocalScale({0.5f, 0.06f, 0.25f});
                    movers.push_back(go->transform());
            }
            go->transform()->SetPosition({x, 0.3f, z});
        }
        for (int i = 0; i < 20; ++i) {
            auto* go = GameObject::Create("Label", level);
            go->transform()->SetPosition({0, 1, static_cast<float>(i) * 4});
            auto* t = go->AddComponent<TextMesh>();
            // Odd labels share one string, while even ones all differ, from X0 to X18.
            t->text = i % 2 ? "+100" : "X" + std::to_string(i);
            t->characterSize = 0.1f;
            t->fontSize = 60;
            t->faceCamera = true;
        }

        RectTransform* canvas = RectTransform::CreateObject("Canvas");
        canvas->gameObject->AddComponent<Canvas>();
        // Each panel counts as ten elements, itself and its nine items, so 200 gives 20 panels. A
        // count that is not a multiple of ten is rounded down.
        for (int i = 0; i < interface / 10; ++i) {
            RectTransform* panel = RectTransform::CreateObject("Panel", canvas->transform);
            panel->SetSizeDelta({1000, 160});
            // Rows repeat after ten panels: y goes from 860 down to -760, and panels 10 to 19 lie
            // exactly over the first ten.
            panel->SetAnchoredPosition({0, 860 - 180.0f * static_cast<float>(i % 10)});
            panel->gameObject->AddComponent<Image>()->sprite = "panel";
            for (int k = 0; k < 9; ++k) {
                RectTransform* e = RectTransform::CreateObject("Item", panel->transform);
                e->SetSizeDelta({100, 100});
                // Centres run from -440 to 440, so the 100-wide items stay inside the 1000-wide
                // panel with gaps of 10.
                e->SetAnchoredPosition({-440 + 110.0f * k, 0});
                // Items 2, 5 and 8 are texts, with the Chinese string on 5 so that both scripts
                // are laid out. The other six are partly filled images, three horizontal and three
                // radial.
                if (k % 3 == 2) {
                    auto* t = e->gameObject->AddComponent<Text>();
                    t->text = k % 2 ? "亿万富翁" : "123.4M";
                    t->fontSize = 40;
                    t->alignment = TextAnchor::MiddleCenter;
                } else {
                    auto* img = e->gameObject->AddComponent<Image>();
                    img->type = Image::Type::Filled;
                    img->fillMethod = k % 3 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
                    img->SetFillAmount(0.6f);
                    img->sprite = k % 3 ? "circle" : "";
                }
            }
        }
        // Two frames run here so that first-frame work of the new objects is not charged to the
        // timed loop.
        engine.RunFrames(2);
    }
};

// Describes the frame as last built, so it is called once after the loop. Adding the bool counts a
// batch as 0 or 1.
void Report(benchmark::State& state, const FrameDrawList& frame) {
    int shadowDraws = 0;
    for (const DrawBatch& b : frame.batches) shadowDraws += b.castShadows && !b.transparent;
    state.counters["objects"] = frame.stats.objectsVisited;
    state.counters["drawn"] = static_cast<double>(frame.instances.size());
    state.counters["culled"] = frame.stats.culled;
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    // Opaque shadow casters are drawn a second time when the light has shadows. With 12 scene
    // draws and 5 such batches the counter shows 17.
    state.counters["sceneDraws"] = frame.SceneDrawCalls() + (frame.lighting.shadows ? shadowDraws : 0);
    state.counters["uiCommands"] = static_cast<double>(frame.ui.size());
}

// Args: mesh objects, interface elements (so the scene and interface shares show apart).
void BM_BuildFrame(benchmark::State& state) {
    BenchScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Builder and frame live outside the loop, as in a running game, so storage they keep from one
    // build can serve the next.
    FrameBuilder builder;
    FrameDrawList frame;
    for (auto _ : state) {
        builder.Build(frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    Report(state, frame);
}
// The camera, the light and the 20 labels exist whatever the arguments, so their cost is part of
// all three results.
BENCHMARK(BM_BuildFrame)->Args({2000, 200})->Args({2000, 0})->Args({0, 200})->Unit(benchmark::kMicrosecond);

// The banknotes bob every frame, so their world matrices are recomputed as in a running level.
void BM_BuildFrameWithMovingPieces(benchmark::State& state) {
    BenchScene scene;
    FrameBuilder builder;
    FrameDrawList frame;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (Transform* m : scene.movers) {
            Vector3 p = m->localPosition();
            // The height is computed afresh from 0.3 rather than added to the old one, so it
            // cannot drift however long the benchmark runs; it stays between 0.2 and 0.4. Using z
            // as the phase makes notes along the road bob out of step.
            m->SetLocalPosition({p.x, 0.3f + 0.1f * std::sin(t + p.z), p.z});
        }
        builder.Build(frame);
        benchmark::DoNotOptimize(frame.instances.data());
    }
    Report(state, frame);
}
BENCHMARK(BM_BuildFrameWithMovingPieces)->Unit(benchmark::kMicrosecond);

void BM_InterfaceDrawList(benchmark::State& state) {
    BenchScene scene;
    FrameBuilder builder;
    FrameDrawList frame;
    // Built once before the loop, so only Paint is timed, over an unchanging draw list.
    builder.Build(frame);
    HeadlessInterface ui(BenchFont());
    HeadlessInterface::Result r;
    for (auto _ : state) r = ui.Paint(frame);
    state.counters["uiDraws"] = r.drawCalls;
    state.counters["uiVertices"] = r.vertices;
}
BENCHMARK(BM_InterfaceDrawList)->Unit(benchmark::kMicrosecond);

// Everything the CPU does for one frame before GL: build, label quads, interface.
void BM_RenderPathCpu(benchmark::State& state) {
    BenchScene scene;
    FrameBuilder builder;
    FrameDrawList frame;
    HeadlessInterface ui(BenchFont());
    std::vector<TextVertex> quads;
    HeadlessInterface::Result r;
    for (auto _ : state) {
        builder.Build(frame);
        // Without the clear, the labels of every earlier iteration would pile up. The vector keeps
        // its capacity, so later iterations rarely allocate.
        quads.clear();
        for (const WorldText& t : frame.texts) AppendWorldTextQuads(BenchFont(), t, quads);
        r = ui.Paint(frame);
    }
    Report(state, frame);
    // Reads the sceneDraws counter that Report has just set, so it must come after that call.
    state.counters["drawCalls"] = state.counters["sceneDraws"] + r.drawCalls;
}
BENCHMARK(BM_RenderPathCpu)->Unit(benchmark::kMicrosecond);

// The font atlas, built once at start-up: both faces, the game's characters and the icons.
void BM_FontAtlasBuild(benchmark::State& state) {
    int w = 0, h = 0;
    for (auto _ : state) {
        // A fresh Font each time makes every iteration a full build. The pixel pointer is not used
        // past the iteration, and only the sizes are kept for the counters.
        Font font;
        font.Build();
        const unsigned char* px = nullptr;
        font.CoverageTexture(&px, &w, &h);
        benchmark::DoNotOptimize(px);
    }
    // The sizes come from the last build. The memory figure below takes five bytes a pixel, so a
    // 1024 by 1024 atlas would show 5 MiB.
    state.counters["atlasWidth"] = w;
    state.counters["atlasHeight"] = h;
    // Uploaded twice: one byte a pixel for the labels, RGBA for the interface back end.
    state.counters["textureMiB"] = w * h * 5.0 / (1024 * 1024);
}
BENCHMARK(BM_FontAtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
