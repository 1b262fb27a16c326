#pragma once
// Waiting helpers shared by tests: collect values from any thread and wait
// for them, with one failure time-out. The time-out is only the failure path;
// no test passes by waiting.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace vyrtest {

// Time-out of every wait below when the caller gives none.
constexpr int kWaitMs = 10000;

// Monotonic milliseconds.
long long nowMs();

// Values handed in from any thread (callbacks, listeners), waited for in order.
template <typename T>
class Recorder {
public:
    void add(T value) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values.push_back(std::move(value));
        }
        m_cond.notify_all();
    }
    // Waits until at least n values arrived; false on time-out.
    bool waitCount(std::size_t n, int timeoutMs = kWaitMs) {
        return waitUntil([n](const std::vector<T>& v) { return v.size() >= n; }, timeoutMs);
    }
    // Waits until pred(values) holds; false on time-out.
    bool waitUntil(const std::function<bool(const std::vector<T>&)>& pred, int timeoutMs = kWaitMs) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pred(m_values); });
    }
    // Waits until a value satisfying pred arrived; false on time-out.
    bool waitFor(const std::function<bool(const T&)>& pred, int timeoutMs = kWaitMs) {
        return waitUntil(
            [&](const std::vector<T>& v) {
                for (const T& x : v)
                    if (pred(x)) return true;
                return false;
            },
            timeoutMs);
    }
    std::vector<T> values() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values;
    }
    std::size_t size() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values.size();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::vector<T> m_values;
};

// A one-way door: open() once from any thread, wait() until it is open.
class Gate {
public:
    void open() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_cond.notify_all();
    }
    bool isOpen() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_open;
    }
    bool wait(int timeoutMs = kWaitMs) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_open; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_open = false;
};

}  // namespace vyrtest
