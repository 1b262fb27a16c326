#pragma once
// The first lines of a benchmark's main(), before any peer is forked or
// thread started: --help prints the usage and gives 0, anything but the
// benchmark library's own flags prints it and gives 2; -1 to go on.
#include <cstdio>
#include <cstring>

#include "vyrhost/usage.h"

namespace vyrbench {

inline int checkArgs(int argc, char** argv) {
    const char* name = std::strrchr(argv[0], '/') != nullptr ? std::strrchr(argv[0], '/') + 1 : argv[0];
    char usage[512];
    std::snprintf(
        usage, sizeof usage,
        "usage: %s [--benchmark_filter=REGEX] [--benchmark_min_time=SECONDS]\n"
        "       [--benchmark_repetitions=N] [--benchmark_format=console|json|csv] [--benchmark_...]\n"
        "  runs the benchmarks; every option is one of the benchmark library's\n",
        name);
    for (int i = 1; i < argc; ++i) {
        if (vyrhost::isHelpArg(argv[i])) {
            return vyrhost::printUsage(usage, true);
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_", 12) != 0 && std::strncmp(argv[i], "--v=", 4) != 0) {
            std::fprintf(stderr, "%s: unknown argument %s\n", name, argv[i]);
            return vyrhost::printUsage(usage, false);
        }
    }
    return -1;
}

}  // namespace vyrbench
