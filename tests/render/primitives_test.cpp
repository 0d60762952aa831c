/*
 * Checks the generated mesh of each primitive shape: whole triangles, unit normals, bounds that
 * match MeshRenderer::PrimitiveExtents and a winding that agrees with the normals. The
 * parameterised test runs once for each shape in the list below it, and a last test pins down
 * which way the two flat shapes face.
 */
#include <gtest/gtest.h>

#include "render/Primitives.h"

namespace {

Vector3 P(const MeshVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}
Vector3 N(const MeshVertex& v) {
    return {v.normal[0], v.normal[1], v.normal[2]};
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(PrimitiveMeshTest, FillsTheDocumentedExtentsWithOutwardFaces) {
    MeshData mesh = BuildPrimitiveMesh(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Starts inside out, so the first vertex replaces both bounds on every axis.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : mesh.vertices) {
        Vector3 p = P(v);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
        EXPECT_NEAR(N(v).magnitude(), 1, 1e-4f);
    }
    // Extents are half sizes about the origin, so the bounds must be symmetric: from -ext to +ext.
    Vector3 ext = MeshRenderer::PrimitiveExtents(GetParam());
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hi[k], ext[k], 1e-4f) << "axis " << k;
        EXPECT_NEAR(lo[k], -ext[k], 1e-4f) << "axis " << k;
    }
    // Every triangle winds counter-clockwise around its normals, so one cull mode fits all.
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        Vector3 face = Vector3::Cross(P(b) - P(a), P(c) - P(a));
        // On curved shapes the three corners have different normals, so their sum stands for the
        // side the triangle faces. Being strictly above 0 also rules out triangles without area.
        EXPECT_GT(Vector3::Dot(face, N(a) + N(b) + N(c)), 0) << "triangle " << i / 3;
        if (GetParam() != PrimitiveType::Plane && GetParam() != PrimitiveType::Quad) {
            // Closed shapes: normals point away from the centre.
            EXPECT_GE(Vector3::Dot(N(a), P(a)), -1e-4f);
        }
    }
}

// A new shape has to be added here to be tested, and to the exception above if it is not closed.
INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder, PrimitiveType::Plane,
                                           PrimitiveType::Quad));

TEST(PrimitiveMesh, QuadFacesMinusZAndPlaneFacesUp) {
    MeshData quad = BuildPrimitiveMesh(PrimitiveType::Quad);
    for (const auto& v : quad.vertices) EXPECT_EQ(N(v), (Vector3{0, 0, -1}));
    MeshData plane = BuildPrimitiveMesh(PrimitiveType::Plane);
    for (const auto& v : plane.vertices) EXPECT_EQ(N(v), (Vector3{0, 1, 0}));
}

}  // namespace
