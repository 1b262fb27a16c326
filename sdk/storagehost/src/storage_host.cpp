// vyrstoragehost: starts the storage service library and serves it as the
// binder service "VyrStorageService" until SIGTERM or SIGINT.
//   vyrstoragehost [--threads N] [--allow-uid UID]... [--record-commands FILE]
// Callers of this user and root are served, and any uid given. With
// --record-commands nothing is run: each program the service would start is
// appended to FILE as one line (its words joined by spaces) and answered 0.
#include <binder/IPCThreadState.h>
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <unistd.h>

#include "StorageSystemInit.h"
#include "storage_host_service.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/usage.h"

namespace {
bool parseNumber(const char* text, long min, long max, long* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (text[0] == '\0' || *end != '\0' || v < min || v > max) {
        return false;
    }
    *out = v;
    return true;
}

int usage(bool asked = false) {
    return vyrhost::printUsage(
        "usage: vyrstoragehost [--threads N] [--allow-uid UID]... [--record-commands FILE]\n"
        "  the storage host: serves VyrStorageService (binder) from libvyrstorageservice\n",
        asked);
}

// Appends each program line to `fd` instead of running it; binder threads
// record one whole line at a time.
void recordCommandsTo(int fd) {
    static std::mutex lock;
    vyrhost::setRunHook([fd](const std::vector<std::string>& argv, const vyrhost::RunOptions& options) {
        std::string line;
        for (const std::string& word : argv) {
            line += (line.empty() ? "" : " ") + word;
        }
        line += "\n";
        std::lock_guard<std::mutex> lk(lock);
        size_t done = 0;
        while (done < line.size()) {
            ssize_t n =
                vyrhost::retryEintr([&] { return ::write(fd, line.data() + done, line.size() - done); });
            if (n <= 0) {
                std::fprintf(stderr, "vyrstoragehost: cannot record a command line: %m\n");
                return -1;
            }
            done += static_cast<size_t>(n);
        }
        if (options.output != nullptr) {
            options.output->clear();
        }
        return 0;
    });
}
}  // namespace

int main(int argc, char** argv) {
    long threads = 4;
    std::set<uid_t> allowed = {getuid(), 0};
    vyrhost::UniqueFd record;
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            return usage(true);
        }
    }
    for (int i = 1; i < argc; ++i) {
        long v = 0;
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc && parseNumber(argv[i + 1], 1, 64, &v)) {
            threads = v;
            ++i;
        } else if (std::strcmp(argv[i], "--allow-uid") == 0 && i + 1 < argc &&
                   parseNumber(argv[i + 1], 0, 0x7fffffff, &v)) {
            allowed.insert(static_cast<uid_t>(v));
            ++i;
        } else if (std::strcmp(argv[i], "--record-commands") == 0 && i + 1 < argc && !record) {
            record.reset(::open(argv[i + 1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
            if (!record) {
                std::fprintf(stderr, "vyrstoragehost: cannot open %s: %m\n", argv[i + 1]);
                return 1;
            }
            ++i;
        } else {
            return usage();
        }
    }

    // SIGTERM and SIGINT are taken by sigwait below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (record) {
        recordCommandsTo(record.get());
    }

    // A development PC's own disks are sd* too: the stand-in hands the service
    // none unless the caller names them.
    const char* pattern = std::getenv("VYR_STORAGE_DEVICE_PATTERN");
    if (pattern == nullptr || pattern[0] == '\0') {
        setenv("VYR_STORAGE_DEVICE_PATTERN", "^$", 1);
        std::printf("vyrstoragehost: no disks (VYR_STORAGE_DEVICE_PATTERN is not set)\n");
    } else {
        std::printf("vyrstoragehost: disks and partitions matching '%s'\n", pattern);
    }

    android::sp<android::ProcessState> process = android::ProcessState::self();
    process->setThreadPoolMaxThreadCount(static_cast<size_t>(threads));
    StorageSystemInit();
    android::sp<StorageHostService> service = new StorageHostService(allowed);
    if (android::defaultServiceManager()->addService(android::String16("VyrStorageService"), service) !=
        android::NO_ERROR) {
        std::fprintf(stderr, "vyrstoragehost: cannot publish VyrStorageService\n");
        return 1;
    }
    process->startThreadPool();
    std::printf("vyrstoragehost: serving VyrStorageService (android.IStorageService)\n");
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "vyrstoragehost: stopping on signal %d\n", sig);
    std::fflush(stderr);
    // The service's threads never stop; leave without running static destructors.
    _exit(0);
}
