#pragma once
// Client of a named JSON method-call service in another process. Create it with
// std::make_shared: link-loss notices hand the listener a shared pointer to it.
#include <functional>
#include <memory>
#include <string>

#include <json/json.h>

#include "CommonIPCEvtListener.h"

namespace pemora {
namespace ipc {

class CommonIPCClient : public std::enable_shared_from_this<CommonIPCClient> {
public:
    using EventFunc = void (*)(int id, const Json::Value& data);
    using EventHandlerFunc = std::function<void(int id, const Json::Value& data)>;

    CommonIPCClient();
    ~CommonIPCClient();
    CommonIPCClient(const CommonIPCClient&) = delete;
    CommonIPCClient& operator=(const CommonIPCClient&) = delete;

    // Links to `service`; true when linked. A later init links anew (to the new name).
    bool init(const std::string& service, std::shared_ptr<CommonIPCEvtListener> listener);
    bool init(const std::string& service);

    bool isLinked();
    // True when linked (again); a live link is kept as it is.
    bool relink();

    // Synchronous call. True: the service answered and its handler said true;
    // `reply` holds the handler's result. A handler's false answer also fills
    // `reply` and returns false. A lost link, a refused request or a failing
    // handler return false and leave `reply` as it was.
    bool sendCmd(const Json::Value& request, Json::Value& reply);

    // `fn` is called with (id, data) for each event of `type`, on the client's
    // event thread, one event at a time in arrival order. Listeners survive relink.
    bool addEventListener(int type, EventFunc fn);
    // Same, for wrappers that need state with the function.
    bool addEventHandler(int type, EventHandlerFunc fn);

    const std::string& serviceName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ipc
}  // namespace pemora
