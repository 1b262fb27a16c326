#pragma once
// The events of one client on their own thread, so that a client that does
// not answer its callback holds up nobody else. Bounded: past its size, or
// with one delivery running longer than the bound, the client counts as gone.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ICallback.h"

namespace media {
namespace ipc {

class ClientQueue {
public:
    ClientQueue(const android::sp<ICallback>& callback, size_t maxEvents);
    // Ends the thread; one stuck in a delivery is left to end by itself.
    ~ClientQueue();
    ClientQueue(const ClientQueue&) = delete;
    ClientQueue& operator=(const ClientQueue&) = delete;

    // Never waits for the client; false when the queue is full.
    bool push(media::CallbackEvtType type, int id, const std::string& json);
    // True when the delivery running now began more than `boundMs` ago.
    bool stalled(int64_t boundMs) const;
    const android::sp<ICallback>& callback() const { return m_callback; }

private:
    struct Event {
        media::CallbackEvtType type;
        int id;
        std::string json;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Event> events;
        bool closed = false;
        int64_t busySinceMs = 0;  // 0: no delivery running
    };
    static void run(std::shared_ptr<State> state, android::sp<ICallback> callback);

    android::sp<ICallback> m_callback;
    size_t m_maxEvents;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace ipc
}  // namespace media
