// The game's side: finds and opens libnotedash_desktop.so.
#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#include "app/desktop/DesktopModule.h"
#include "engine/log/Debug.h"

namespace {

constexpr const char* kFile = "libnotedash_desktop.so";

const DesktopModule* Open() {
    std::error_code ec;
    // The link names the running binary itself, whatever the working directory or argv[0] say.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    void* lib = nullptr;
    std::string why;
    if (!ec) {
        const std::string path = (self.parent_path() / kFile).string();
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a game.
        lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // Keeps the reason only for a file that is there but does not load; the second dlopen
        // would replace it with a plain "not found".
        if (!lib && std::filesystem::exists(path, ec)) why = dlerror();
    }
    if (!lib) lib = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        if (why.empty()) {
            const char* e = dlerror();
            why = e ? e : "not found";
        }
        Debug::LogError(fmt::format("notedash: cannot load the window front-end {}: {}", kFile, why));
        return nullptr;
    }
    auto entry = reinterpret_cast<const DesktopModule* (*)()>(dlsym(lib, NOTEDASH_DESKTOP_ENTRY));
    if (!entry) {
        Debug::LogError(fmt::format("notedash: {} is not the game's front-end", kFile));
        return nullptr;
    }
    // The library stays open, since the returned table and its functions live inside it.
    return entry();
}

}  // namespace

const DesktopModule* LoadDesktopModule() {
    static std::once_flag once;
    static const DesktopModule* module = nullptr;
    // A failure is remembered too: later calls return null without a second try or a second error
    // line.
    std::call_once(once, [] { module = Open(); });
    return module;
}
