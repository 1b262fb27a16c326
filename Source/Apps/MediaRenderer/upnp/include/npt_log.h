#pragma once
// The UPnP layer's log: a level and console outputs set from a "plist:" text,
// lines on stdout and/or stderr.
#include "npt_result.h"

#define NPT_LOG_LEVEL_FATAL 700
#define NPT_LOG_LEVEL_SEVERE 600
#define NPT_LOG_LEVEL_WARNING 500
#define NPT_LOG_LEVEL_INFO 400
#define NPT_LOG_LEVEL_FINE 300
#define NPT_LOG_LEVEL_FINER 200
#define NPT_LOG_LEVEL_FINEST 100

class NPT_LogManager {
public:
    // "plist:.level=INFO;.handlers=ConsoleHandler;.ConsoleHandler.outputs=2;..."
    // Unknown keys are kept out of the way; a text without "plist:" or with a
    // bad level is refused and changes nothing.
    static NPT_Result Configure(const char* config);

    static bool Enabled(int level);
    static void Log(int level, const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    // The current level and outputs (1 stdout, 2 stderr, 3 both, 0 none).
    static int Level();
    static int Outputs();
};

#define NPT_LOG_X(level, ...)                                            \
    do {                                                                 \
        if (NPT_LogManager::Enabled(level)) {                            \
            NPT_LogManager::Log(level, __FILE__, __LINE__, __VA_ARGS__); \
        }                                                                \
    } while (0)
#define NPT_LOG_SEVERE(...) NPT_LOG_X(NPT_LOG_LEVEL_SEVERE, __VA_ARGS__)
#define NPT_LOG_WARNING(...) NPT_LOG_X(NPT_LOG_LEVEL_WARNING, __VA_ARGS__)
#define NPT_LOG_INFO(...) NPT_LOG_X(NPT_LOG_LEVEL_INFO, __VA_ARGS__)
#define NPT_LOG_FINE(...) NPT_LOG_X(NPT_LOG_LEVEL_FINE, __VA_ARGS__)
