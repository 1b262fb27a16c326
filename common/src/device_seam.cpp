#include "vyrhost/device_seam.h"

#include <fcntl.h>
#include <csignal>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "vyrhost/root_path.h"

namespace vyrhost {
namespace {

// A descriptor a takeover handed out, known by its file: a descriptor number
// closed elsewhere and reused for another file no longer matches.
struct Handed {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
};

std::mutex g_lock;
DeviceHook g_hook;
std::map<std::string, DeviceHook> g_takeovers;
std::map<int, Handed> g_handed;
KillHook g_killHook;

bool sameFile(int fd, const Handed& handed) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_dev == handed.dev && st.st_ino == handed.ino;
}

// The hook answering for fd: its takeover's, else the global one.
DeviceHook hookFor(int fd) {
    std::lock_guard<std::mutex> lk(g_lock);
    auto it = g_handed.find(fd);
    if (it != g_handed.end()) {
        auto device = g_takeovers.find(it->second.path);
        if (device != g_takeovers.end() && sameFile(fd, it->second)) {
            return device->second;
        }
        g_handed.erase(it);
    }
    return g_hook;
}

}  // namespace

void setDeviceHook(DeviceHook hook) {
    std::lock_guard<std::mutex> lk(g_lock);
    g_hook = std::move(hook);
}

void takeOverDevice(const std::string& path, DeviceHook device) {
    std::lock_guard<std::mutex> lk(g_lock);
    if (device.open) {
        g_takeovers[path] = std::move(device);
        return;
    }
    g_takeovers.erase(path);
    for (auto it = g_handed.begin(); it != g_handed.end();) {
        it = it->second.path == path ? g_handed.erase(it) : std::next(it);
    }
}

int deviceOpen(const std::string& path, int flags) {
    std::function<int(const std::string&, int)> open;
    bool takenOver = false;
    {
        std::lock_guard<std::mutex> lk(g_lock);
        auto it = g_takeovers.find(path);
        takenOver = it != g_takeovers.end();
        open = takenOver ? it->second.open : g_hook.open;
    }
    int fd = open ? open(path, flags) : ::open(rootPath(path).c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return fd;
    }
    std::lock_guard<std::mutex> lk(g_lock);
    g_handed.erase(fd);
    struct stat st {};
    if (takenOver && ::fstat(fd, &st) == 0) {
        g_handed[fd] = Handed{path, st.st_dev, st.st_ino};
    }
    return fd;
}

ssize_t deviceRead(int fd, void* buf, size_t len) {
    DeviceHook h = hookFor(fd);
    return h.read ? h.read(fd, buf, len) : ::read(fd, buf, len);
}

ssize_t deviceWrite(int fd, const void* buf, size_t len) {
    DeviceHook h = hookFor(fd);
    return h.write ? h.write(fd, buf, len) : ::write(fd, buf, len);
}

int deviceIoctl(int fd, unsigned long request, void* arg) {
    DeviceHook h = hookFor(fd);
    return h.ioctl ? h.ioctl(fd, request, arg) : ::ioctl(fd, request, arg);
}

int deviceTcsetattr(int fd, int action, const struct termios* tio) {
    DeviceHook h = hookFor(fd);
    return h.tcsetattr ? h.tcsetattr(fd, action, tio) : ::tcsetattr(fd, action, tio);
}

int deviceClose(int fd) {
    DeviceHook h = hookFor(fd);
    {
        std::lock_guard<std::mutex> lk(g_lock);
        g_handed.erase(fd);
    }
    return h.close ? h.close(fd) : ::close(fd);
}

void setKillHook(KillHook hook) {
    std::lock_guard<std::mutex> lk(g_lock);
    g_killHook = std::move(hook);
}

int deviceKill(pid_t pid, int sig) {
    KillHook hook;
    {
        std::lock_guard<std::mutex> lk(g_lock);
        hook = g_killHook;
    }
    return hook ? hook(pid, sig) : ::kill(pid, sig);
}

}  // namespace vyrhost
