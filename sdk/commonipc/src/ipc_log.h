#pragma once
// One console line per failure of the IPC library.
#include "vyrhost/console_log.h"

#define IPC_LOGE(...) \
    ::vyrhost::consoleLog(stderr, "commonipc", "Error", nullptr, __func__, __LINE__, __VA_ARGS__)
#define IPC_LOGW(...) \
    ::vyrhost::consoleLog(stderr, "commonipc", "Warning", nullptr, __func__, __LINE__, __VA_ARGS__)
