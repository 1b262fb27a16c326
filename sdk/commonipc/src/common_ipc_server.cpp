#include "CommonIPCServer.h"

#include "ipc_log.h"

namespace pemora {
namespace ipc {

CommonIPCServer& CommonIPCServer::getInstance() {
    static CommonIPCServer* server = new CommonIPCServer();  // lives until exit; handlers may run late
    return *server;
}

bool CommonIPCServer::instantiate(std::string name) {
    return m_service.setName(name);
}

bool CommonIPCServer::addMethod(CallbackMethod* method) {
    return m_service.addMethod(method);
}

void CommonIPCServer::eventCallback(int type, int id, Json::Value& data) {
    m_service.raiseEvent(type, id, data);
}

void CommonIPCServer::eventCallback(int type, int id, const Json::Value& data) {
    m_service.raiseEvent(type, id, data);
}

bool CommonIPCServer::startLoop(bool block) {
    if (!block) {
        return m_service.start();
    }
    if (!m_service.run()) {
        return false;
    }
    IPC_LOGE("%s: serving loop ended\n", m_service.name().c_str());
    return false;
}

}  // namespace ipc
}  // namespace pemora
