#pragma once
// Log lines of the media program ("[VYRMedia][level][file][func:line]", on
// standard error) and of the media client side ("[pemora][level][func:line]",
// on standard output).
#include "vyrhost/console_log.h"

#define VYRMEDIA_LOG(level, ...) \
    ::vyrhost::consoleLog(stderr, "VYRMedia", level, __FILE__, __func__, __LINE__, __VA_ARGS__)
#define VYRMEDIA_ENTER() VYRMEDIA_LOG("TraceEnter", "\n")
#define VYRMEDIA_LEAVE() VYRMEDIA_LOG("TraceLeave", "\n")

#define PEMORA_LOG(level, ...) \
    ::vyrhost::consoleLog(stdout, "pemora", level, nullptr, __func__, __LINE__, __VA_ARGS__)
#define PEMORA_ENTER() PEMORA_LOG("TraceEnter", "\n")
#define PEMORA_LEAVE() PEMORA_LOG("TraceLeave", "\n")
