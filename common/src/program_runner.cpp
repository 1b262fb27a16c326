#include "vyrhost/program_runner.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/spawn_args.h"
#include "vyrhost/unique_fd.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <thread>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vyrhost {
namespace {
std::mutex g_hookLock;
RunHook g_runHook;

long long nowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int statusOf(int st) {
    if (WIFEXITED(st)) {
        return WEXITSTATUS(st);
    }
    if (WIFSIGNALED(st)) {
        return 128 + WTERMSIG(st);
    }
    return -1;
}
}  // namespace

void setRunHook(RunHook hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_runHook = std::move(hook);
}

int runProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    if (argv.empty() || argv[0].empty()) {
        return -1;
    }
    {
        RunHook hook;
        {
            std::lock_guard<std::mutex> lk(g_hookLock);
            hook = g_runHook;
        }
        if (hook) {
            return hook(argv, options);
        }
    }

    SpawnArgs args(argv, options.extraEnv);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    UniqueFd readEnd;
    UniqueFd writeEnd;
    bool capture = options.wait && options.output != nullptr;
    if (capture) {
        int pipeFd[2];
        if (pipe2(pipeFd, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&fa);
            return -1;
        }
        readEnd.reset(pipeFd[0]);
        writeEnd.reset(pipeFd[1]);
        posix_spawn_file_actions_adddup2(&fa, writeEnd.get(), 1);
        if (options.captureStderr) {
            posix_spawn_file_actions_adddup2(&fa, writeEnd.get(), 2);
        }
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    spawnDefaultSignals(&attr);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &fa, &attr, args.argv(), args.envp());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    writeEnd.reset();
    if (rc != 0) {
        return -1;
    }
    if (!options.wait) {
        // Reaped by a detached thread so no zombie stays behind.
        std::thread([pid] {
            int st;
            retryEintr([&] { return waitpid(pid, &st, 0); });
        }).detach();
        return 0;
    }

    long long deadline = options.timeoutMs >= 0 ? nowMs() + options.timeoutMs : -1;
    // A pidfd turns "child ended" into an event poll can wait on with the pipe.
    UniqueFd pidFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    bool pipeOpen = capture;
    char buf[4096];
    for (;;) {
        struct pollfd p[2];
        int n = 0;
        if (pipeOpen) {
            p[n++] = {readEnd.get(), POLLIN, 0};
        }
        if (pidFd) {
            p[n++] = {pidFd.get(), POLLIN, 0};
        }
        if (n == 0) {
            break;  // no pidfd and nothing to read: plain blocking wait below
        }
        int waitMs = -1;
        if (deadline >= 0) {
            long long left = deadline - nowMs();
            waitMs = left > 0 ? static_cast<int>(left) : 0;
        }
        int pr = poll(p, static_cast<nfds_t>(n), waitMs);
        if (pr < 0 && errno == EINTR) {
            continue;
        }
        if (pr == 0) {
            kill(pid, SIGKILL);
            deadline = -1;
            continue;
        }
        if (pr < 0) {
            break;
        }
        bool childDone = false;
        for (int i = 0; i < n; ++i) {
            if (p[i].revents == 0) {
                continue;
            }
            if (pipeOpen && p[i].fd == readEnd.get()) {
                ssize_t r = read(readEnd.get(), buf, sizeof buf);
                if (r > 0) {
                    options.output->append(buf, static_cast<size_t>(r));
                } else if (r == 0 || errno != EINTR) {
                    pipeOpen = false;
                }
            } else if (p[i].fd == pidFd.get()) {
                childDone = true;
            }
        }
        if (childDone && !pipeOpen) {
            break;
        }
        if (childDone && pidFd) {
            // Drain what is left of the output, then stop watching the pid.
            pidFd.reset();
        }
    }
    pidFd.reset();
    readEnd.reset();
    int st = 0;
    if (retryEintr([&] { return waitpid(pid, &st, 0); }) < 0) {
        return -1;
    }
    return statusOf(st);
}

}  // namespace vyrhost
