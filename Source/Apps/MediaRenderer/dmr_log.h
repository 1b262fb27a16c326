#pragma once
// The renderer's console lines: "[VyrDMR][Level][func:line]message" on standard
// output; callers end their own lines.
#include "vyrhost/console_log.h"

#define DMR_LOG(level, fmt, ...) \
    ::vyrhost::consoleLog(stdout, "VyrDMR", level, nullptr, __func__, __LINE__, fmt, ##__VA_ARGS__)
#define DMR_DEBUG(fmt, ...) DMR_LOG("Debug", fmt, ##__VA_ARGS__)
#define DMR_INFO(fmt, ...) DMR_LOG("Info", fmt, ##__VA_ARGS__)
#define DMR_WARN(fmt, ...) DMR_LOG("Warning", fmt, ##__VA_ARGS__)
#define DMR_ERROR(fmt, ...) DMR_LOG("Error", fmt, ##__VA_ARGS__)
