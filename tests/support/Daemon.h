#pragma once
// Long-running child processes for tests (redis-server, notedash-server): started with fork and
// exec, stdout and stderr into a file, ended by the test with a signal of its choice.
#include <string>
#include <vector>

// A TCP port on 127.0.0.1 that nothing listens on right now.
int FreeLoopbackPort();
// Waits up to `timeoutMs` until something accepts connections on 127.0.0.1:port.
bool WaitForPort(int port, int timeoutMs);

class Daemon {
public:
    Daemon() = default;
    ~Daemon();  // SIGKILL if still running
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    bool Start(const std::vector<std::string>& argv, const std::string& logFile);
    // Sends `signal` and waits for the exit; returns the exit code (128 + signal when killed).
    int Stop(int signal);
    bool Running() const { return m_pid > 0; }
    int pid() const { return m_pid; }

private:
    int m_pid = -1;
};

// A real redis-server on a free loopback port, with its own temp dir and no snapshots.
class RedisProcess {
public:
    bool Start(const std::string& dir);
    int Port() const { return m_port; }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(m_port); }

private:
    Daemon m_daemon;
    int m_port = 0;
};
