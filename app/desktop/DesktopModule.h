#pragma once
// The desktop front-end as a module of its own (libnotedash_desktop.so next to the game): the
// window, its drawing, sound, input and the built-in leaderboard server a window starts. The game
// opens it only when it runs in a window, so a headless run loads none of SDL, GL, the sound stack
// nor the server's TLS; the module uses the game's own engine.
#include <memory>
#include <string>

class Engine;
struct WindowOptions;
enum class WindowRun;
namespace server {
struct ServerConfig;
}

struct DesktopModule {
    WindowRun (*runWindowed)(Engine& engine, const WindowOptions& options);
    void (*requestScreenshot)(const std::string& path);
    // A running built-in server (null and `error` set when it did not start), its address, its stop.
    void* (*startServer)(const server::ServerConfig& config, std::string& error);
    std::string (*serverUrl)(void* server);
    void (*stopServer)(void* server);  // stops and frees it
};

// The one symbol the module exports.
#define NOTEDASH_DESKTOP_ENTRY "notedash_desktop_module"
extern "C" const DesktopModule* notedash_desktop_module();

// Opens the module next to the running program (else on the library path) once; null, after an
// error line, when it is missing or does not load.
const DesktopModule* LoadDesktopModule();
