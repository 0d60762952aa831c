/*
 * Builds the vertices and indices of each primitive shape in code. Round shapes are first
 * described as a profile of rings, which is then swept around the y axis; flat shapes place their
 * corners directly. Either way the triangles go through one builder, which settles their winding
 * from the vertex normals, so shape code must supply correct normals but may list corners in
 * either direction.
 */
#include "render/Primitives.h"

#include <cmath>

#include "engine/core/Math.h"

namespace {

// Collects one mesh. Vertices must be added before the triangles that name them, since the winding
// test reads their positions and normals back.
struct Builder {
    MeshData mesh;

    uint32_t Vertex(Vector3 p, Vector3 n, float u, float v) {
        mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
        return static_cast<uint32_t>(mesh.vertices.size() - 1);
    }

    // Turns the triangle so that it winds around the vertices' normals, whatever order the
    // shape code produced.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        auto pos = [&](uint32_t i) {
            const float* p = mesh.vertices[i].position;
            return Vector3{p[0], p[1], p[2]};
        };
        auto nrm = [&](uint32_t i) {
            const float* n = mesh.vertices[i].normal;
            return Vector3{n[0], n[1], n[2]};
        };
        // The cross product's length is twice the triangle's area, and its direction shows which
        // way the current order faces.
        Vector3 face = Vector3::Cross(pos(b) - pos(a), pos(c) - pos(a));
        if (face.sqrMagnitude() < 1e-14f) return;  // degenerate (sphere poles)
        // The sum is not normalized, as only the sign of the dot product is used.
        Vector3 n = nrm(a) + nrm(b) + nrm(c);
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // The corners must go around the outline; the split runs along the diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// Each face gets its own 4 vertices, 24 in all, because shared corners could not carry three
// different normals or a full 0..1 texture square per face.
void Box(Builder& b) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 n : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so the first corner is (0.5, -0.5,
        // -0.5).
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, 0, 0);
        uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, 1, 0);
        uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, 1, 1);
        uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, 0, 1);
        b.Quad(i0, i1, i2, i3);
    }
}

// A surface of revolution around y: rings from bottom to top, each (y, radius, normal y/r).
struct Ring {
    float y, radius, ny, nr, v;
};

void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    uint32_t base = static_cast<uint32_t>(b.mesh.vertices.size());
    for (const Ring& r : rings) {
        // The loop includes s = segments: the seam's vertices are doubled, so that u ends at 1
        // there instead of running back to 0 within the last segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            Vector3 n = Vector3{ca * r.nr, r.ny, sa * r.nr}.normalized();
            b.Vertex({ca * r.radius, r.y, sa * r.radius}, n, static_cast<float>(s) / segments, r.v);
        }
    }
    uint32_t stride = segments + 1;
    // Written as i + 1 < size so that an empty list of rings does not wrap the unsigned count.
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // Vertex s of ring i; adding stride reaches the same angle one ring higher. At a pole
            // one triangle of each quad has no area, and the builder drops it.
            uint32_t a = base + static_cast<uint32_t>(i) * stride + s;
            b.Quad(a, a + 1, a + 1 + stride, a + stride);
        }
}

// A fan around a centre vertex. The rim is not shared with the side wall, whose normals point
// outwards instead of along y, so the edge stays sharp. The texture coordinates cut a circle out
// of the picture.
void Cap(Builder& b, float y, float radius, float ny, int segments) {
    Vector3 n{0, ny, 0};
    uint32_t centre = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
    uint32_t first = static_cast<uint32_t>(b.mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * s / segments;
        b.Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, n, 0.5f + std::cos(a) * 0.5f,
                 0.5f + std::sin(a) * 0.5f);
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
}

// Appends steps + 1 rings, both the pole and the equator included, with v running from v0 to v1.
// On a sphere the sine and cosine of phi serve as the normal as well as the position.
void Hemisphere(std::vector<Ring>& rings, float centreY, float radius, bool top, int steps, float v0,
                float v1) {
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        // Bottom: from the pole up to the equator; top: from the equator up to the pole.
        float phi = top ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
        rings.push_back({centreY + std::sin(phi) * radius, std::cos(phi) * radius, std::sin(phi),
                         std::cos(phi), v0 + (v1 - v0) * t});
    }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveType type) {
    Builder b;
    const int segments = 24;
    switch (type) {
        case PrimitiveType::Cube:
            Box(b);
            break;
        case PrimitiveType::Sphere: {
            std::vector<Ring> rings;
            Hemisphere(rings, 0, 0.5f, false, 8, 0, 0.5f);
            // Both halves produce the equator ring; dropping one leaves 17 rings for the sphere
            // and avoids a band of zero height.
            rings.pop_back();
            Hemisphere(rings, 0, 0.5f, true, 8, 0.5f, 1);
            Revolve(b, rings, segments);
            break;
        }
        case PrimitiveType::Capsule: {
            std::vector<Ring> rings;
            // The two equators, at y = -0.5 and 0.5, are both kept: the band between them forms
            // the straight wall and takes v from 0.25 to 0.75. The whole capsule reaches from -1
            // to 1.
            Hemisphere(rings, -0.5f, 0.5f, false, 6, 0, 0.25f);
            Hemisphere(rings, 0.5f, 0.5f, true, 6, 0.75f, 1);
            Revolve(b, rings, segments);
            break;
        }
        case PrimitiveType::Cylinder:
            // Two rings with purely sideways normals make the wall; the caps close it at both
            // ends.
            Revolve(b, {{-1, 0.5f, 0, 1, 0}, {1, 0.5f, 0, 1, 1}}, segments);
            Cap(b, 1, 0.5f, 1, segments);
            Cap(b, -1, 0.5f, -1, segments);
            break;
        case PrimitiveType::Plane: {
            // A grid, so that per-vertex work (fog, shadows at grazing angles) stays smooth.
            const int n = 10;
            uint32_t base = static_cast<uint32_t>(b.mesh.vertices.size());
            for (int j = 0; j <= n; ++j)
                for (int i = 0; i <= n; ++i)
                    b.Vertex({-5.0f + 10.0f * i / n, 0, -5.0f + 10.0f * j / n}, {0, 1, 0},
                             static_cast<float>(i) / n, static_cast<float>(j) / n);
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    uint32_t a = base + j * (n + 1) + i;
                    // A row holds n + 1 vertices, so a + n + 1 lies one row further: the first
                    // cell joins 0, 1, 12 and 11.
                    b.Quad(a, a + 1, a + n + 2, a + n + 1);
                }
            break;
        }
        case PrimitiveType::Quad: {
            Vector3 n{0, 0, -1};
            uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, 0, 0);
            uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, 1, 0);
            uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, 1, 1);
            uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, 0, 1);
            b.Quad(a, c, d, e);
            break;
        }
    }
    return std::move(b.mesh);
}
