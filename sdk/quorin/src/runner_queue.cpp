#include "runner_queue.h"

#include <algorithm>
#include <exception>

#include "EventHandler.h"
#include "vyrhost/console_log.h"

namespace OHOS {
namespace AppExecFwk {

RunnerQueue::~RunnerQueue() {
    stop();
    if (m_thread.joinable()) {
        // The last reference may go away inside one of our own tasks.
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
        } else {
            m_thread.join();
        }
    }
}

void RunnerQueue::startThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = true;
    auto self = shared_from_this();
    m_thread = std::thread([self] { self->loop(); });
}

void RunnerQueue::runHere() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped || m_running) {
            return;
        }
        m_running = true;
    }
    loop();
}

void RunnerQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_running = false;
        m_delayed.clear();
        for (auto& q : m_ready) {
            q.clear();
        }
    }
    m_cv.notify_all();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
    }
}

bool RunnerQueue::running() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool RunnerQueue::post(EventHandler* handler, InnerEvent::Pointer event, int64_t delayMs, Priority priority) {
    if (!event) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped) {
        return false;
    }
    auto due = Clock::now() + std::chrono::milliseconds(std::max<int64_t>(0, delayMs));
    m_delayed.emplace(std::make_pair(due, m_seq++), Item{handler, std::move(event), priority});
    m_cv.notify_all();
    return true;
}

void RunnerQueue::remove(EventHandler* handler, const Match& match) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_delayed.begin(); it != m_delayed.end();) {
        if (it->second.handler == handler && match(*it->second.event)) {
            it = m_delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& q : m_ready) {
        q.erase(std::remove_if(q.begin(), q.end(),
                               [&](const Item& i) { return i.handler == handler && match(*i.event); }),
                q.end());
    }
}

void RunnerQueue::forget(EventHandler* handler) {
    remove(handler, [](const InnerEvent&) { return true; });
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_loopThread != std::this_thread::get_id()) {
        m_idleCv.wait(lock, [&] { return m_current != handler; });
    }
}

void RunnerQueue::hold(bool held) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_cv.notify_all();
}

size_t RunnerQueue::step() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopped || !m_running || m_loopThread == std::this_thread::get_id()) {
        return 0;
    }
    m_stepping = true;
    m_stepRan = 0;
    m_cv.notify_all();
    m_idleCv.wait(lock, [&] { return !m_stepping || m_stopped; });
    m_stepping = false;
    return m_stepRan;
}

void RunnerQueue::promoteDue(Clock::time_point now) {
    // In due order, so equal priorities keep their posting order.
    while (!m_delayed.empty() && m_delayed.begin()->first.first <= now) {
        Item item = std::move(m_delayed.begin()->second);
        m_delayed.erase(m_delayed.begin());
        m_ready[std::min<int>(static_cast<int>(item.priority), kLevels - 1)].push_back(std::move(item));
    }
}

void RunnerQueue::loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_loopThread = std::this_thread::get_id();
    while (!m_stopped) {
        if (m_held && !m_stepping) {
            m_cv.wait(lock);
            continue;
        }
        promoteDue(Clock::now());
        std::deque<Item>* q = nullptr;
        for (auto& level : m_ready) {
            if (!level.empty()) {
                q = &level;
                break;
            }
        }
        if (q == nullptr) {
            if (m_stepping && !m_delayed.empty()) {
                // Time jumps to the next due item.
                promoteDue(m_delayed.begin()->first.first);
                continue;
            }
            if (m_stepping) {
                m_stepping = false;
                m_idleCv.notify_all();
                continue;
            }
            if (m_delayed.empty()) {
                m_cv.wait(lock);
            } else {
                m_cv.wait_until(lock, m_delayed.begin()->first.first);
            }
            continue;
        }
        Item item = std::move(q->front());
        q->pop_front();
        m_current = item.handler;
        lock.unlock();
        try {
            item.handler->DistributeEvent(item.event);
        } catch (const std::exception& e) {
            vyrhost::consoleLog(stderr, "EventRunner", "Error", nullptr, __func__, __LINE__,
                                "%s: task or event threw: %s\n", m_name.c_str(), e.what());
        }
        item.event.reset();  // the task's captures go before the handler may
        lock.lock();
        m_current = nullptr;
        if (m_stepping) {
            ++m_stepRan;
        }
        m_idleCv.notify_all();
    }
    m_loopThread = std::thread::id();
    m_running = false;
    m_idleCv.notify_all();
}

}  // namespace AppExecFwk
}  // namespace OHOS
