#include "vyrtest/process.h"

#include "vyrhost/spawn_args.h"
#include "vyrtest/wait.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vyrtest {
std::string builtProgram(const std::string& name) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return name;
    }
    buf[n] = '\0';
    std::string self(buf);
    return self.substr(0, self.rfind('/')) + "/" + name;
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_reaped) {
        stop(2000);
    }
    if (m_out >= 0) {
        ::close(m_out);
    }
    if (m_in >= 0) {
        ::close(m_in);
    }
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         bool captureOutput, bool withStdin) {
    if (argv.empty() || m_pid > 0) {
        return false;
    }
    vyrhost::SpawnArgs args(argv, env);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    int outPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    if (captureOutput && pipe2(outPipe, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&fa, outPipe[1], 2);
    }
    if (withStdin && pipe2(inPipe, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    vyrhost::spawnDefaultSignals(&attr);
    int rc = posix_spawnp(&m_pid, argv[0].c_str(), &fa, &attr, args.argv(), args.envp());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (outPipe[1] >= 0) {
        ::close(outPipe[1]);
    }
    if (inPipe[0] >= 0) {
        ::close(inPipe[0]);
    }
    m_out = outPipe[0];
    m_in = inPipe[1];
    if (rc != 0) {
        m_pid = -1;
        return false;
    }
    m_reaped = false;
    return true;
}

void ChildProcess::drain(int timeoutMs) {
    if (m_out < 0) {
        return;
    }
    long long deadline = nowMs() + timeoutMs;
    for (;;) {
        long long left = deadline - nowMs();
        struct pollfd p = {m_out, POLLIN, 0};
        int pr = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (pr < 0 && errno == EINTR) {
            continue;
        }
        if (pr <= 0) {
            return;
        }
        char buf[4096];
        ssize_t n = ::read(m_out, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(m_out);
            m_out = -1;
            return;
        }
        m_output.append(buf, static_cast<size_t>(n));
        // Return as soon as nothing more is ready.
        deadline = nowMs();
    }
}

const std::string& ChildProcess::output() {
    drain(0);
    return m_output;
}

bool ChildProcess::waitForOutput(const std::string& needle, int timeoutMs) {
    return waitForOutputWhere(
        [&needle](const std::string& out) { return out.find(needle) != std::string::npos; }, timeoutMs);
}

bool ChildProcess::waitForOutputWhere(const std::function<bool(const std::string&)>& pred, int timeoutMs) {
    long long deadline = nowMs() + timeoutMs;
    while (!pred(m_output)) {
        if (m_out < 0) {
            return false;
        }
        long long left = deadline - nowMs();
        if (left <= 0) {
            return false;
        }
        struct pollfd p = {m_out, POLLIN, 0};
        int pr = ::poll(&p, 1, static_cast<int>(left));
        if (pr < 0 && errno == EINTR) {
            continue;
        }
        if (pr <= 0) {
            return false;
        }
        drain(0);
    }
    return true;
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_reaped) {
        return false;
    }
    int st;
    pid_t w = ::waitpid(m_pid, &st, WNOHANG);
    if (w == m_pid) {
        m_reaped = true;
        m_status = st;
        return false;
    }
    return true;
}

int ChildProcess::wait(int timeoutMs) {
    if (m_pid <= 0) {
        return -1;
    }
    if (!m_reaped) {
        int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        long long deadline = nowMs() + timeoutMs;
        for (;;) {
            int st;
            pid_t w = ::waitpid(m_pid, &st, WNOHANG);
            if (w == m_pid) {
                m_reaped = true;
                m_status = st;
                break;
            }
            long long left = deadline - nowMs();
            if (left <= 0) {
                if (pidFd >= 0) {
                    ::close(pidFd);
                }
                return -1;
            }
            // Wait on the child's exit (and keep its pipe drained so it never blocks).
            struct pollfd p[2];
            int n = 0;
            if (pidFd >= 0) {
                p[n++] = {pidFd, POLLIN, 0};
            }
            if (m_out >= 0) {
                p[n++] = {m_out, POLLIN, 0};
            }
            int slice = static_cast<int>(left);
            if (pidFd < 0 && slice > 50) {
                slice = 50;
            }
            int pr = ::poll(p, static_cast<nfds_t>(n), slice);
            if (pr > 0 && m_out >= 0) {
                drain(0);
            }
        }
        if (pidFd >= 0) {
            ::close(pidFd);
        }
        drain(200);
    }
    if (WIFEXITED(m_status)) {
        return WEXITSTATUS(m_status);
    }
    if (WIFSIGNALED(m_status)) {
        return 128 + WTERMSIG(m_status);
    }
    return -1;
}

void ChildProcess::kill(int sig) {
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, sig);
    }
}

int ChildProcess::stop(int graceMs) {
    if (m_pid <= 0) {
        return -1;
    }
    kill(SIGTERM);
    int rc = wait(graceMs);
    if (rc == -1 && !m_reaped) {
        kill(SIGKILL);
        rc = wait(30000);
    }
    return rc;
}

bool ChildProcess::writeStdin(const std::string& data) {
    if (m_in < 0) {
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(m_in, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void ChildProcess::closeStdin() {
    if (m_in >= 0) {
        ::close(m_in);
        m_in = -1;
    }
}

int runToEnd(const std::vector<std::string>& argv, std::string* output, int timeoutMs,
             const std::vector<std::string>& env) {
    ChildProcess child;
    if (!child.start(argv, env, true, false)) {
        return -1;
    }
    int rc = child.wait(timeoutMs);
    if (rc == -1) {
        child.stop(1000);
    }
    if (output != nullptr) {
        *output = child.output();
    }
    return rc;
}

long procStatus(pid_t pid, const std::string& field) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "re");
    if (f == nullptr) {
        return -1;
    }
    long value = -1;
    char line[256];
    const std::string key = field + ":";
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, key.c_str(), key.size()) == 0) {
            value = std::strtol(line + key.size(), nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return value;
}

long openFdCount(pid_t pid) {
    DIR* d = ::opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (d == nullptr) {
        return -1;
    }
    long n = 0;
    while (struct dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.') {
            ++n;
        }
    }
    ::closedir(d);
    return n;
}

namespace {

bool writeText(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The pids hierarchy: cgroup v1's own, or the unified one when it offers the controller.
std::string pidsRoot() {
    if (::access("/sys/fs/cgroup/pids/cgroup.procs", W_OK) == 0) {
        return "/sys/fs/cgroup/pids";
    }
    std::FILE* f = std::fopen("/sys/fs/cgroup/cgroup.subtree_control", "re");
    if (f == nullptr) {
        return std::string();
    }
    char buf[256] = {0};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    return std::string(buf, n).find("pids") != std::string::npos ? "/sys/fs/cgroup" : std::string();
}

}  // namespace

TaskLimit::TaskLimit(pid_t pid, long maxTasks) {
    std::string root = pidsRoot();
    if (root.empty() || ::geteuid() != 0) {
        return;
    }
    m_dir = root + "/vyrtest-" + std::to_string(::getpid()) + "-" + std::to_string(pid);
    if (::mkdir(m_dir.c_str(), 0755) != 0) {
        m_dir.clear();
        return;
    }
    m_ok = writeText(m_dir + "/pids.max", std::to_string(maxTasks)) &&
           writeText(m_dir + "/cgroup.procs", std::to_string(pid));
}

void TaskLimit::lift() {
    if (!m_dir.empty()) {
        writeText(m_dir + "/pids.max", "max");
    }
}

TaskLimit::~TaskLimit() {
    if (m_dir.empty()) {
        return;
    }
    // Back to the top group, thread by thread (one started meanwhile is moved on
    // the next round), then the empty group goes.
    std::string root = m_dir.substr(0, m_dir.rfind('/'));
    const bool perThread = ::access((m_dir + "/tasks").c_str(), F_OK) == 0;
    const std::string members = m_dir + (perThread ? "/tasks" : "/cgroup.procs");
    const std::string target = root + (perThread ? "/tasks" : "/cgroup.procs");
    for (int round = 0; round < 100 && ::rmdir(m_dir.c_str()) != 0 && errno == EBUSY; ++round) {
        std::FILE* f = std::fopen(members.c_str(), "re");
        if (f == nullptr) {
            break;
        }
        char line[32];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            writeText(target, line);
        }
        std::fclose(f);
    }
}

}  // namespace vyrtest
