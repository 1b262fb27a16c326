#include "client_events.h"

#include <algorithm>

namespace pemora {
namespace ipc {
namespace detail {

ClientEvents::~ClientEvents() {
    stop();
}

void ClientEvents::setOwner(std::weak_ptr<CommonIPCClient> owner,
                            std::shared_ptr<CommonIPCEvtListener> listener) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->owner = std::move(owner);
    m_state->listener = std::move(listener);
}

bool ClientEvents::addFunc(int type, CommonIPCClient::EventFunc fn) {
    if (fn == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto& list = m_state->funcs[type];
    if (std::find(list.begin(), list.end(), fn) == list.end()) {
        list.push_back(fn);
    }
    return true;
}

bool ClientEvents::addHandler(int type, CommonIPCClient::EventHandlerFunc fn) {
    if (!fn) {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->handlers[type].push_back(std::move(fn));
    return true;
}

void ClientEvents::pushEvent(int type, int id, Json::Value data) {
    Item item;
    item.type = type;
    item.id = id;
    item.data = std::move(data);
    push(std::move(item));
}

void ClientEvents::pushLinkDied() {
    Item item;
    item.linkDied = true;
    push(std::move(item));
}

void ClientEvents::push(Item item) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_state->stop) {
            return;
        }
        m_state->queue.push_back(std::move(item));
    }
    m_state->cv.notify_all();
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_thread.joinable()) {
        m_thread = std::thread(&ClientEvents::loop, m_state);
    }
}

void ClientEvents::loop(std::shared_ptr<State> state) {
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;) {
        state->cv.wait(lock, [&] { return state->stop || !state->queue.empty(); });
        if (state->stop) {
            return;
        }
        Item item = std::move(state->queue.front());
        state->queue.pop_front();
        if (item.linkDied) {
            std::shared_ptr<CommonIPCEvtListener> listener = state->listener;
            std::shared_ptr<CommonIPCClient> owner = state->owner.lock();
            lock.unlock();
            if (listener) {
                listener->onLinkDied(owner);
            }
            listener.reset();
            owner.reset();  // may destroy the client, which stops this loop
        } else {
            std::vector<CommonIPCClient::EventFunc> funcs = state->funcs[item.type];
            std::vector<CommonIPCClient::EventHandlerFunc> handlers = state->handlers[item.type];
            lock.unlock();
            for (auto fn : funcs) {
                fn(item.id, item.data);
            }
            for (auto& fn : handlers) {
                fn(item.id, item.data);
            }
        }
        lock.lock();
    }
}

void ClientEvents::stop() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
        m_state->queue.clear();
    }
    m_state->cv.notify_all();
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id()) {
            m_thread.detach();
        } else {
            m_thread.join();
        }
    }
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
