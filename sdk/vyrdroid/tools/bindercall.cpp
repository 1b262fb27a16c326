// bindercall: the binder stand-in from the command line.
//   bindercall --wait NAME MS   wait until the service NAME answers
// Exit status: 0 done, 1 not up in time, 2 bad input or no registry.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <binder/IServiceManager.h>
#include <utils/String16.h>

#include "vyrhost/runtime_dir.h"
#include "vyrhost/unique_fd.h"
#include "vyrhost/usage.h"

namespace {

int usage(bool asked = false) {
    return vyrhost::printUsage(
        "usage: bindercall --wait NAME MS\n"
        "  waits up to MS milliseconds for the binder service NAME to be published\n",
        asked);
}

bool parseMs(const char* text, long* out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) {
        return false;
    }
    *out = v;
    return true;
}

// Waits on the registry folder rather than polling: a service's entry is
// renamed into place once it is published.
int waitFor(const std::string& name, long ms) {
    std::string dir;
    std::string error;
    if (!vyrhost::runtimeSubdir("binder", &dir, &error)) {
        std::fprintf(stderr, "bindercall: %s\n", error.c_str());
        return 2;
    }
    vyrhost::UniqueFd in(::inotify_init1(IN_CLOEXEC));
    if (!in || ::inotify_add_watch(in.get(), dir.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        std::fprintf(stderr, "bindercall: inotify on %s: %s\n", dir.c_str(), std::strerror(errno));
        return 2;
    }
    const android::String16 service(name.c_str());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (android::defaultServiceManager()->checkService(service) != nullptr) {
            return 0;
        }
        long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            break;
        }
        pollfd p{in.get(), POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min(left, 60000L))) > 0) {
            char buf[4096];
            if (::read(in.get(), buf, sizeof buf) < 0 && errno != EINTR) {
                break;
            }
        }
    }
    std::fprintf(stderr, "bindercall: service %s did not come up within %ld ms\n", name.c_str(), ms);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && vyrhost::isHelpArg(argv[1])) {
        return usage(true);
    }
    if (argc == 4 && std::strcmp(argv[1], "--wait") == 0) {
        long ms;
        if (argv[2][0] == '\0' || !parseMs(argv[3], &ms)) {
            return usage();
        }
        return waitFor(argv[2], ms);
    }
    return usage();
}
