#pragma once
// Builds a frame's draw list from the scene graph: the main camera's view, lights, fog and sky,
// every visible mesh renderer as an instance of its primitive (culled against the view, batched by
// mesh, texture and blending; transparent ones back to front), 3D labels, particles, and every
// interface graphic in draw order. Needs no window: tests and benchmarks run it headless.
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "render/FrameData.h"

class Transform;
class ParticleSystem;
class MeshRenderer;
class TextMesh;
class Camera;
class Component;

class FrameBuilder {
public:
    // Fills `out` (its buffers are reused from frame to frame).
    void Build(FrameDrawList& out);

    // The camera drawn: the main camera, else the first enabled one; null for none.
    static Camera* ViewCamera();

private:
    struct Item {
        uint64_t key;  // batch state; for transparent items the depth comes first
        float depth;
        uint32_t index;  // into m_scratch
    };

    enum class Kind { Other, Mesh, Text, Particles };
    Kind KindOf(Component* c);
    void BuildView(FrameDrawList& out, Camera* cam);
    void BuildLighting(FrameDrawList& out);
    void Traverse(FrameDrawList& out, Transform* root, int cullingMask);
    void AddRenderer(FrameDrawList& out, MeshRenderer* r);
    void AddText(FrameDrawList& out, TextMesh* t);
    void AddParticles(FrameDrawList& out, ParticleSystem* ps);
    void EmitBatches(FrameDrawList& out);
    void BuildInterface(FrameDrawList& out);
    int TextureId(FrameDrawList& out, const std::string& name);

    std::vector<MeshInstance> m_scratch;
    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<Transform*> m_stack;
    std::unordered_map<std::string, int> m_textureIds;
    std::unordered_map<const std::type_info*, Kind> m_kinds;
    float m_planes[6][4] = {};
};
