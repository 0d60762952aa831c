// The module's side: what the game reaches through DesktopModule.
#include "app/desktop/DesktopModule.h"

#include "render/Window.h"
#include "server/HttpServer.h"

namespace {

void* StartServer(const server::ServerConfig& config, std::string& error) {
    // Ownership leaves the unique_ptr here and comes back in StopServer; a failed start gives
    // null.
    return server::LeaderboardServer::Start(config, error).release();
}

std::string ServerUrl(void* s) {
    return static_cast<server::LeaderboardServer*>(s)->Url();
}

void StopServer(void* s) {
    // The cast restores the real type, without which delete could not run the destructor. The
    // pointer is dead afterwards.
    auto* board = static_cast<server::LeaderboardServer*>(s);
    board->Stop();
    delete board;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DesktopModule* notedash_desktop_module() {
    // Filled by position, so the order must match the fields of DesktopModule.
    static const DesktopModule module{&RunWindowed, &RequestScreenshot, &StartServer, &ServerUrl,
                                      &StopServer};
    return &module;
}
