#pragma once
// The events of one client process on their own thread, so that a client that
// does not answer its callback holds up nobody else. Bounded: past its size, or
// with one delivery running longer than the bound, the client counts as gone.
// One thread per process, whatever it does: a process that connects again
// while the thread is still inside a call to its earlier callback is served by
// that same thread once the call returns.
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
    // pid: the client process, for the log.
    ClientQueue(int pid, size_t maxEvents);
    // Ends the thread; one stuck in a delivery is left to end by itself.
    ~ClientQueue();
    ClientQueue(const ClientQueue&) = delete;
    ClientQueue& operator=(const ClientQueue&) = delete;

    // Makes cb the receiver of the events pushed from now on; false when no
    // thread could be started for it.
    bool attach(const android::sp<ICallback>& cb);
    // Forgets the receiver and its waiting events. True when the thread is
    // still inside a call to it (it ends, or serves the next attach, once
    // that call returns).
    bool detach();
    bool attached() const;
    // Inside a call to a receiver, attached or not.
    bool busy() const;

    // Never waits for the client; false when the queue is full or nobody is attached.
    bool push(media::CallbackEvtType type, int id, const std::string& json);
    // True when the attached receiver has waited more than `boundMs` for the
    // delivery running now (counted from its attach when that call is an
    // earlier receiver's).
    bool stalled(int64_t boundMs) const;
    android::sp<ICallback> callback() const;

private:
    struct Event {
        media::CallbackEvtType type;
        int id;
        std::string json;
    };
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        std::deque<Event> events;
        android::sp<ICallback> callback;  // null: detached
        bool closed = false;              // the queue is going away
        bool running = false;             // the thread has not ended
        int64_t busySinceMs = 0;          // 0: no delivery running
        int64_t attachedAtMs = 0;
    };
    static void run(std::shared_ptr<State> state, int pid);

    int m_pid;
    size_t m_maxEvents;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

}  // namespace ipc
}  // namespace media
