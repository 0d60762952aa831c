#pragma once
// The pictures of the stand-in textures: each material says which pattern it wants (the name only
// tells textures apart and seeds the checker's tint).
#include <cstdint>
#include <vector>

#include "render/FrameData.h"

// Square RGBA texture (size x size x 4 bytes). A gradient runs left to right through its colours
// (white without any; at most 8 are used).
std::vector<uint8_t> TexturePixels(const TextureDesc& texture, int& size);
