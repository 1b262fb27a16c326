#pragma once
// The players' methods begin with this: a forced result replaces the whole
// operation (the call is logged before).
#include "VyrPlayerControls.h"

#define VYR_FORCED(op)                                             \
    do {                                                           \
        int forced_ = 0;                                           \
        if (m_controls.forcedResult(op, &forced_)) return forced_; \
    } while (0)
