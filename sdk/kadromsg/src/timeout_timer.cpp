#include "TimeOutTimer.h"

#include <pthread.h>
#include <string>
#include <vector>

TimeOutTimer::~TimeOutTimer() {
    TimeOutServer::instance().Cancel(this);
}

int TimeOutTimer::StartTimer(unsigned int milliseconds, int signalId, int queueHandle, unsigned long) {
    if (queueHandle <= 0) {
        return -1;
    }
    TimeOutServer::instance().Cancel(this);
    uint64_t run = ++m_run;
    m_running = true;
    TimeOutServer::instance().Schedule(this, run, milliseconds, signalId, queueHandle);
    return 0;
}

void TimeOutTimer::StopTimer() {
    m_running = false;
    ++m_run;
    TimeOutServer::instance().Cancel(this);
}

bool TimeOutTimer::TimerIsValid(const CKadroMsg* msg) const {
    return msg != nullptr && msg->GetTimer() == this && msg->GetTimerRun() == m_run.load() &&
           m_running.load();
}

TimeOutServer& TimeOutServer::instance() {
    // Never destroyed: timers of static objects may be destroyed after any
    // function-local static, and still cancel themselves here.
    static TimeOutServer* server = new TimeOutServer();
    return *server;
}

TimeOutServer::~TimeOutServer() {
    {
        std::lock_guard<std::mutex> lk(m_lock);
        m_stop = true;
        m_cond.notify_all();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

int TimeOutServer::StartThread(const char* name, int, int) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_thread.joinable()) {
        return -1;
    }
    std::string threadName = name != nullptr ? std::string(name).substr(0, 15) : std::string();
    m_thread = std::thread([this, threadName] {
        if (!threadName.empty()) {
            pthread_setname_np(pthread_self(), threadName.c_str());
        }
        Run();
    });
    return 0;
}

void TimeOutServer::Schedule(const TimeOutTimer* timer, uint64_t run, unsigned int ms, int signalId,
                             int queue) {
    std::lock_guard<std::mutex> lk(m_lock);
    m_entries.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms),
                      Entry{timer, run, signalId, queue, ms});
    m_cond.notify_all();
}

void TimeOutServer::Cancel(const TimeOutTimer* timer) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        it = it->second.timer == timer ? m_entries.erase(it) : std::next(it);
    }
}

unsigned int TimeOutServer::PendingMs(const TimeOutTimer* timer) {
    std::lock_guard<std::mutex> lk(m_lock);
    for (const auto& kv : m_entries) {
        if (kv.second.timer == timer) {
            return kv.second.ms;
        }
    }
    return 0;
}

bool TimeOutServer::FireNow(const TimeOutTimer* timer) {
    Entry due{};
    {
        std::lock_guard<std::mutex> lk(m_lock);
        auto it = m_entries.begin();
        while (it != m_entries.end() && it->second.timer != timer) {
            ++it;
        }
        if (it == m_entries.end()) {
            return false;
        }
        due = it->second;
        m_entries.erase(it);
    }
    Post(due);
    return true;
}

void TimeOutServer::Post(const Entry& e) {
    CKadroMsg msg(e.signalId);
    msg.SetTimerStamp(e.timer, e.run);
    KadroPostToQueue(e.queue, &msg);
}

void TimeOutServer::Run() {
    std::unique_lock<std::mutex> lk(m_lock);
    while (!m_stop) {
        if (m_entries.empty()) {
            m_cond.wait(lk);
            continue;
        }
        auto deadline = m_entries.begin()->first;
        m_cond.wait_until(lk, deadline);
        if (m_stop) {
            break;
        }
        std::vector<Entry> due;
        auto now = std::chrono::steady_clock::now();
        while (!m_entries.empty() && m_entries.begin()->first <= now) {
            due.push_back(m_entries.begin()->second);
            m_entries.erase(m_entries.begin());
        }
        lk.unlock();
        for (const Entry& e : due) {
            Post(e);
        }
        lk.lock();
    }
}
