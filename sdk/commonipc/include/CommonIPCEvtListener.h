#pragma once
// Told when the service a client is linked to goes away.
#include <memory>

namespace pemora {
namespace ipc {

class CommonIPCClient;

class CommonIPCEvtListener : public std::enable_shared_from_this<CommonIPCEvtListener> {
public:
    virtual ~CommonIPCEvtListener() = default;
    // Called once per lost link, on the client's event thread (after the events
    // that arrived before the loss). The client may be relinked from here.
    virtual void onLinkDied(std::shared_ptr<CommonIPCClient> client) = 0;
};

}  // namespace ipc
}  // namespace pemora
