/*
 * Starts child processes for tests and ends them again, and finds and polls the loopback ports
 * they listen on. Starting Redis ties these together: pick a port, launch the server on it, wait
 * until it accepts connections, and otherwise kill it and try another port.
 */
#include "tests/support/Daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then tells which one it took. Closing the socket
    // frees the port again, so another process can grab it before the caller does.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

bool WaitForPort(int port, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each try needs a new socket, as one whose connect failed can't be reused portably.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

Daemon::~Daemon() {
    if (m_pid > 0) Stop(SIGKILL);
}

bool Daemon::Start(const std::vector<std::string>& argv, const std::string& logFile) {
    std::vector<char*> args;
    // These pointers borrow from argv, which outlives the fork; the child works on its own copy of
    // the memory.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execvp(args[0], args.data());
        // Reached only if execvp failed. The parent has already got true from Start, so the
        // failure shows up later as exit code 127 from Stop. _exit skips the exit handlers and
        // stdio buffers inherited from the test.
        _exit(127);
    }
    m_pid = pid;
    return true;
}

int Daemon::Stop(int signal) {
    if (m_pid <= 0) return -1;
    kill(m_pid, signal);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // The pid has been reaped and may be reused, so it is forgotten; a second Stop returns -1 and
    // signals nobody.
    m_pid = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Shell convention: SIGKILL is 9, giving 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

bool RedisProcess::Start(const std::string& dir) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = FreeLoopbackPort();
        if (m_port <= 0) continue;
        if (!m_daemon.Start({"redis-server", "--port", std::to_string(m_port), "--bind", "127.0.0.1", "--dir",
                             dir, "--save", "", "--appendonly", "no", "--protected-mode", "yes"},
                            dir + "/redis.log"))
            return false;
        if (WaitForPort(m_port, 5000)) return true;
        m_daemon.Stop(SIGKILL);
    }
    return false;
}
