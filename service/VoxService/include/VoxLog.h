#pragma once
// Console lines of the voice service: "[Speech][<level>][<function>:<line>]<text>".
#include <cstdio>

#include "vyrhost/console_log.h"

#define VOX_LOG(level, ...) \
    ::vyrhost::consoleLog(stderr, "Speech", level, nullptr, __func__, __LINE__, __VA_ARGS__)
#define VOX_ERROR(...) VOX_LOG("Error", __VA_ARGS__)
#define VOX_WARN(...) VOX_LOG("Warning", __VA_ARGS__)
#define VOX_INFO(...) VOX_LOG("Info", __VA_ARGS__)
#define VOX_DEBUG(...) VOX_LOG("Debug", __VA_ARGS__)
