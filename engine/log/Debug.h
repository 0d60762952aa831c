#pragma once
// The debug log: every layer writes here; sinks decide where lines go.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogType { Log = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogType type;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogType type, std::string_view text) = 0;
};

// Keeps lines in memory so tests can look for the exact texts.
class MemoryLogSink : public LogSink {
public:
    void Write(LogType type, std::string_view text) override;
    bool Contains(std::string_view needle) const;
    size_t Count(std::string_view needle) const;
    std::vector<LogLine> lines;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // Sinks are shared so that a test can keep a reference and read it after the run.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // stderr is on by default; headless benchmarks and tests turn it down.
    static void SetStderrLevel(LogType minimum);
    static void SetStderrEnabled(bool enabled);
    // Opens (appends) a log file; returns false when it cannot be written.
    static bool OpenFile(const std::string& path);
};
