/*
 * Formats events as single lines of key=value text and supplies a default sink that writes them to
 * stderr. FormatLogLine stamps the time and quotes the values; level, event and keys go in
 * unquoted, so they must be plain words.
 */
#include "server/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

#include <chrono>

namespace server {
namespace {

// Escaping control bytes keeps an event on one line whatever the value holds: a newline becomes
// \x0a, `a b` becomes "a b", and an empty value becomes a pair of quotes.
std::string Quote(const std::string& v) {
    bool plain = !v.empty();
    for (unsigned char c : v)
        if (c <= ' ' || c >= 0x7F || c == '"' || c == '=' || c == '\\') plain = false;
    if (plain) return v;
    std::string out = "\"";
    for (unsigned char c : v) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < ' ' || c >= 0x7F) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
    return out;
}

std::string Now() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // The _r form fills a local struct; plain gmtime shares one buffer between threads.
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

}  // namespace

std::string FormatLogLine(const char* level, const char* event, std::initializer_list<LogField> fields) {
    std::string line = "ts=" + Now() + " level=" + level + " event=" + event;
    for (const LogField& f : fields) {
        line += ' ';
        line += f.key;
        line += '=';
        line += Quote(f.value);
    }
    return line;
}

LogSink StderrLog() {
    return [](const std::string& line) {
        // Being static, the mutex is shared by all copies of the sink.
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        std::fprintf(stderr, "%s\n", line.c_str());
    };
}

}  // namespace server
