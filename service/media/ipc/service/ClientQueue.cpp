#include "ClientQueue.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <pthread.h>

#include "media_ipc_log.h"

namespace media {
namespace ipc {

namespace {
// Named so that a look at the process tells deliveries from other threads.
const char* const kThreadName = "mediaevents";

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

ClientQueue::ClientQueue(int pid, size_t maxEvents)
    : m_pid(pid), m_maxEvents(maxEvents), m_state(std::make_shared<State>()) {}

ClientQueue::~ClientQueue() {
    bool busy;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->closed = true;
        m_state->callback = nullptr;
        m_state->events.clear();
        busy = m_state->busySinceMs != 0;
    }
    m_state->wake.notify_all();
    if (!m_thread.joinable()) {
        return;
    }
    if (busy) {
        // Inside a call the client never answers: the thread owns its state
        // and ends when that call returns (at the latest when the client dies).
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

bool ClientQueue::attach(const android::sp<ICallback>& cb) {
    bool start;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->callback = cb;
        m_state->events.clear();
        m_state->attachedAtMs = nowMs();
        start = !m_state->running;
        m_state->running = true;
    }
    if (!start) {
        // The thread is still there (waiting, or in a call): it serves cb next.
        m_state->wake.notify_all();
        return true;
    }
    if (m_thread.joinable()) {
        m_thread.join();  // ended already: it said so as its last step
    }
    try {
        m_thread = std::thread(&ClientQueue::run, m_state, m_pid);
    } catch (const std::system_error& e) {
        VYRMEDIA_LOG("Error", "no delivery thread: %s\n", e.what());
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->callback = nullptr;
        m_state->running = false;
        return false;
    }
    return true;
}

bool ClientQueue::detach() {
    bool busy;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->callback = nullptr;
        m_state->events.clear();
        busy = m_state->busySinceMs != 0;
    }
    m_state->wake.notify_all();
    return busy;
}

bool ClientQueue::attached() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->callback != nullptr;
}

bool ClientQueue::busy() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->busySinceMs != 0;
}

android::sp<ICallback> ClientQueue::callback() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->callback;
}

bool ClientQueue::push(media::CallbackEvtType type, int id, const std::string& json) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->callback == nullptr || m_state->events.size() >= m_maxEvents) {
            return false;
        }
        m_state->events.push_back({type, id, json});
    }
    m_state->wake.notify_one();
    return true;
}

bool ClientQueue::stalled(int64_t boundMs) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->callback == nullptr || m_state->busySinceMs == 0) {
        return false;
    }
    return nowMs() - std::max(m_state->busySinceMs, m_state->attachedAtMs) > boundMs;
}

void ClientQueue::run(std::shared_ptr<State> state, int pid) {
    pthread_setname_np(pthread_self(), kThreadName);
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->wake.wait(
            lock, [&] { return state->closed || state->callback == nullptr || !state->events.empty(); });
        if (state->closed || state->callback == nullptr) {
            VYRMEDIA_LOG("Info", "delivery thread of client %d ends\n", pid);
            state->running = false;
            return;
        }
        Event e = std::move(state->events.front());
        state->events.pop_front();
        android::sp<ICallback> callback = state->callback;
        state->busySinceMs = nowMs();
        lock.unlock();
        callback->eventCallback(e.type, e.id, e.json);
        callback = nullptr;
        lock.lock();
        state->busySinceMs = 0;
    }
}

}  // namespace ipc
}  // namespace media
