#include "ClientQueue.h"

#include <chrono>

namespace media {
namespace ipc {

namespace {
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

ClientQueue::ClientQueue(const android::sp<ICallback>& callback, size_t maxEvents)
    : m_callback(callback), m_maxEvents(maxEvents), m_state(std::make_shared<State>()) {
    m_thread = std::thread(&ClientQueue::run, m_state, m_callback);
}

ClientQueue::~ClientQueue() {
    bool busy;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->closed = true;
        m_state->events.clear();
        busy = m_state->busySinceMs != 0;
    }
    m_state->wake.notify_all();
    if (busy) {
        // Inside a call the client never answers: the thread owns its state
        // and ends when that call returns (at the latest when the client dies).
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

bool ClientQueue::push(media::CallbackEvtType type, int id, const std::string& json) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->events.size() >= m_maxEvents) {
            return false;
        }
        m_state->events.push_back({type, id, json});
    }
    m_state->wake.notify_one();
    return true;
}

bool ClientQueue::stalled(int64_t boundMs) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->busySinceMs != 0 && nowMs() - m_state->busySinceMs > boundMs;
}

void ClientQueue::run(std::shared_ptr<State> state, android::sp<ICallback> callback) {
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->closed || !state->events.empty(); });
        if (state->closed) {
            return;
        }
        Event e = std::move(state->events.front());
        state->events.pop_front();
        state->busySinceMs = nowMs();
        lock.unlock();
        callback->eventCallback(e.type, e.id, e.json);
        lock.lock();
        state->busySinceMs = 0;
    }
}

}  // namespace ipc
}  // namespace media
