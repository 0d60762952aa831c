/*
 * Holds process-wide settings and flags in static storage behind static accessors. Quit only
 * raises a flag, which Engine::RunFrames checks before each frame and a new Engine lowers. Focus
 * is the one value whose changes are announced to listeners.
 */
#include "engine/core/Application.h"

#include <cstdlib>

int Application::targetFrameRate = 60;

namespace {
std::string g_dataPath;
bool g_quitting = false;
bool g_headless = true;
std::string g_platform = "Android";
bool g_focused = true;
}  // namespace

std::string Application::DefaultDataPath() {
    // An unset or empty variable falls through to the next choice; with neither usable, the path
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/notedash";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/notedash";
    return ".notedash";
}

// Setting an empty path brings the default back, worked out from the environment on each call.
std::string Application::persistentDataPath() { return g_dataPath.empty() ? DefaultDataPath() : g_dataPath; }
void Application::SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }
void Application::Quit() { g_quitting = true; }
bool Application::isQuitting() { return g_quitting; }
void Application::ResetQuit() { g_quitting = false; }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
std::string Application::platform() { return g_platform; }
void Application::SetPlatform(std::string name) { g_platform = std::move(name); }
std::string Application::version() { return "1.0.0"; }

bool Application::isFocused() { return g_focused; }

void Application::SetFocus(bool hasFocus) {
    if (g_focused == hasFocus) return;
    // Stored before the event is raised, so a listener that calls isFocused() gets the new state.
    g_focused = hasFocus;
    focusChanged().Invoke(hasFocus);
}

Event<bool>& Application::focusChanged() {
    static Event<bool>* event = new Event<bool>();  // outlives every listener's connection
    return *event;
}
