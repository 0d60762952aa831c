#pragma once
// Whether the player has left the game: the window minimised or hidden, or its focus lost (as a
// phone app goes to the background). Fed the window's events; tells each change once.
#include <optional>

union SDL_Event;

class WindowPause {
public:
    // The new pause state when this event changed it.
    std::optional<bool> Feed(const SDL_Event& e);
    bool paused() const { return m_paused; }

private:
    bool m_minimised = false;
    bool m_focused = true;  // a window starts in front, whether or not its first focus event comes
    bool m_paused = false;
};
