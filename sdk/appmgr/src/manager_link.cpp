#include "manager_link.h"

#include "AppMgrNames.h"

namespace appmgr {

bool ManagerLink::send(const std::shared_ptr<pemora::ipc::CommonIPCClient>& client, const char* method,
                       const Json::Value& param, Json::Value* reply) {
    Json::Value req(Json::objectValue);
    req["method"] = method;
    req["param"] = param;
    Json::Value ignored;
    return client->sendCmd(req, reply != nullptr ? *reply : ignored);
}

bool ManagerLink::registerAs(const std::string& name, OnEvent onEvent) {
    // The old client goes after the lock: its end waits for its event thread,
    // which may be inside a callback that calls back into this link.
    std::shared_ptr<pemora::ipc::CommonIPCClient> old;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_name = name;
    m_onEvent = std::make_shared<OnEvent>(std::move(onEvent));
    old = std::move(m_client);  // a new client: earlier listeners stay with the old one
    return linkLocked();
}

bool ManagerLink::linkLocked() {
    if (m_name.empty()) {
        return false;
    }
    if (!m_client) {
        m_client = std::make_shared<pemora::ipc::CommonIPCClient>();
        std::string me = m_name;
        std::weak_ptr<OnEvent> cb = m_onEvent;
        for (int type : {kEvtAsyncCmd, kEvtSyncCmd}) {
            m_client->addEventHandler(type, [me, cb, type](int, const Json::Value& data) {
                auto fn = cb.lock();
                if (fn && *fn && data.isObject() && data["target"].isString() &&
                    data["target"].asString() == me) {
                    (*fn)(type, data);
                }
            });
        }
        if (!m_client->init(m_service)) {
            return false;
        }
    } else if (m_client->isLinked()) {
        return true;
    } else if (!m_client->relink()) {
        return false;
    }
    Json::Value p(Json::objectValue);
    p["name"] = m_name;
    return send(m_client, "register", p, nullptr);
}

bool ManagerLink::call(const char* method, const Json::Value& param, Json::Value* reply) {
    std::shared_ptr<pemora::ipc::CommonIPCClient> client;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!linkLocked()) {
            return false;
        }
        client = m_client;
    }
    return send(client, method, param, reply);
}

bool ManagerLink::registered() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_name.empty() && m_client && m_client->isLinked();
}

std::string ManagerLink::name() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

void ManagerLink::unregister() {
    std::shared_ptr<pemora::ipc::CommonIPCClient> client;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        client = std::move(m_client);
        name = m_name;
        m_name.clear();
        m_onEvent.reset();
    }
    if (client && client->isLinked()) {
        Json::Value p(Json::objectValue);
        p["name"] = name;
        send(client, "unregister", p, nullptr);
    }
}

}  // namespace appmgr
