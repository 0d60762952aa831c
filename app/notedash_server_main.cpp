// notedash-server: the leaderboard server. Runs until SIGTERM or SIGINT, then stops accepting,
// finishes the requests it holds and closes its store.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/HttpServer.h"

namespace {
// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/notedash-server; with neither
// variable set the path starts at the working directory.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/notedash-server";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/notedash-server";
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"notedash-server: the Note Dash leaderboard server (JSON over HTTP)"};
    server::ServerConfig config;
    // Set before the options are declared, so that capture_default_str shows 8080 in the help and
    // the value stands when --port is absent.
    config.port = 8080;
    std::string dataDir = DefaultDataDir();
    std::string store;
    bool noRivals = false;
    // The ceiling is a whole number in the config but is parsed as a double, so it goes through
    // this local and is written back after parsing.
    double ceilingRate = static_cast<double>(config.options.ceiling.perSecond);
    app.add_option("--port", config.port, "TCP port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--store", store,
                   "sqlite:PATH (default: sqlite:<data dir>/leaderboard.db) or redis://HOST:PORT");
    app.add_option("--bind", config.bind, "address to listen on")->capture_default_str();
    app.add_option("--data-dir", dataDir, "where the default SQLite store lives")->capture_default_str();
    app.add_option("--threads", config.threads, "worker threads: one per open keep-alive connection")
        ->check(CLI::Range(2, 4096))
        ->capture_default_str();
    app.add_flag("--no-rivals", noRivals, "do not seed generated rivals into an empty store");
    app.add_option("--rivals", config.rivals, "generated rivals seeded into an empty store")
        ->check(CLI::Range(0, 100000))
        ->capture_default_str();
    app.add_option("--rate-client", config.options.clientPerSecond,
                   "requests a second per client address (burst: twice that); 0: no limit")
        ->check(CLI::Range(0.0, 1e9))
        ->capture_default_str();
    app.add_option("--rate-id", config.options.idWritesPerMinute,
                   "writes a minute per player id; 0: no limit")
        ->check(CLI::Range(0.0, 1e9))
        ->capture_default_str();
    app.add_option("--page-cache-ms", config.options.pageCacheMs,
                   "how long a board page may be served from memory (writes through this process refresh it)")
        ->check(CLI::Range(0, 600000))
        ->capture_default_str();
    app.add_option("--ceiling-rate", ceilingRate, "side-game money a second of wall time may bring a record")
        ->check(CLI::Range(0.0, 1e9))
        ->capture_default_str();
    app.add_flag("--log-reads", config.options.logReads,
                 "log every board read too (writes and refusals always are)");
    // This macro returns from main on a bad flag, a value outside its range, or --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);

    // Derived after parsing, since they depend on the final rates. 20 requests a second give a
    // burst of 40; 0.2 would give 0.4 and is raised to 1, so a low rate still leaves room for one
    // whole request.
    config.options.clientBurst = std::max(1.0, config.options.clientPerSecond * 2);
    // The burst is one minute's worth of writes: 30 a minute allow 30 at once.
    config.options.idBurst = std::max(1.0, config.options.idWritesPerMinute);
    // The fraction is cut off: 2.9 becomes 2.
    config.options.ceiling.perSecond = static_cast<std::int64_t>(ceilingRate);
    // Applied last, so --no-rivals wins over --rivals in whatever order they were given.
    if (noRivals) config.rivals = 0;
    // Only the default store gets its directory made; a --store value is passed on as it is. The
    // error code form keeps a failed mkdir from throwing.
    if (store.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        store = "sqlite:" + dataDir + "/leaderboard.db";
    }
    config.store = store;

    // Signals are taken by sigwait below, so no handler runs on a server thread.
    sigset_t signals;
    // Must come before Start: threads inherit the mask of the thread that makes them, and one with
    // these signals unblocked could take a SIGTERM and end the process on the spot. A signal that
    // arrives during Start stays pending until sigwait.
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then returns an error instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto srv = server::LeaderboardServer::Start(config, error);
    if (!srv) {
        std::fprintf(stderr, "%s\n",
                     server::FormatLogLine("error", "start_failed", {{"reason", error}}).c_str());
        return 1;
    }
    int sig = 0;
    // The main thread sleeps here for the server's whole life.
    sigwait(&signals, &sig);
    std::fprintf(
        stderr, "%s\n",
        server::FormatLogLine("info", "shutdown", {{"signal", sig == SIGTERM ? "SIGTERM" : "SIGINT"}})
            .c_str());
    srv->Stop();
    return 0;
}
