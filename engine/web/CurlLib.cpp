/*
 * Loads libcurl at run time and hands out one shared table of its functions. The first call to
 * Curl() runs Open(), which opens the library, has Bind() fill the table by symbol name and then
 * runs curl's global initialisation. The outcome is kept for the life of the process, so after a
 * failed load later callers get null at once, with no second attempt.
 */
#include "engine/web/CurlLib.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/log/Debug.h"

namespace web_detail {

namespace {

template <class Fn>
bool Bind(void* lib, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(dlsym(lib, name));
    if (!out) Debug::LogError(fmt::format("WebRequest: libcurl has no {}", name));
    return out != nullptr;
}

const CurlLib* Open() {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        Debug::LogError(fmt::format("WebRequest: cannot load libcurl: {}", why ? why : "not found"));
        return nullptr;
    }
    static CurlLib api;
    // A single & evaluates every operand where && would stop at the first false, so one run logs
    // each missing symbol.
    bool ok =
        Bind(lib, "curl_global_init", api.global_init) & Bind(lib, "curl_easy_init", api.easy_init) &
        Bind(lib, "curl_easy_cleanup", api.easy_cleanup) & Bind(lib, "curl_easy_setopt", api.easy_setopt) &
        Bind(lib, "curl_easy_getinfo", api.easy_getinfo) &
        Bind(lib, "curl_easy_strerror", api.easy_strerror) & Bind(lib, "curl_multi_init", api.multi_init) &
        Bind(lib, "curl_multi_add_handle", api.multi_add_handle) &
        Bind(lib, "curl_multi_remove_handle", api.multi_remove_handle) &
        Bind(lib, "curl_multi_perform", api.multi_perform) &
        Bind(lib, "curl_multi_info_read", api.multi_info_read) &
        Bind(lib, "curl_multi_strerror", api.multi_strerror) &
        Bind(lib, "curl_slist_append", api.slist_append) &
        Bind(lib, "curl_slist_free_all", api.slist_free_all);
    if (!ok) return nullptr;
    CURLcode rc = api.global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        Debug::LogError(fmt::format("WebRequest: curl_global_init failed: {}", api.easy_strerror(rc)));
        return nullptr;
    }
    // Never closed: transfers may still be finishing while the process exits.
    return &api;
}

}  // namespace

const CurlLib* Curl() {
    static std::once_flag once;
    static const CurlLib* api = nullptr;
    // Threads that arrive during the first call wait here until Open() returns, so none sees a
    // half-filled table.
    std::call_once(once, [] { api = Open(); });
    return api;
}

}  // namespace web_detail
