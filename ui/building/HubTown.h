#pragma once
// The hub's town: its upgradable buildings (ids 1 and up) and where the hub camera stands.
//
// The camera's moves are fixed by the hub's design (the container's bounds, the camera's stops,
// the item zoom's offset), so the town is laid out around them: the camera looks down 30 degrees,
// the container rides 256 above the town's ground and its stops frame the first building.
#include <vector>

#include "engine/core/Math.h"
#include "ui/building/HubArt.h"

class GameObject;

namespace HubTown {

struct ItemDef {
    int id;
    const char* name;       // "家 Home"
    const char* levels[3];  // what each level looks like: "破屋 Shack", "房子 House", "别墅 Villa"
    HubArt::Kind kind;
    Vector3 position;  // on the town's ground
    HubArt::Palette palette;
    const char* sign;
};

// Every upgradable building, by id.
const std::vector<ItemDef>& Items();
const ItemDef* Find(int id);

// The town's ground, in the hub's space (the hub spawns at the origin).
inline constexpr float kGroundY = -600;
// The camera's container at its start (its bounds keep it within x -40..140, z -470..-360).
inline constexpr Vector3 kContainerStart{40, kGroundY + 256, -420};
// Camera stops, local to the container.
inline constexpr Vector3 kCameraStart{2, 310, -420};  // a first visit starts here, and a left one
inline constexpr Vector3 kCameraTutorial{-15.5f, -128.9f, 191.3f};  // close on building 1
inline constexpr Vector3 kCameraHome{1, 303, -510};                 // after the first upgrade
inline constexpr Vector3 kCameraPitch{30, 0, 0};
inline constexpr float kFieldOfView = 20;
// The item zoom: the camera goes to the building's position plus this.
inline constexpr Vector3 kItemZoomOffset{-5, 615, -1063};

// The pooled set piece "Building": the town, its items, the camera and the hub's components.
GameObject* BuildHub();

}  // namespace HubTown
