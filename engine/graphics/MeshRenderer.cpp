/*
 * Looks up the half sizes of each primitive before the Transform's scale is applied.
 */
#include "engine/graphics/MeshRenderer.h"

Vector3 MeshRenderer::PrimitiveExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveType::Plane:
            // Flat shapes have zero extent along their normal, so code dividing by an extent must
            // allow for it.
            return {5.0f, 0.0f, 5.0f};
        case PrimitiveType::Quad:
            return {0.5f, 0.5f, 0.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}
