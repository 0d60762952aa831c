#pragma once
// Country flags by code: "Flags/<code>" describes a flag as coloured bands and shapes (see
// assets/Flags/README.md), drawn as child images of a row's flag image. Parsed once per code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Image;

struct FlagPart {
    bool circle = false;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // unit square, y from the top
    Color color;
};

struct FlagPicture {
    std::string code;
    std::vector<FlagPart> parts;
};

class FlagManager {
public:
    static FlagManager& Instance();

    // The flag of `countryCode`, else that of `defaultcode`; null when neither has one.
    const FlagPicture* getFlagSprite(const std::string& countryCode, const std::string& defaultcode);
    // Draws `picture` inside `flag` (its children named "Part0".. are made once and reused).
    static void Apply(Image* flag, const FlagPicture* picture);

private:
    const FlagPicture* Load(const std::string& code);
    std::map<std::string, std::unique_ptr<FlagPicture>> m_cache;  // null entries: no such flag
};
