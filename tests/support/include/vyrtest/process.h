#pragma once
// Spawning and reaping child processes in tests: every child is killed and
// reaped by the destructor, waits have a timeout as their failure path, and
// stdout/stderr can be captured.
#include <functional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace vyrtest {

// Path of a program built beside the test binaries (in the build tree).
std::string builtProgram(const std::string& name);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched on PATH when it has no '/'), with extra "K=V" env entries.
    // captureOutput: stdout and stderr go to a pipe read by output()/waitForOutput().
    // withStdin: a pipe to the child's stdin is kept for writeStdin()/closeStdin().
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
               bool captureOutput = true, bool withStdin = false);

    pid_t pid() const { return m_pid; }
    bool running();

    // Waits for exit; returns the exit status (0..255), 128+signal, or -1 on timeout.
    int wait(int timeoutMs = 30000);
    // SIGTERM, then SIGKILL after graceMs; returns the wait() result.
    int stop(int graceMs = 5000);
    void kill(int sig);

    // Everything read from the child's output so far (reads what is ready).
    const std::string& output();
    // Blocks until `needle` appears in the output or the timeout passes.
    bool waitForOutput(const std::string& needle, int timeoutMs = 30000);
    // Blocks until pred(output so far) holds or the timeout passes.
    bool waitForOutputWhere(const std::function<bool(const std::string&)>& pred, int timeoutMs = 30000);

    bool writeStdin(const std::string& data);
    void closeStdin();

private:
    void drain(int timeoutMs);

    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    int m_status = -1;
    bool m_reaped = false;
    std::string m_output;
};

// Runs a program to completion; output captured. Returns the exit status or -1.
int runToEnd(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 60000,
             const std::vector<std::string>& env = {});

// A number from /proc/PID/status ("VmRSS" in kB, "Threads"); -1 when missing.
long procStatus(pid_t pid, const std::string& field);

// The open descriptors of a process (entries of /proc/PID/fd); -1 when unreadable.
long openFdCount(pid_t pid);

// A cap on the tasks (threads) of one process, in a pids cgroup made for it
// and removed again by the destructor. ok() is false where no pids cgroup can
// be made (not root, no controller).
class TaskLimit {
public:
    TaskLimit(pid_t pid, long maxTasks);
    ~TaskLimit();
    TaskLimit(const TaskLimit&) = delete;
    TaskLimit& operator=(const TaskLimit&) = delete;
    bool ok() const { return m_ok; }
    // Lifts the cap (the process stays in the group).
    void lift();

private:
    std::string m_dir;
    bool m_ok = false;
};

}  // namespace vyrtest
