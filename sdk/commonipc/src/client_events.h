#pragma once
// The client's event thread: events and link-loss notices are queued by the
// link reader and delivered here, in order, so a listener may call back into
// the client (even sendCmd) without stalling the link.
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CommonIPCClient.h"

namespace pemora {
namespace ipc {
namespace detail {

class ClientEvents {
public:
    ClientEvents() = default;
    ~ClientEvents();
    ClientEvents(const ClientEvents&) = delete;
    ClientEvents& operator=(const ClientEvents&) = delete;

    void setOwner(std::weak_ptr<CommonIPCClient> owner, std::shared_ptr<CommonIPCEvtListener> listener);
    bool addFunc(int type, CommonIPCClient::EventFunc fn);
    bool addHandler(int type, CommonIPCClient::EventHandlerFunc fn);

    void pushEvent(int type, int id, Json::Value data);
    void pushLinkDied();

    // Ends delivery; queued items are dropped. Safe to call from a listener.
    void stop();

private:
    struct Item {
        bool linkDied = false;
        int type = 0;
        int id = 0;
        Json::Value data;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::deque<Item> queue;
        bool stop = false;
        std::map<int, std::vector<CommonIPCClient::EventFunc>> funcs;
        std::map<int, std::vector<CommonIPCClient::EventHandlerFunc>> handlers;
        std::weak_ptr<CommonIPCClient> owner;
        std::shared_ptr<CommonIPCEvtListener> listener;
    };
    static void loop(std::shared_ptr<State> state);
    void push(Item item);

    // Shared with the thread: the client may be destroyed by its own listener.
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::mutex m_threadMutex;
    std::thread m_thread;
};

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
