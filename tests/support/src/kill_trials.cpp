#include "vyrtest/kill_trials.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "vyrhost/retry_eintr.h"
#include "vyrhost/unique_fd.h"

namespace vyrtest {

namespace {

constexpr int kStallMs = 30000;
constexpr int kMaxSteps = 4;

// Reads `count` step reports into `seen`; false when the child stalls (EOF is fine: it ended).
bool readReports(int fd, int count, int* seen) {
    for (*seen = 0; *seen < count; ++*seen) {
        pollfd p{fd, POLLIN, 0};
        int ready = vyrhost::retryEintr([&] { return ::poll(&p, 1, kStallMs); });
        if (ready <= 0) {
            return false;
        }
        char c;
        ssize_t n = vyrhost::retryEintr([&] { return ::read(fd, &c, 1); });
        if (n <= 0) {
            return n == 0;
        }
    }
    return true;
}

}  // namespace

bool killDuringWrites(int trials, unsigned seed, const std::function<void(int, int)>& step,
                      std::string* error, std::vector<int>* started) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> steps(1, kMaxSteps);
    for (int trial = 0; trial < trials; ++trial) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            *error = "pipe failed";
            return false;
        }
        vyrhost::UniqueFd readEnd(fds[0]);
        vyrhost::UniqueFd writeEnd(fds[1]);
        pid_t pid = ::fork();
        if (pid < 0) {
            *error = "fork failed";
            return false;
        }
        if (pid == 0) {
            readEnd.reset();
            for (int n = 0;; ++n) {
                char c = 's';
                if (::write(writeEnd.get(), &c, 1) != 1) {
                    _exit(1);
                }
                step(trial, n);
            }
        }
        writeEnd.reset();
        int seen = 0;
        bool ok = readReports(readEnd.get(), steps(rng), &seen);
        if (started != nullptr) {
            started->push_back(seen);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        vyrhost::retryEintr([&] { return ::waitpid(pid, &status, 0); });
        if (!ok) {
            *error = "writer stopped reporting in trial " + std::to_string(trial);
            return false;
        }
    }
    return true;
}

int countEntries(const std::string& dir, const std::string& prefix) {
    int count = 0;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return -1;
    }
    while (struct dirent* e = ::readdir(d)) {
        count += std::string(e->d_name).compare(0, prefix.size(), prefix) == 0;
    }
    ::closedir(d);
    return count;
}

}  // namespace vyrtest
