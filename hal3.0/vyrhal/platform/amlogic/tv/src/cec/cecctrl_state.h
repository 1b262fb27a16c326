#ifndef CECCTRL_STATE_H
#define CECCTRL_STATE_H
// Process-wide state of the CEC controller, plain data a test may read.
#include <atomic>
#include <cstddef>

#include "vyr_type.h"

// Frames are queued only while true.
extern std::atomic<VYR_BOOL> bCecEnable;
// Run flag of the receive thread.
extern std::atomic<int> g_bCecRecvRun;
// Whether a receive thread was started and not yet joined.
extern std::atomic<bool> g_bCecRecvStarted;

// The receive queue's limit.
constexpr size_t kCecRecBufMax = 201;

#endif  // CECCTRL_STATE_H
