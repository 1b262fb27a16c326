#pragma once
// The first lines of a program's main(): --help prints the usage text and
// ends with 0 before anything starts; arguments it does not take print the
// usage text on stderr and end with 2.
#include <cstdio>
#include <cstring>

namespace vyrhost {

inline bool isHelpArg(const char* arg) {
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

// Prints `usage` (stdout when asked for, else stderr) and gives the exit status.
inline int printUsage(const char* usage, bool asked) {
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}

// For a program taking at most `maxArgs` arguments, none of them starting
// with '-': -1 to go on, else the status to exit with after the usage text.
inline int checkArgs(int argc, char** argv, const char* usage, int maxArgs = 0) {
    for (int i = 1; i < argc; ++i) {
        if (isHelpArg(argv[i])) {
            return printUsage(usage, true);
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return printUsage(usage, false);
        }
    }
    if (argc - 1 > maxArgs) {
        std::fprintf(stderr, "too many arguments\n");
        return printUsage(usage, false);
    }
    return -1;
}

// A console that cannot reach its service says so, and what a new terminal
// usually lacks; the exit status to end with.
inline int cannotReachService(const char* program, const char* what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: cannot reach %s\n", program, what);
    std::fprintf(stderr,
                 "%s: is it running? For a set started by scripts/run, first: source build/run/env "
                 "(sets VYR_ROOT, VYR_RUNTIME_DIR and PATH)\n",
                 program);
    return 2;
}

}  // namespace vyrhost
