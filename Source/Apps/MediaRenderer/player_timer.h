#pragma once
// The once-a-second position report of the renderer's player: one timer thread
// calling a plain function every `seconds` until stopped.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace playerTimer {

class Timer {
public:
    typedef void (*Callback)();

    static Timer* instance();

    // True when the timer runs (a running timer is kept as it is); false while a stop is in progress.
    bool start(Callback callback, int seconds);
    // Ends the thread and waits for it; true, also when nothing ran. From the
    // callback itself it only asks the thread to end once the callback returns.
    bool stop();
    bool isRunning();

private:
    Timer() = default;
    void timerThread();

    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::thread m_thread;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_selfStopped = false;  // stop() came from the callback
    int m_period = 1;
    Callback m_callback = nullptr;
};

}  // namespace playerTimer
