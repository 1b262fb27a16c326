#pragma once
// One console line per failure of the IPC library.
#include "vyrhost/console_log.h"

#define IPC_LOG_TAG "commonipc"
#define IPC_LOGE(...) \
    ::vyrhost::consoleLog(stderr, IPC_LOG_TAG, "Error", nullptr, __func__, __LINE__, __VA_ARGS__)
#define IPC_LOGW(...) \
    ::vyrhost::consoleLog(stderr, IPC_LOG_TAG, "Warning", nullptr, __func__, __LINE__, __VA_ARGS__)
