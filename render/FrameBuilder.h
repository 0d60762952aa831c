#pragma once
// Builds a frame's draw list from the scene graph: the main camera's view, lights, fog and sky,
// every visible mesh renderer as an instance of its primitive (culled against the view, batched by
// mesh, texture and blending; transparent ones back to front), 3D labels, particles, and every
// interface graphic in draw order. What moves in fixed steps is drawn between its last two step
// poses (engine/core/FixedStepPoses.h), the camera with it when it rides on such an object. Needs
// no window: tests and benchmarks run it headless.
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/FixedStepPoses.h"
#include "render/FrameData.h"

class Transform;
class ParticleSystem;
class Material;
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

    // A transform on the traversal stack and the drawing offset it inherits (-1: none).
    struct Visit {
        Transform* t;
        int offset;
    };

    enum class Kind { Other, Mesh, Text, Particles };
    Kind KindOf(Component* c);
    void CollectOffsets();
    int OffsetOf(const Transform* t) const;         // index into m_offsets of t itself, or -1
    int InheritedOffset(const Transform* t) const;  // of t or its nearest tracked ancestor
    void BuildView(FrameDrawList& out, Camera* cam);
    void BuildLighting(FrameDrawList& out);
    void Traverse(FrameDrawList& out, Transform* root, int cullingMask);
    void AddRenderer(FrameDrawList& out, MeshRenderer* r, const Matrix4x4* offset);
    void Push(FrameDrawList& out, const DrawBatch& state, const MeshInstance& inst, Vector3 centre);
    void AddBuildUp(FrameDrawList& out, const MeshRenderer& r, const Material& mat, const Matrix4x4& model,
                    Vector3 centre, DrawBatch state, MeshInstance inst);
    void AddText(FrameDrawList& out, TextMesh* t, const Matrix4x4* offset);
    void AddParticles(FrameDrawList& out, ParticleSystem* ps, const Matrix4x4* offset);
    void EmitBatches(FrameDrawList& out);
    void BuildInterface(FrameDrawList& out);
    int TextureId(FrameDrawList& out, const Material& material);

    std::vector<MeshInstance> m_scratch;
    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<Visit> m_stack;
    std::vector<FixedStepPoses::DrawOffset> m_offsets;  // sorted by transform
    std::vector<Matrix4x4> m_offsetMatrices;            // world now -> drawn, per offset
    std::unordered_map<std::string, int> m_textureIds;
    std::unordered_map<const std::type_info*, Kind> m_kinds;
    float m_planes[6][4] = {};
};
