#pragma once
// The thread that runs the layer's main context in a test, standing for the
// manager thread: the Bluetooth copy gets a fresh private context published
// through btmgr_set_main_context, the network copy runs the default context.
// Layer calls are posted to it and waited for.
#include <glib.h>

#include <functional>
#include <thread>

namespace dbustest {

class LoopThread {
public:
    LoopThread();
    ~LoopThread();
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    GMainContext* context() const { return m_context; }
    // Runs `fn` on the loop thread at idle priority (after the layer's own
    // ready work) and waits for it; a loop that never gets to it ends the
    // test process with a message.
    void run(const std::function<void()>& fn);
    // The same, but reports false instead when the loop does not get to it
    // within `timeoutMs` (the closure is then abandoned and the process must end).
    bool tryRun(const std::function<void()>& fn, int timeoutMs);

private:
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
};

// Live sources of a context, the one being dispatched excluded.
int liveSources(GMainContext* context);

}  // namespace dbustest
