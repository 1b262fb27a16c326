#include "qv_platform.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
// Verbose lines are off by default.
std::atomic<int> gVyrLogLevel{QvLogLevel_DEBUG};

Logger gLogger = {1, qvSetLoggerLevel, {0}};
}  // namespace

int qv_vyr_platform_log(int level, const char* format, ...) {
    if (level < gVyrLogLevel.load(std::memory_order_relaxed) || format == nullptr) {
        return 0;
    }
    char buf[1024] = {0};
    va_list ap;
    va_start(ap, format);
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    // One call per line so that lines of different threads never interleave.
    fputs(buf, stdout);
    fflush(stdout);
    return 0;
}

int setLoggerLevel(int level) {
    if (level >= QvLogLevel_VERBOSE && level < QvLogLevel_COUNT) {
        gVyrLogLevel.store(level, std::memory_order_relaxed);
    }
    return 0;
}

int qvSetLoggerLevel(int level) {
    return setLoggerLevel(level);
}

Logger* getLoggerInstance() {
    return &gLogger;
}
