#include "player_timer.h"

#include <chrono>

#include "dmr_log.h"

namespace playerTimer {

Timer* Timer::instance() {
    // Never destroyed: a player stopped by a static destructor at exit still finds it.
    static Timer* timer = new Timer();
    return timer;
}

bool Timer::start(Callback callback, int seconds) {
    DMR_DEBUG("Timer::start in...\n");
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_stopRequested) {
        DMR_DEBUG("Timer::start out...\n");
        return false;
    }
    if (m_running) {
        DMR_DEBUG("Timer::start out...\n");
        return true;
    }
    m_period = seconds;
    m_callback = callback;
    m_running = true;
    m_stopRequested = false;
    m_thread = std::thread(&Timer::timerThread, this);
    DMR_DEBUG("Timer::start out...\n");
    return true;
}

void Timer::timerThread() {
    DMR_DEBUG("Timer::timerThread in...\n");
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopRequested) {
        auto due = std::chrono::system_clock::now() + std::chrono::seconds(m_period);
        m_cond.wait_until(lock, due, [this] { return m_stopRequested; });
        if (m_stopRequested) {
            break;
        }
        Callback callback = m_callback;
        // The callback queries the pipeline: never under the timer's lock.
        lock.unlock();
        if (callback != nullptr) {
            callback();
        }
        lock.lock();
    }
    m_running = false;
    if (m_selfStopped) {
        // Stopped from its own callback: nobody joins this thread, so it lets itself go.
        m_selfStopped = false;
        m_stopRequested = false;
        if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
        }
    }
    m_cond.notify_all();
    DMR_DEBUG("Timer::timerThread out...\n");
}

bool Timer::stop() {
    DMR_DEBUG("Timer::stop in...\n");
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_running || m_stopRequested) {
        // A second stop waits for the one in progress, so both return with the timer idle.
        m_cond.wait(lock, [this] { return !m_running && !m_stopRequested; });
        DMR_DEBUG("Timer::stop out...\n");
        return true;
    }
    m_stopRequested = true;
    if (m_thread.get_id() == std::this_thread::get_id()) {
        // From the callback: waiting here would wait for ever on this very thread.
        // The loop ends when the callback returns.
        m_selfStopped = true;
        DMR_DEBUG("Timer::stop out...\n");
        return true;
    }
    m_cond.notify_all();
    m_cond.wait(lock, [this] { return !m_running; });
    std::thread thread = std::move(m_thread);
    lock.unlock();
    if (thread.joinable()) {
        thread.join();
    }
    lock.lock();
    m_stopRequested = false;
    m_cond.notify_all();
    DMR_DEBUG("Timer::stop out...\n");
    return true;
}

bool Timer::isRunning() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_running;
}

}  // namespace playerTimer
