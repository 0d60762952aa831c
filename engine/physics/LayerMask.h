#pragma once
// Named layers (0..31) and masks of them, one bit per layer.
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    static constexpr int kLayerCount = 32;

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string_view> names);

    // The game names its own layers at start-up; an empty name clears one.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void ResetLayerNames();
};
