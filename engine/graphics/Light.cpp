/*
 * Keeps a shared list of lights, joined on enable and left on disable or destruction, from which
 * allLights copies the active ones.
 */
#include "engine/graphics/Light.h"

#include <algorithm>

namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Light::OnEnable() {
    auto& r = Registry();
    // A repeated enable must not list the light twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Light::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Light*> Light::allLights() {
    std::vector<Light*> out;
    for (Light* l : Registry())
        if (l->isActiveAndEnabled()) out.push_back(l);
    return out;
}
