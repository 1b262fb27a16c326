#define LOG_TAG "Storage@HotPlug"
#include <cerrno>
#include <linux/netlink.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "StorageLog.h"
#include "UeventSource.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
class NetlinkUeventSource : public UeventSource {
public:
    bool Open() override {
        m_wake.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        m_sock.reset(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT));
        if (!m_sock || !m_wake) {
            STORAGE_LOGE("call socket error: %m\n");
            return false;
        }
        int on = 1;
        if (setsockopt(m_sock.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
            STORAGE_LOGE("call setsockopt error: %m\n");
            return false;
        }
        struct sockaddr_nl addr = {};
        addr.nl_family = AF_NETLINK;
        // Port id 0: the kernel assigns a free one, so another netlink socket
        // of this process cannot make the bind fail.
        addr.nl_pid = 0;
        addr.nl_groups = 1;
        if (bind(m_sock.get(), reinterpret_cast<struct sockaddr*>(&addr), sizeof(addr)) != 0) {
            STORAGE_LOGE("call bind error: %m\n");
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
    vyrhost::UniqueFd m_sock;
    vyrhost::UniqueFd m_wake;
};

std::mutex g_factoryLock;
UeventSourceFactory g_factory;
}  // namespace

std::unique_ptr<UeventSource> MakeNetlinkUeventSource() {
    return std::make_unique<NetlinkUeventSource>();
}

void SetUeventSourceFactory(UeventSourceFactory factory) {
    std::lock_guard<std::mutex> lk(g_factoryLock);
    g_factory = std::move(factory);
}

std::unique_ptr<UeventSource> MakeUeventSource() {
    std::lock_guard<std::mutex> lk(g_factoryLock);
    return g_factory ? g_factory() : MakeNetlinkUeventSource();
}

}  // namespace storage
