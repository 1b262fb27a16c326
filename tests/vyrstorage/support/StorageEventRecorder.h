#pragma once
// Collects the storage events this process receives from the event manager
// and lets a test wait for one, with a generous timeout as the failure path.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "vyremclient.h"

struct StorageEvent {
    unsigned int code;
    std::string data;
};

class StorageEventRecorder {
public:
    StorageEventRecorder() {
        Instance() = this;
        ok = EMAL_AddListener(0x170000, &StorageEventRecorder::OnEvent) == 0;
    }
    ~StorageEventRecorder() {
        EMAL_RemoveListener(0x170000);
        std::lock_guard<std::mutex> lk(m_lock);
        Instance() = nullptr;
    }

    // Waits until `count` events of `code` arrived; the events so far.
    bool WaitFor(unsigned int code, size_t count = 1, int timeoutMs = 60000) {
        std::unique_lock<std::mutex> lk(m_lock);
        return m_cond.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                               [&] { return CountLocked(code) >= count; });
    }
    std::vector<StorageEvent> Events() {
        std::lock_guard<std::mutex> lk(m_lock);
        return m_events;
    }
    std::vector<unsigned int> Codes() {
        std::lock_guard<std::mutex> lk(m_lock);
        std::vector<unsigned int> codes;
        for (const StorageEvent& e : m_events) {
            codes.push_back(e.code);
        }
        return codes;
    }
    std::vector<StorageEvent> Of(unsigned int code) {
        std::lock_guard<std::mutex> lk(m_lock);
        std::vector<StorageEvent> out;
        for (const StorageEvent& e : m_events) {
            if (e.code == code) {
                out.push_back(e);
            }
        }
        return out;
    }
    void Clear() {
        std::lock_guard<std::mutex> lk(m_lock);
        m_events.clear();
    }

    bool ok = false;

private:
    static StorageEventRecorder*& Instance() {
        static StorageEventRecorder* s = nullptr;
        return s;
    }
    static void OnEvent(unsigned int code, void* data, unsigned int len, void*) {
        StorageEventRecorder* self = Instance();
        if (self == nullptr) {
            return;
        }
        std::lock_guard<std::mutex> lk(self->m_lock);
        self->m_events.push_back(
            {code, std::string(static_cast<const char*>(data), data != nullptr ? len : 0)});
        self->m_cond.notify_all();
    }
    size_t CountLocked(unsigned int code) {
        size_t n = 0;
        for (const StorageEvent& e : m_events) {
            n += e.code == code ? 1 : 0;
        }
        return n;
    }

    std::mutex m_lock;
    std::condition_variable m_cond;
    std::vector<StorageEvent> m_events;
};
