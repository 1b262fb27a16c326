#pragma once
// A named service of methods and events on a Unix socket in the private runtime
// directory. CommonIPCServer wraps one; test peers may run several in a process.
#include <cstddef>
#include <memory>
#include <string>

#include <json/json.h>

#include "CallbackMethod.h"

namespace pemora {
namespace ipc {

class IpcService {
public:
    IpcService();
    ~IpcService();  // stops serving and removes the socket
    IpcService(const IpcService&) = delete;
    IpcService& operator=(const IpcService&) = delete;

    // Claims the name (a lock beside the socket); false when it is bad or taken.
    bool setName(const std::string& name);
    const std::string& name() const;

    // Takes ownership; a second method of the same name is refused and deleted.
    bool addMethod(CallbackMethod* method);

    // Binds and listens, then serves on the library's threads.
    bool start();
    // Serves accepted connections on the calling thread until stop().
    bool run();
    // Closes every connection and the socket; waits for the library's threads.
    void stop();

    void raiseEvent(int type, int id, const Json::Value& data);

    // Test aid: close the next `count` connections right after accepting them.
    void refuseConnections(int count);
    // Number of clients that finished the handshake and are still linked.
    size_t clientCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ipc
}  // namespace pemora
