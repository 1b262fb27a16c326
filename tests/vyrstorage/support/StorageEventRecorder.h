#pragma once
// Collects the storage events this process receives from the event manager
// and lets a test wait for them, with a generous timeout as the failure path.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "StorageEventCodes.h"
#include "vyremclient.h"
#include "vyrtest/wait.h"

struct StorageEvent {
    unsigned int code;
    std::string data;
};

class StorageEventRecorder {
public:
    // A mount pass runs real tools: longer than the shared default.
    static constexpr int kWaitMs = 60000;

    StorageEventRecorder() {
        {
            std::lock_guard<std::mutex> lk(InstanceLock());
            Instance() = this;
        }
        ok = EMAL_AddListener(STORAGE_EVENT_CLASS, &StorageEventRecorder::OnEvent) == 0;
    }
    ~StorageEventRecorder() {
        EMAL_RemoveListener(STORAGE_EVENT_CLASS);
        std::lock_guard<std::mutex> lk(InstanceLock());
        Instance() = nullptr;
    }

    // Waits until `count` events of `code` arrived.
    bool WaitFor(unsigned int code, size_t count = 1, int timeoutMs = kWaitMs) {
        return m_events.waitUntil(
            [&](const std::vector<StorageEvent>& events) { return CountOf(events, code) >= count; },
            timeoutMs);
    }
    std::vector<StorageEvent> Events() { return m_events.values(); }
    std::vector<unsigned int> Codes() {
        std::vector<unsigned int> codes;
        for (const StorageEvent& e : m_events.values()) {
            codes.push_back(e.code);
        }
        return codes;
    }
    std::vector<StorageEvent> Of(unsigned int code) {
        std::vector<StorageEvent> out;
        for (const StorageEvent& e : m_events.values()) {
            if (e.code == code) {
                out.push_back(e);
            }
        }
        return out;
    }
    void Clear() { m_events.clear(); }

    bool ok = false;

private:
    static StorageEventRecorder*& Instance() {
        static StorageEventRecorder* s = nullptr;
        return s;
    }
    static std::mutex& InstanceLock() {
        static std::mutex lock;
        return lock;
    }
    static void OnEvent(unsigned int code, void* data, unsigned int len, void*) {
        std::lock_guard<std::mutex> lk(InstanceLock());
        if (StorageEventRecorder* self = Instance()) {
            self->m_events.add(
                {code, std::string(static_cast<const char*>(data), data != nullptr ? len : 0)});
        }
    }
    static size_t CountOf(const std::vector<StorageEvent>& events, unsigned int code) {
        size_t n = 0;
        for (const StorageEvent& e : events) {
            n += e.code == code ? 1 : 0;
        }
        return n;
    }

    vyrtest::Recorder<StorageEvent> m_events;
};
