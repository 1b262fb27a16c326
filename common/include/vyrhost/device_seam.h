#pragma once
// Device nodes (/dev/...) are opened, read, written, queried and closed
// through here, so that tests can stand in for hardware this host does not
// have: a hook member, when set, replaces the real call. The real open is of
// the node under the root prefix; the hook sees the device's own path.
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace vyrhost {

struct DeviceHook {
    std::function<int(const std::string& path, int flags)> open;  // a descriptor, or -1 with errno set
    std::function<ssize_t(int fd, void* buf, size_t len)> read;
    std::function<int(int fd, unsigned long request, void* arg)> ioctl;
    std::function<int(int fd)> close;
    std::function<ssize_t(int fd, const void* buf, size_t len)> write;
};

// Members left empty use the real calls; a default DeviceHook restores them all.
void setDeviceHook(DeviceHook hook);

// One device path answered by `device` instead of the node (and before the
// hook above). Its open hands out a real descriptor of its own (a memfd, a
// socket); its other members then answer for that descriptor until it is
// closed, members left empty doing the real call on it. Descriptors of other
// paths never reach it. A DeviceHook without open ends the takeover.
void takeOverDevice(const std::string& path, DeviceHook device);

int deviceOpen(const std::string& path, int flags);
ssize_t deviceRead(int fd, void* buf, size_t len);
ssize_t deviceWrite(int fd, const void* buf, size_t len);
int deviceIoctl(int fd, unsigned long request, void* arg);
int deviceClose(int fd);

}  // namespace vyrhost
