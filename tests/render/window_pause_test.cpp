// The window's events that leave and return to the game, as the window hands them to the engine.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "render/WindowPause.h"

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(WindowPause, MinimisingOrLeavingPausesAndComingBackResumesOncePerChange) {
    struct Step {
        SDL_Event event;
        std::optional<bool> change;
    };
    const std::vector<Step> steps = {
        {WindowEvent(SDL_WINDOWEVENT_SHOWN), std::nullopt},  // the first show changes nothing
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},  // already away
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), std::nullopt},   // back on screen, not yet in front
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
        {WindowEvent(SDL_WINDOWEVENT_SHOWN), false},
        {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {Event(SDL_APP_WILLENTERBACKGROUND), true},
        {Event(SDL_APP_DIDENTERFOREGROUND), false},
        {Event(SDL_MOUSEBUTTONDOWN), std::nullopt},
    };
    WindowPause pause;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(pause.Feed(steps[i].event), steps[i].change) << "step " << i;
        if (steps[i].change) EXPECT_EQ(pause.paused(), *steps[i].change) << "step " << i;
    }
}

}  // namespace
