#pragma once
// Draws one primitive shape with the object's Transform. Unscaled sizes: Cube 1x1x1, Sphere
// diameter 1, Capsule and Cylinder height 2 and diameter 1 (along y), Plane 10x10 on the
// x-z plane, Quad 1x1 on the x-y plane facing -z.
#include "engine/core/Math.h"
#include "engine/graphics/Renderer.h"

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveType primitive = PrimitiveType::Cube;

    // Half sizes of the unscaled shape around its centre.
    static Vector3 PrimitiveExtents(PrimitiveType type);
};
