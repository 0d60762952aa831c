/*
 * Builds the small scene objects that templates are assembled from: Node makes and places an
 * object, Part and AddLabel add something visible to one, and the collider helpers attach shapes.
 * Plain parts take their material from a cache shared by colour, while Texture swaps in a separate
 * one. ParseColor turns table text into a colour and falls back when the text is malformed.
 */
#include "content/Parts.h"

#include <fmt/format.h>

#include <cctype>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/TextMesh.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"

namespace Content {

namespace {

using ColorKey = std::tuple<int, int, int, int, bool>;

// Clamps before scaling, then adds 0.5 so that the cast rounds to nearest: 0.4567 becomes 457, and
// 1.3 gives the same 1000 as 1.
int Quantise(float v) {
    return static_cast<int>(Mathf::Clamp(v, 0.0f, 1.0f) * 1000.0f + 0.5f);
}

}  // namespace

std::shared_ptr<Material> SharedMaterial(Color color, bool transparent) {
    // Keyed by colour to a thousandth: the tables' colours repeat a lot.
    static std::map<ColorKey, std::shared_ptr<Material>> cache;
    ColorKey key{Quantise(color.r), Quantise(color.g), Quantise(color.b), Quantise(color.a), transparent};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mat = Material::Create(fmt::format("Mat_{:.3f}_{:.3f}_{:.3f}", color.r, color.g, color.b), color);
    // Alpha under 0.999 makes the material transparent without the flag, as for a colour with
    // alpha 0.8.
    mat->transparent = transparent || color.a < 0.999f;
    cache.emplace(key, mat);
    // The cache keeps its own reference and each caller gets the same object, so changing it would
    // change all parts of that colour.
    return mat;
}

GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, Vector3 localPosition,
                 Vector3 localScale, Color color, Vector3 localEuler) {
    GameObject* go = Node(parent, name, localPosition, localEuler);
    go->transform()->SetLocalScale(localScale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->SetSharedMaterial(SharedMaterial(color));
    return go;
}

void Texture(GameObject* part, const std::string& texture, TexturePattern pattern, Vector2 scale,
             bool transparent) {
    auto* r = part->GetComponent<MeshRenderer>();
    if (!r) return;
    const Material* from = r->sharedMaterial().get();
    // A new material rather than an edit of the current one, which may be shared through the cache
    // with other parts.
    auto mat = Material::Create(texture, from ? from->color : Color::white());
    mat->mainTexture = texture;
    mat->mainTexturePattern = pattern;
    mat->mainTextureScale = scale;
    mat->transparent = transparent || (from && from->transparent);
    r->SetSharedMaterial(mat);
}

GameObject* Node(Transform* parent, const std::string& name, Vector3 localPosition, Vector3 localEuler) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    if (localEuler != Vector3::zero()) go->transform()->SetLocalEulerAngles(localEuler);
    return go;
}

BoxCollider* AddBox(GameObject* go, Vector3 center, Vector3 size, bool isTrigger) {
    auto* c = go->AddComponent<BoxCollider>();
    c->center = center;
    c->size = size;
    c->isTrigger = isTrigger;
    return c;
}

SphereCollider* AddSphere(GameObject* go, Vector3 center, float radius, bool isTrigger) {
    auto* c = go->AddComponent<SphereCollider>();
    c->center = center;
    c->radius = radius;
    c->isTrigger = isTrigger;
    return c;
}

TextMesh* AddLabel(Transform* parent, const std::string& name, const std::string& text, Vector3 localPosition,
                   float characterSize, Color color) {
    GameObject* go = Node(parent, name, localPosition);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = characterSize;
    t->color = color;
    return t;
}

void Mark(GameObject* go, const std::string& tag, int layer) {
    go->tag = tag;
    go->layer = layer;
}

void SetLayerDeep(GameObject* go, int layer) {
    go->layer = layer;
    for (Transform* c : go->transform()->children()) SetLayerDeep(c->gameObject, layer);
}

Color ParseColor(const std::string& hex, Color fallback) {
    bool ok = (hex.size() == 7 || hex.size() == 9) && hex[0] == '#';
    // The cast matters: isxdigit is undefined for negative char values, which non-ASCII text can
    // produce.
    for (size_t i = 1; ok && i < hex.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(hex[i])) != 0;
    if (!ok) {
        Debug::LogError(fmt::format("templates: bad colour '{}' (want #RRGGBB); using a default", hex));
        return fallback;
    }
    return Color::FromHex(hex.c_str());
}

}  // namespace Content
