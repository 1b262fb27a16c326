#include "vyrhost/device_seam.h"

#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <unistd.h>

#include "vyrhost/root_path.h"

namespace vyrhost {
namespace {
std::mutex g_lock;
DeviceHook g_hook;

DeviceHook current() {
    std::lock_guard<std::mutex> lk(g_lock);
    return g_hook;
}
}  // namespace

void setDeviceHook(DeviceHook hook) {
    std::lock_guard<std::mutex> lk(g_lock);
    g_hook = std::move(hook);
}

int deviceOpen(const std::string& path, int flags) {
    DeviceHook h = current();
    if (h.open) {
        return h.open(path, flags);
    }
    return ::open(rootPath(path).c_str(), flags | O_CLOEXEC);
}

ssize_t deviceRead(int fd, void* buf, size_t len) {
    DeviceHook h = current();
    return h.read ? h.read(fd, buf, len) : ::read(fd, buf, len);
}

int deviceIoctl(int fd, unsigned long request, void* arg) {
    DeviceHook h = current();
    return h.ioctl ? h.ioctl(fd, request, arg) : ::ioctl(fd, request, arg);
}

int deviceClose(int fd) {
    DeviceHook h = current();
    return h.close ? h.close(fd) : ::close(fd);
}

}  // namespace vyrhost
