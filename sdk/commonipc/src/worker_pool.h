#pragma once
// Threads that run method handlers. Handlers may block, so the pool grows when
// every worker is busy, up to a cap; past the cap calls wait in order.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pemora {
namespace ipc {
namespace detail {

class WorkerPool {
public:
    explicit WorkerPool(size_t maxThreads = 64);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False after stop().
    bool post(std::function<void()> job);
    // Drops waiting jobs and joins the workers (running jobs finish first).
    void stop();

private:
    void loop();

    const size_t m_max;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
