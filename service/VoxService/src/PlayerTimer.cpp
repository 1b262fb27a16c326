#include "PlayerTimer.h"

#include <chrono>

namespace playerTimer {

Timer* Timer::instance() {
    static Timer timer;
    return &timer;
}

// The singleton goes at exit; its thread must not outlive it.
Timer::~Timer() {
    deinit();
}

bool Timer::init() {
    std::thread ended;
    std::unique_lock<std::mutex> lk(m_mutex);
    if (m_running && std::this_thread::get_id() == m_threadId) {
        // From the callback: a pending stop ends this thread once it returns.
        return !m_stopRequest;
    }
    // A stop in progress ends that thread first; its stopper joins it.
    m_cond.wait(lk, [this] { return !m_running || !m_stopRequest; });
    if (m_running) {
        return true;
    }
    // A thread stopped from its own callback has ended and waits to be joined.
    ended = std::move(m_thread);
    lk.unlock();
    if (ended.joinable()) {
        ended.join();
    }
    lk.lock();
    if (m_running) {
        return true;
    }
    m_running = true;
    ++m_generation;
    m_thread = std::thread(&Timer::timerThread, this);
    m_threadId = m_thread.get_id();
    return true;
}

bool Timer::deinit() {
    std::thread stopping;
    {
        std::unique_lock<std::mutex> lk(m_mutex);
        if (m_running) {
            m_stopRequest = true;
            m_cond.notify_all();
            if (std::this_thread::get_id() == m_threadId) {
                // From the timer's own callback: it ends once the callback returns,
                // and the next init or deinit joins it.
                return true;
            }
        }
        stopping = std::move(m_thread);
        if (!stopping.joinable() && m_running) {
            // Another caller joins this thread: wait until it has ended (or a
            // later init replaced it).
            const unsigned long generation = m_generation;
            m_cond.wait(lk, [&] { return !m_running || m_generation != generation; });
            return true;
        }
    }
    if (stopping.joinable()) {
        stopping.join();
    }
    return true;
}

bool Timer::start(void (*callback)(), int seconds) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!m_running) {
            return true;
        }
        if (m_stopRequest) {
            return false;
        }
        m_callback = callback;
        m_period = seconds;
    }
    m_cond.notify_all();
    return true;
}

bool Timer::stop() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_callback = nullptr;
        m_period = -1;
    }
    m_cond.notify_all();
    return true;
}

bool Timer::expireNow() {
    void (*callback)() = nullptr;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!m_running || m_stopRequest || m_period < 1) {
            return false;
        }
        callback = m_callback;
    }
    if (callback == nullptr) {
        return false;
    }
    callback();
    return true;
}

void Timer::timerThread() {
    std::unique_lock<std::mutex> lk(m_mutex);
    for (;;) {
        if (m_stopRequest) {
            // The stop is consumed here, so no other caller can take it back.
            m_stopRequest = false;
            m_running = false;
            m_cond.notify_all();
            return;
        }
        if (m_period < 1) {
            m_cond.wait(lk);
            continue;
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_period);
        if (m_cond.wait_until(lk, deadline) == std::cv_status::no_timeout) {
            continue;  // start, stop or deinit: a fresh period
        }
        void (*callback)() = m_callback;
        if (callback != nullptr) {
            lk.unlock();
            callback();
            lk.lock();
        }
    }
}

}  // namespace playerTimer
