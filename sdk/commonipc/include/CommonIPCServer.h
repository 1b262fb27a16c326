#pragma once
// The one JSON method-call service a program publishes.
#include <string>

#include <json/json.h>

#include "CallbackMethod.h"
#include "IpcService.h"

namespace pemora {
namespace ipc {

class CommonIPCServer {
public:
    static CommonIPCServer& getInstance();

    // Names the service; call once, before addMethod. False when the name is
    // unusable or another process serves it already.
    bool instantiate(std::string name);
    // Takes ownership of `method`.
    bool addMethod(CallbackMethod* method);
    // Sends the event to every linked client; callable from any thread.
    void eventCallback(int type, int id, Json::Value& data);
    void eventCallback(int type, int id, const Json::Value& data);
    // block: serve on this thread for the life of the process. Otherwise serve
    // on the library's threads and return at once. False when the service
    // cannot listen.
    bool startLoop(bool block);

    IpcService& service() { return m_service; }

private:
    CommonIPCServer() = default;
    IpcService m_service;
};

}  // namespace ipc
}  // namespace pemora
