#include "vyrhost/uevent_source.h"

#include <cerrno>
#include <cstdio>
#include <linux/netlink.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "vyrhost/console_log.h"
#include "vyrhost/unique_fd.h"

namespace vyrhost {
namespace {

#define UEVENT_ERROR(...) \
    ::vyrhost::consoleLog(stderr, "uevent", "Error", nullptr, __func__, __LINE__, __VA_ARGS__)

class NetlinkUeventSource : public UeventSource {
public:
    explicit NetlinkUeventSource(const UeventSourceOptions& options) : m_options(options) {}

    bool Open() override {
        m_wake.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        m_sock.reset(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT));
        if (!m_sock || !m_wake) {
            UEVENT_ERROR("call socket error: %m\n");
            return false;
        }
        if (m_options.receiveBufferBytes > 0) {
            int size = m_options.receiveBufferBytes;
            // The forcing option passes the system limit but needs privilege;
            // without it the ordinary one gets what the limit allows.
            if (setsockopt(m_sock.get(), SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof(size)) != 0 &&
                setsockopt(m_sock.get(), SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) != 0) {
                UEVENT_ERROR("call setsockopt SO_RCVBUF error: %m\n");
            }
        }
        int on = 1;
        if (setsockopt(m_sock.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
            UEVENT_ERROR("call setsockopt error: %m\n");
            return false;
        }
        struct sockaddr_nl addr = {};
        addr.nl_family = AF_NETLINK;
        // Port id 0: the kernel assigns a free one, so another netlink socket
        // of this process cannot make the bind fail.
        addr.nl_pid = 0;
        addr.nl_groups = 1;
        if (bind(m_sock.get(), reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr)) != 0) {
            UEVENT_ERROR("call bind error: %m\n");
            return false;
        }
        return true;
    }

    int Receive(char* buffer, size_t capacity, uint32_t* senderPid) override {
        struct pollfd fds[2] = {{m_sock.get(), POLLIN, 0}, {m_wake.get(), POLLIN, 0}};
        for (;;) {
            int n = ::poll(fds, 2, -1);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return -1;
            }
            if (fds[1].revents != 0) {
                return kUeventStopped;
            }
            break;
        }
        struct sockaddr_nl from = {};
        socklen_t fromLen = sizeof(from);
        ssize_t got = ::recvfrom(m_sock.get(), buffer, capacity, 0, reinterpret_cast<struct sockaddr*>(&from),
                                 &fromLen);
        *senderPid = from.nl_pid;
        return static_cast<int>(got);
    }

    void Wake() override {
        uint64_t one = 1;
        if (m_wake) {
            ssize_t r = ::write(m_wake.get(), &one, sizeof(one));
            (void)r;
        }
    }

private:
    UeventSourceOptions m_options;
    UniqueFd m_sock;
    UniqueFd m_wake;
};

std::mutex g_factoryLock;
UeventSourceFactory g_factory;
}  // namespace

std::unique_ptr<UeventSource> MakeNetlinkUeventSource(const UeventSourceOptions& options) {
    return std::make_unique<NetlinkUeventSource>(options);
}

void SetUeventSourceFactory(UeventSourceFactory factory) {
    std::lock_guard<std::mutex> lk(g_factoryLock);
    g_factory = std::move(factory);
}

std::unique_ptr<UeventSource> MakeUeventSource(const UeventSourceOptions& options) {
    std::lock_guard<std::mutex> lk(g_factoryLock);
    return g_factory ? g_factory() : MakeNetlinkUeventSource(options);
}

}  // namespace vyrhost
