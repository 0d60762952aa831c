/*
 * Keeps one program-wide table of 32 layer names and turns names into indices and bit masks.
 * Lookups, masks and renames share that table, so a mask asked for before a rename reflects the
 * old names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/log/Debug.h"

namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so a call made while other globals are still being constructed finds the
    // built-in names.
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings; without this test an empty name would match layer 3 in the
    // built-in table.
    if (name.empty()) return -1;
    auto& names = Names();
    // If two layers carry the same name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning(fmt::format("LayerMask.GetMask: no layer is named '{}'", n));
            continue;
        }
        // Layers 4 and 5 give 16 | 32 = 48; a name listed twice sets the same bit again.
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError(fmt::format("LayerMask.SetLayerName: layer {} is outside 0..31", layer));
        return;
    }
    Names()[layer] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltInNames();
}
