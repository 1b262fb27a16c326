#pragma once
// Where hot-plug watchers get kernel device events from. The real source is
// a netlink socket of the kernel's uevent group; tests put their own source
// in its place to feed events.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vyrhost {

class UeventSource {
public:
    virtual ~UeventSource() = default;
    // Sets the source up; false when it cannot be (the watcher then ends).
    virtual bool Open() = 0;
    // Blocks for one message: its length (at most `capacity`) with the sender's
    // port id in `senderPid` (0 for the kernel), 0 or less on a receive error,
    // or kUeventStopped once Wake() was called.
    virtual int Receive(char* buffer, size_t capacity, uint32_t* senderPid) = 0;
    // Makes a blocked Receive return kUeventStopped.
    virtual void Wake() = 0;
};

constexpr int kUeventStopped = -1000;

struct UeventSourceOptions {
    // Receive buffer of the socket in bytes; 0 keeps the kernel's default.
    // Asked for with the forcing option first (needs privilege), then the
    // ordinary one; neither failing is fatal.
    int receiveBufferBytes = 0;
};

std::unique_ptr<UeventSource> MakeNetlinkUeventSource(const UeventSourceOptions& options = {});

using UeventSourceFactory = std::function<std::unique_ptr<UeventSource>()>;
// Replaces the source watchers open when they start (their options then go
// unused); an empty function restores netlink.
void SetUeventSourceFactory(UeventSourceFactory factory);
std::unique_ptr<UeventSource> MakeUeventSource(const UeventSourceOptions& options = {});

}  // namespace vyrhost
