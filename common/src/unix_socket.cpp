#include "vyrhost/unix_socket.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <poll.h>

namespace vyrhost {

bool unixAddress(const std::string& name, sockaddr_un* addr, socklen_t* len) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    const bool abstract = !name.empty() && name[0] == '\0';
    // A path keeps its terminating NUL inside the address; an abstract name is counted exactly.
    const size_t room = abstract ? sizeof addr->sun_path : sizeof addr->sun_path - 1;
    if (name.empty() || name.size() > room) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(addr->sun_path, name.data(), name.size());
    *len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + (abstract ? 0 : 1));
    return true;
}

int connectUnix(int fd, const std::string& name) {
    sockaddr_un addr;
    socklen_t len;
    if (!unixAddress(name, &addr, &len)) {
        return -1;
    }
    return retryEintr([&] { return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), len); });
}

UniqueFd connectUnix(const std::string& name) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd && connectUnix(fd.get(), name) != 0) {
        fd.reset();
    }
    return fd;
}

bool peerCredentials(int fd, PeerCredentials* cred) {
    ucred uc;
    socklen_t len = sizeof uc;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &uc, &len) != 0) {
        return false;
    }
    cred->pid = uc.pid;
    cred->uid = uc.uid;
    cred->gid = uc.gid;
    return true;
}

ReadStatus readExact(int fd, void* buf, size_t len) {
    uint8_t* p = static_cast<uint8_t*>(buf);
    size_t got = 0;
    while (got < len) {
        ssize_t n = retryEintr([&] { return ::recv(fd, p + got, len - got, MSG_WAITALL); });
        if (n < 0) {
            return ReadStatus::Error;
        }
        if (n == 0) {
            return got == 0 ? ReadStatus::Closed : ReadStatus::Truncated;
        }
        got += static_cast<size_t>(n);
    }
    return ReadStatus::Ok;
}

long long monotonicMs() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

ReadStatus readExactBy(int fd, void* buf, size_t len, long long deadlineMs) {
    uint8_t* p = static_cast<uint8_t*>(buf);
    size_t got = 0;
    while (got < len) {
        ssize_t n = retryEintr([&] { return ::recv(fd, p + got, len - got, MSG_DONTWAIT); });
        if (n == 0) {
            return got == 0 ? ReadStatus::Closed : ReadStatus::Truncated;
        }
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return ReadStatus::Error;
        }
        long long left = deadlineMs - monotonicMs();
        if (left <= 0) {
            errno = EAGAIN;
            return ReadStatus::Error;
        }
        pollfd pfd{fd, POLLIN, 0};
        int rc = ::poll(&pfd, 1, static_cast<int>(left > 60000 ? 60000 : left));
        if (rc < 0 && errno != EINTR) {
            return ReadStatus::Error;
        }
    }
    return ReadStatus::Ok;
}

bool writeAll(int fd, const void* data, size_t len) {
    iovec iov{const_cast<void*>(data), len};
    return writeAll(fd, &iov, 1);
}

bool writeAll(int fd, iovec* iov, size_t count) {
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = count;
    for (;;) {
        while (msg.msg_iovlen > 0 && msg.msg_iov[0].iov_len == 0) {
            ++msg.msg_iov;
            --msg.msg_iovlen;
        }
        if (msg.msg_iovlen == 0) {
            return true;
        }
        ssize_t n = retryEintr([&] { return ::sendmsg(fd, &msg, MSG_NOSIGNAL); });
        if (n <= 0) {
            if (n == 0) {
                errno = 0;
            }
            return false;
        }
        size_t done = static_cast<size_t>(n);
        while (done > 0) {
            if (done >= msg.msg_iov[0].iov_len) {
                done -= msg.msg_iov[0].iov_len;
                ++msg.msg_iov;
                --msg.msg_iovlen;
            } else {
                msg.msg_iov[0].iov_base = static_cast<uint8_t*>(msg.msg_iov[0].iov_base) + done;
                msg.msg_iov[0].iov_len -= done;
                done = 0;
            }
        }
    }
}

}  // namespace vyrhost
