#pragma once
// Small helpers the template builders share: primitive parts with a colour, colliders, text.
// Materials are shared per colour so that a level of many pieces holds few of them.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"

class BoxCollider;
class GameObject;
class Material;
class SphereCollider;
class TextMesh;
class Transform;

namespace Content {

// One shared material per name and colour.
std::shared_ptr<Material> SharedMaterial(Color color, bool transparent = false);

// A child (or root when parent is null) drawn as a primitive.
GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, Vector3 localPosition,
                 Vector3 localScale, Color color, Vector3 localEuler = {});
// Gives a part a texture of its own: a material of its colour painted in `pattern` (texture
// `texture`, repeated `scale` times). Parts of one texture name share the picture.
void Texture(GameObject* part, const std::string& texture, TexturePattern pattern, Vector2 scale = {1, 1},
             bool transparent = false);
// An empty child.
GameObject* Node(Transform* parent, const std::string& name, Vector3 localPosition = {},
                 Vector3 localEuler = {});

BoxCollider* AddBox(GameObject* go, Vector3 center, Vector3 size, bool isTrigger);
SphereCollider* AddSphere(GameObject* go, Vector3 center, float radius, bool isTrigger);

// A 3D label facing -z (towards a runner that comes along +z).
TextMesh* AddLabel(Transform* parent, const std::string& name, const std::string& text, Vector3 localPosition,
                   float characterSize, Color color);

// Tag and layer on the object only (not its children).
void Mark(GameObject* go, const std::string& tag, int layer);
// Layer on the object and everything below it.
void SetLayerDeep(GameObject* go, int layer);

// "#RRGGBB" from the tables, with a fallback for a bad text.
Color ParseColor(const std::string& hex, Color fallback);

}  // namespace Content
