#pragma once
// One-shot time-out timers. A started timer posts a message with its signal
// to a queue when its time has run out; the time-out server thread does the
// posting. Every start begins a new run, and TimerIsValid() tells a message
// of the current run from a late one of an earlier run or of a stopped timer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "KadroMsg.h"

class TimeOutTimer {
public:
    TimeOutTimer() = default;
    ~TimeOutTimer();
    TimeOutTimer(const TimeOutTimer&) = delete;
    TimeOutTimer& operator=(const TimeOutTimer&) = delete;

    // Starts (or restarts) the timer; 0, or -1 for a bad queue handle.
    int StartTimer(unsigned int milliseconds, int signalId, int queueHandle, unsigned long param);
    void StopTimer();
    bool IsRunning() const { return m_running.load(); }
    bool TimerIsValid(const CKadroMsg* msg) const;

private:
    std::atomic<uint64_t> m_run{0};
    std::atomic<bool> m_running{false};
};

class TimeOutServer {
public:
    static TimeOutServer& instance();
    ~TimeOutServer();

    // Starts the posting thread; 0, or -1 when it runs already.
    int StartThread(const char* name, int priority, int stackSize);

    void Schedule(const TimeOutTimer* timer, uint64_t run, unsigned int ms, int signalId, int queue);
    void Cancel(const TimeOutTimer* timer);

    // Test hooks, so that long time-outs are tested without waiting: the
    // milliseconds `timer` was started with while it is pending (0 when not),
    // and posting its message now as if its time had run out (false when not pending).
    unsigned int PendingMs(const TimeOutTimer* timer);
    bool FireNow(const TimeOutTimer* timer);

private:
    TimeOutServer() = default;
    void Run();

    struct Entry {
        const TimeOutTimer* timer;
        uint64_t run;
        int signalId;
        int queue;
        unsigned int ms;
    };
    static void Post(const Entry& e);
    std::mutex m_lock;
    std::condition_variable m_cond;
    std::multimap<std::chrono::steady_clock::time_point, Entry> m_entries;
    std::thread m_thread;
    bool m_stop = false;
};
