#include "engine/core/Application.h"

#include <cstdlib>
#include <utility>
#include <vector>

int Application::targetFrameRate = 60;

namespace {
std::string g_dataPath;
bool g_quitting = false;
bool g_headless = true;
std::string g_platform = "Android";
bool g_focused = true;
struct FocusListener {
    int id;
    std::function<void(bool)> fn;
};
std::vector<FocusListener> g_focusListeners;
int g_nextFocusListener = 1;
}  // namespace

std::string Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/notedash";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/notedash";
    return ".notedash";
}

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
    g_focused = hasFocus;
    // A copy: a listener may add or remove listeners.
    std::vector<FocusListener> listeners = g_focusListeners;
    for (const FocusListener& l : listeners) l.fn(hasFocus);
}

int Application::AddFocusListener(std::function<void(bool)> listener) {
    if (!listener) return 0;
    g_focusListeners.push_back({g_nextFocusListener, std::move(listener)});
    return g_nextFocusListener++;
}

void Application::RemoveFocusListener(int id) {
    for (auto it = g_focusListeners.begin(); it != g_focusListeners.end(); ++it)
        if (it->id == id) {
            g_focusListeners.erase(it);
            return;
        }
}
