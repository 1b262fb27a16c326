#pragma once
// Device nodes (/dev/...) are opened, read, written, queried and closed
// through here, so that tests can stand in for hardware this host does not
// have: a hook member, when set, replaces the real call. The real open is of
// the node under the root prefix; the hook sees the device's own path.
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>

struct termios;

namespace vyrhost {

struct DeviceHook {
    std::function<int(const std::string& path, int flags)> open;  // a descriptor, or -1 with errno set
    std::function<ssize_t(int fd, void* buf, size_t len)> read;
    std::function<int(int fd, unsigned long request, void* arg)> ioctl;
    std::function<int(int fd)> close;
    std::function<ssize_t(int fd, const void* buf, size_t len)> write;
    // Terminal settings applied to a port (tcsetattr), e.g. for a test to see
    // the bits a pseudo-terminal does not keep.
    std::function<int(int fd, int action, const struct termios* tio)> tcsetattr;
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
int deviceTcsetattr(int fd, int action, const struct termios* tio);

// A descriptor of deviceOpen, owned: closed once through deviceClose (so a
// takeover sees the close), moved, never copied.
class DeviceFd {
public:
    DeviceFd() = default;
    explicit DeviceFd(int fd) : m_fd(fd) {}
    ~DeviceFd() { reset(); }
    DeviceFd(DeviceFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    DeviceFd& operator=(DeviceFd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    DeviceFd(const DeviceFd&) = delete;
    DeviceFd& operator=(const DeviceFd&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            int saved = errno;
            deviceClose(m_fd);
            errno = saved;
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Signals to other processes (taking a console over from its login shell)
// go through here too, so tests can record them instead of killing anything.
using KillHook = std::function<int(pid_t pid, int sig)>;
// Replaces the real kill(2); an empty function restores it.
void setKillHook(KillHook hook);
// kill(pid, sig), or the hook's answer.
int deviceKill(pid_t pid, int sig);

}  // namespace vyrhost
