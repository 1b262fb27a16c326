#pragma once
// The queue behind an event runner: items wait in time order until due, then
// in one FIFO per priority; the loop takes the most urgent due item.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "EventQueue.h"
#include "InnerEvent.h"

namespace OHOS {
namespace AppExecFwk {

class EventHandler;

class RunnerQueue : public std::enable_shared_from_this<RunnerQueue> {
public:
    using Priority = EventQueue::Priority;
    using Match = std::function<bool(const InnerEvent&)>;

    explicit RunnerQueue(std::string name) : m_name(std::move(name)) {}
    ~RunnerQueue();

    // The thread keeps the queue alive, so a task may drop the last runner reference.
    void startThread();
    bool hasOwnThread() const { return m_thread.joinable(); }
    // Works the queue on the calling thread until stop().
    void runHere();
    void stop();
    bool running();

    bool post(EventHandler* handler, InnerEvent::Pointer event, int64_t delayMs, Priority priority);
    // Drops queued items of `handler` that `match` accepts.
    void remove(EventHandler* handler, const Match& match);
    // Drops all of `handler`'s items and waits while one of them runs (unless
    // called from the runner's own thread).
    void forget(EventHandler* handler);

    // Test hook: while held nothing starts and delays do not run out; step()
    // runs everything queued as if time jumped from one due item to the next,
    // and returns how many ran once the queue is empty.
    void hold(bool held);
    size_t step();

private:
    using Clock = std::chrono::steady_clock;
    struct Item {
        EventHandler* handler;
        InnerEvent::Pointer event;
        Priority priority;
    };
    static constexpr int kLevels = 4;

    void loop();
    void promoteDue(Clock::time_point now);

    const std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_idleCv;
    std::multimap<std::pair<Clock::time_point, uint64_t>, Item> m_delayed;
    std::deque<Item> m_ready[kLevels];
    uint64_t m_seq = 0;
    bool m_running = false;
    bool m_stopped = false;
    bool m_held = false;
    bool m_stepping = false;
    size_t m_stepRan = 0;
    EventHandler* m_current = nullptr;
    std::thread::id m_loopThread;
    std::thread m_thread;
};

}  // namespace AppExecFwk
}  // namespace OHOS
