#pragma once
// Structured log lines: "ts=... level=info event=write key=value ...", one event a line, values
// quoted when they hold spaces, quotes or anything outside printable ASCII (escaped as \xNN).
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace server {

using LogSink = std::function<void(const std::string& line)>;

struct LogField {
    const char* key;
    std::string value;
};

std::string FormatLogLine(const char* level, const char* event, std::initializer_list<LogField> fields);
// The sink used when none is given: stderr, one write a line.
LogSink StderrLog();

}  // namespace server
