#pragma once
// Trace lines of the browser backend objects: unit TRACE_3THMW, the level
// from the line's letter (D 13, I 20, W 30, E 40), then "<letter>/<Class>::[function line]".
#include "KadroTrace.h"

#define VEWD_TRACE(level, letter, cls, fmt, ...)                                                     \
    TraceFormattedString(TRACE_3THMW, level, letter "/" cls "::[%s %d]" fmt, __FUNCTION__, __LINE__, \
                         ##__VA_ARGS__)

#define VEWD_D(cls, fmt, ...) VEWD_TRACE(13, "D", cls, fmt, ##__VA_ARGS__)
#define VEWD_I(cls, fmt, ...) VEWD_TRACE(20, "I", cls, fmt, ##__VA_ARGS__)
#define VEWD_W(cls, fmt, ...) VEWD_TRACE(30, "W", cls, fmt, ##__VA_ARGS__)
#define VEWD_E(cls, fmt, ...) VEWD_TRACE(40, "E", cls, fmt, ##__VA_ARGS__)
