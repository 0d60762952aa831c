#pragma once
// The tags the engine itself gives meaning to; the game's own are in game/Tags.h.
namespace EngineTags {

inline constexpr const char* Untagged = "Untagged";      // an object's tag until one is set
inline constexpr const char* MainCamera = "MainCamera";  // what Camera::main() looks for

}  // namespace EngineTags
