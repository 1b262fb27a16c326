#pragma once
// Test access to what the control's interface does not reach: the capture
// settings (they have no setter) and a snapshot of the capture state.
#include "A2DPControl.h"

namespace quorin {
namespace bluetooth {
namespace A2DP {

struct CaptureSnapshot {
    int32_t curState;
    int32_t reqState;
    bool started;
    uint64_t readPos;
    uint64_t lastWritePos;
    uint32_t ringSize;
};

struct ControlSeam {
    // The control while it lives (null before construction and after destruction).
    static Control* instance();
    static void setCaptureSettings(Control& c, const CaptureSettings& s) {
        std::lock_guard<std::mutex> lk(c.m_lock);
        c.m_settings = s;
    }
    static CaptureSnapshot capture(Control& c) {
        std::lock_guard<std::mutex> lk(c.m_lock);
        return {c.m_curState, c.m_reqState, c.m_started, c.m_readPos, c.m_lastWritePos, c.m_ringSize};
    }
    static bool threadStarted(Control& c) { return c.m_captureThread.joinable(); }
};

}  // namespace A2DP
}  // namespace bluetooth
}  // namespace quorin
