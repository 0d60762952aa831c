/*
 * Chooses the storage backend from the prefix of a spec string and passes on the rest, returning
 * nullptr with a reason in `error` for a spec it cannot use.
 */
#include <charconv>

#include "server/RedisStore.h"
#include "server/SqliteStore.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& spec, std::string& error) {
    if (spec.rfind("sqlite:", 0) == 0) {
        std::string path = spec.substr(7);
        if (path.empty()) {
            error = "sqlite: needs a file path";
            return nullptr;
        }
        return OpenSqliteStore(path, error);
    }
    if (spec.rfind("redis://", 0) == 0) {
        std::string rest = spec.substr(8);
        while (!rest.empty() && rest.back() == '/') rest.pop_back();
        std::size_t colon = rest.rfind(':');
        std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
        int port = 6379;
        if (colon != std::string::npos) {
            std::string p = rest.substr(colon + 1);
            auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
            // The `end` test refuses a port such as "63x", and an empty one after the colon fails
            // in from_chars.
            if (ec != std::errc() || end != p.data() + p.size() || port < 1 || port > 65535) {
                error = "redis: bad port in " + spec;
                return nullptr;
            }
        }
        if (host.empty()) {
            error = "redis: needs a host in " + spec;
            return nullptr;
        }
        return OpenRedisStore(host, port, error);
    }
    error = "unknown store '" + spec + "': use sqlite:PATH or redis://HOST:PORT";
    return nullptr;
}

}  // namespace server
