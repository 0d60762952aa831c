#pragma once
// Pictures for the image tests: small PNGs of one colour, and a frame pump that waits on real
// time for loopback replies.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/graphics/Texture2D.h"

inline std::string SolidPng(int w, int h, uint8_t r, uint8_t g = 0, uint8_t b = 0) {
    Texture2D t(w, h);
    const uint8_t px[4] = {r, g, b, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, px);
    return t.EncodeToPNG();
}

inline uint8_t RedOf(const Texture2D& t) {
    uint8_t px[4];
    t.GetPixel(0, 0, px);
    return px[0];
}

// Frames until `done` holds, sleeping a little between them so that the loopback server gets to
// answer; false when `seconds` of real time pass first.
inline bool PumpUntil(Engine& engine, const std::function<bool()>& done, double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}
