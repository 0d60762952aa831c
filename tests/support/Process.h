#pragma once
// Runs a command through the shell and captures its stdout and exit code.
#include <string>

struct ProcessResult {
    int exitCode = -1;
    std::string out;
};

ProcessResult RunCommand(const std::string& command);
// Path of a built executable, e.g. BuiltBinary("notedash").
std::string BuiltBinary(const std::string& name);
