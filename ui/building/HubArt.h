#pragma once
// The hub's looks, built from primitives: each upgradable building's three models (a shack, a
// house and a villa of its kind) and the town's scenery pieces. Feet at the origin, fronts towards
// -z (the hub camera looks along +z). One unit is about a third of a metre: a house stands ~20 high.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Material.h"

class Transform;

namespace HubArt {

enum class Kind { Home, Cafe, Shop, Garage, Bank, Hotel, Gym, Cinema, Farm };

struct Palette {
    Color wall;  // the house's painted walls
    Color roof;
    Color accent;  // awnings, signs, trim
};

// The model of `kind` at `level` (0, 1, 2) under `root`; returns the height of its top.
float BuildModel(Transform* root, Kind kind, int level, const Palette& palette, const std::string& sign);

// A material with a procedural texture, tiled `tiles` times across each face.
std::shared_ptr<Material> Textured(const std::string& name, Color color, TexturePattern pattern,
                                   Vector2 tiles = {1, 1});

// Scenery.
void Tree(Transform* parent, Vector3 at, float size, Color leaves);
void Pine(Transform* parent, Vector3 at, float size);
void Palm(Transform* parent, Vector3 at, float size);
void Lamp(Transform* parent, Vector3 at);
void Bench(Transform* parent, Vector3 at, float yaw);
void Car(Transform* parent, Vector3 at, float yaw, Color body);

}  // namespace HubArt
