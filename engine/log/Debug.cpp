/*
 * Sends each log line to up to three kinds of output: stderr, an optional file and the registered
 * sinks. All of them live in one shared state behind one mutex, which both writing and
 * configuration take, so a line is delivered in full before another thread's line or a settings
 * change.
 */
#include "engine/log/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogType stderrMinimum = LogType::Log;
    FILE* file = nullptr;
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers; the
    // language makes this initialisation thread-safe.
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void MemoryLogSink::Write(LogType type, std::string_view text) { lines.push_back({type, std::string(text)}); }

bool MemoryLogSink::Contains(std::string_view needle) const { return Count(needle) > 0; }

size_t MemoryLogSink::Count(std::string_view needle) const {
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const LogLine& l) { return l.text.find(needle) != std::string::npos; });
}

void Debug::Log(std::string_view text) { Write(LogType::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogType::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogType::Error, text); }

void Debug::Write(LogType type, std::string_view text) {
    LogState& s = State();
    // Native threads log too, so the sinks are guarded.
    std::lock_guard lock(s.mutex);
    // The minimum level applies to stderr alone; the file and the sinks get every line.
    if (s.stderrEnabled && type >= s.stderrMinimum) {
        fmt::print(stderr, "{}{}\n", Prefix(type), text);
    }
    if (s.file) {
        fmt::print(s.file, "{}{}\n", Prefix(type), text);
        // Flushed per line so that the last messages survive a crash.
        std::fflush(s.file);
    }
    // Sinks run with the mutex held, and it is not recursive: a sink's Write must not call Debug
    // itself.
    for (auto& sink : s.sinks) sink->Write(type, text);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    // Removes every entry for this sink, even if it was added more than once.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::SetStderrLevel(LogType minimum) {
    std::lock_guard lock(State().mutex);
    State().stderrMinimum = minimum;
}

void Debug::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

bool Debug::OpenFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    // The previous file is closed before the new one is tried, so a failed open leaves file
    // logging off.
    if (State().file) std::fclose(State().file);
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}
