/*
 * Folds window and app events into two flags, hidden and focused, and reports a value only when
 * the pause state they give together flips.
 */
#include "render/WindowPause.h"

#include <SDL.h>

std::optional<bool> WindowPause::Feed(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                m_minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                m_minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_focused = true;
                break;
            default:
                return std::nullopt;
        }
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
        m_minimised = true;
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
        m_minimised = false;
    } else {
        return std::nullopt;
    }
    bool paused = m_minimised || !m_focused;
    // Minimising often takes the focus too: the first of the two events returns true, the second
    // changes nothing and returns no value. Both flags must recover before false is returned.
    if (paused == m_paused) return std::nullopt;
    m_paused = paused;
    return paused;
}
