#pragma once
// The player library's console lines: "DEBUG [func(): line]..." and
// "ERROR [func(): line]..." on standard output; callers end their own lines.
#include <cstdio>

#define MP_DEBUG(fmt, ...)                                                      \
    do {                                                                        \
        std::printf("DEBUG [%s(): %d]" fmt, __func__, __LINE__, ##__VA_ARGS__); \
        std::fflush(stdout);                                                    \
    } while (0)

#define MP_ERROR(fmt, ...)                                                      \
    do {                                                                        \
        std::printf("ERROR [%s(): %d]" fmt, __func__, __LINE__, ##__VA_ARGS__); \
        std::fflush(stdout);                                                    \
    } while (0)

// Branch texts of the error mapping go to standard error.
#define MP_TRACE_ERR(text)                  \
    do {                                    \
        std::fprintf(stderr, "%s\n", text); \
    } while (0)
