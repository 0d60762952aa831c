/*
 * Runs shell commands for tests through a pipe, reading stdout to its end before collecting the
 * exit status.
 */
#include "tests/support/Process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

ProcessResult RunCommand(const std::string& command) {
    ProcessResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    // A shell ended by a signal has no exit code and gives -1, like a failed popen.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string BuiltBinary(const std::string& name) {
    return std::string(NOTEDASH_BUILD_DIR) + "/" + name;
}
