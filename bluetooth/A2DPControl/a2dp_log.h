#pragma once
// The control logs as the rest of the Bluetooth manager: "[BTMGR][level][function:line]message".
#include "vyrhost/console_log.h"

#define A2DP_LOG(level, fmt, ...) \
    vyrhost::consoleLog(stderr, "BTMGR", level, nullptr, __func__, __LINE__, fmt "\n", ##__VA_ARGS__)
#define A2DP_INFO(fmt, ...) A2DP_LOG("Info", fmt, ##__VA_ARGS__)
#define A2DP_ERROR(fmt, ...) A2DP_LOG("Error", fmt, ##__VA_ARGS__)
