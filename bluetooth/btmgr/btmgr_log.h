#pragma once
// Log lines of the manager: "[BTMGR][level][function:line]message" on standard error.
#include "vyrhost/console_log.h"

#define BTMGR_LOG(level, fmt, ...) \
    vyrhost::consoleLog(stderr, "BTMGR", level, nullptr, __func__, __LINE__, fmt "\n", ##__VA_ARGS__)
#define BTMGR_INFO(fmt, ...) BTMGR_LOG("Info", fmt, ##__VA_ARGS__)
#define BTMGR_ERROR(fmt, ...) BTMGR_LOG("Error", fmt, ##__VA_ARGS__)
