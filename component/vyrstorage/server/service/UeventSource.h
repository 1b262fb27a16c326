#pragma once
// Where the hot-plug watcher gets kernel device events from. The real
// source is a netlink socket of the kernel's uevent group; tests put their
// own source in its place to feed events.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace storage {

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

std::unique_ptr<UeventSource> MakeNetlinkUeventSource();

using UeventSourceFactory = std::function<std::unique_ptr<UeventSource>()>;
// Replaces the source the watcher opens when it starts; an empty function restores netlink.
void SetUeventSourceFactory(UeventSourceFactory factory);
std::unique_ptr<UeventSource> MakeUeventSource();

}  // namespace storage
