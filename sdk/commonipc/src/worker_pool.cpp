#include "worker_pool.h"

#include <system_error>

namespace pemora {
namespace ipc {
namespace detail {

WorkerPool::WorkerPool(size_t maxThreads) : m_max(maxThreads == 0 ? 1 : maxThreads) {}

WorkerPool::~WorkerPool() {
    stop();
}

bool WorkerPool::post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) {
        return false;
    }
    m_jobs.push_back(std::move(job));
    if (m_idle < m_jobs.size() && m_threads.size() < m_max) {
        try {
            m_threads.emplace_back([this] { loop(); });
            return true;
        } catch (const std::system_error&) {
            // Out of threads: the ones we have take the job in turn; with none, refuse it.
            if (m_threads.empty()) {
                m_jobs.pop_back();
                return false;
            }
        }
    }
    m_cv.notify_one();
    return true;
}

void WorkerPool::loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_cv.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        if (m_stopping) {
            return;
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
}

void WorkerPool::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        threads.swap(m_threads);
    }
    m_cv.notify_all();
    for (auto& t : threads) {
        if (t.get_id() == std::this_thread::get_id()) {
            t.detach();
        } else {
            t.join();
        }
    }
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
