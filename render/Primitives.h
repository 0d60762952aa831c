#pragma once
// Triangle meshes of the primitive shapes, at the sizes MeshRenderer documents. Triangles wind
// counter-clockwise around their outward normal in the scene's own (left-handed) coordinates.
#include <cstdint>
#include <vector>

#include "engine/graphics/MeshRenderer.h"

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData BuildPrimitiveMesh(PrimitiveType type);

constexpr int kPrimitiveCount = 6;
inline int PrimitiveIndex(PrimitiveType t) {
    return static_cast<int>(t);
}
