#pragma once
// One-thread interval timer behind the synthesizer's watchdog: once armed it
// calls back every period until disarmed.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace playerTimer {

class Timer {
public:
    static Timer* instance();
    ~Timer();

    bool init();
    bool deinit();
    bool start(void (*callback)(), int seconds);
    bool stop();
    // Runs the armed callback at once on the caller's thread, as if its period
    // had passed; false when nothing is armed. For tests that cannot wait.
    bool expireNow();

private:
    Timer() = default;
    void timerThread();

    bool m_running = false;
    bool m_stopRequest = false;
    std::thread m_thread;
    std::thread::id m_threadId;      // of the running timer thread
    unsigned long m_generation = 0;  // threads started so far
    void (*m_callback)() = nullptr;
    int m_period = -1;
    std::mutex m_mutex;
    std::condition_variable m_cond;
};

}  // namespace playerTimer
