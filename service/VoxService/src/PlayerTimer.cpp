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
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_running) {
            return true;
        }
        // A thread stopped from its own callback has ended (or is ending).
        ended = std::move(m_thread);
    }
    if (ended.joinable()) {
        ended.join();
    }
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_running) {
        return true;
    }
    m_stopRequest = false;
    m_running = true;
    m_thread = std::thread(&Timer::timerThread, this);
    return true;
}

bool Timer::deinit() {
    std::thread stopping;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_running) {
            m_stopRequest = true;
        }
        if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id()) {
            // From the timer's own callback: it ends once the callback returns,
            // and the next init or deinit joins it.
            return true;
        }
        stopping = std::move(m_thread);
    }
    m_cond.notify_all();
    if (stopping.joinable()) {
        stopping.join();
    }
    std::lock_guard<std::mutex> lk(m_mutex);
    m_stopRequest = false;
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

void Timer::timerThread() {
    std::unique_lock<std::mutex> lk(m_mutex);
    for (;;) {
        if (m_stopRequest) {
            m_running = false;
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
