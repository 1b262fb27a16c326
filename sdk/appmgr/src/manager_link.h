#pragma once
// A client's link to one manager service: registers under the client's name,
// re-registers after a relink, and passes on the events addressed to it.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <json/json.h>

#include "CommonIPCClient.h"

namespace appmgr {

class ManagerLink {
public:
    using OnEvent = std::function<void(int type, const Json::Value& data)>;

    explicit ManagerLink(const char* service) : m_service(service) {}

    // Keeps name and callback; true when the manager took the registration.
    bool registerAs(const std::string& name, OnEvent onEvent);
    // Calls a method, linking and registering first when needed.
    bool call(const char* method, const Json::Value& param, Json::Value* reply = nullptr);
    bool registered();
    std::string name();
    void unregister();

private:
    bool linkLocked();
    bool send(const std::shared_ptr<pemora::ipc::CommonIPCClient>& client, const char* method,
              const Json::Value& param, Json::Value* reply);

    const char* const m_service;
    std::mutex m_mutex;
    std::string m_name;
    std::shared_ptr<pemora::ipc::CommonIPCClient> m_client;
    std::shared_ptr<OnEvent> m_onEvent;
};

}  // namespace appmgr
