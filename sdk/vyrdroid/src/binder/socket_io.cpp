#include "binder/socket_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <android/log.h>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace android {
namespace detail {

namespace {

std::mutex g_fdLock;
std::unordered_set<int>* g_fds = new std::unordered_set<int>();  // immortal

socklen_t endpointAddress(uint64_t endpoint, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    // Abstract name: no file to go stale, gone with the process.
    int n = std::snprintf(addr->sun_path + 1, sizeof addr->sun_path - 1, "vyrdroid.%016llx",
                          static_cast<unsigned long long>(endpoint));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
}

bool recvAll(int fd, void* buf, size_t len, bool* closed) {
    uint8_t* p = static_cast<uint8_t*>(buf);
    while (len > 0) {
        ssize_t n = ::recv(fd, p, len, MSG_WAITALL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *closed = true;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int trackFd(int fd) {
    if (fd >= 0) {
        std::lock_guard<std::mutex> lock(g_fdLock);
        g_fds->insert(fd);
    }
    return fd;
}

void closeFd(int fd) {
    if (fd < 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(g_fdLock);
        g_fds->erase(fd);
    }
    ::close(fd);
}

void lockFdTable() {
    g_fdLock.lock();
}
void unlockFdTable() {
    g_fdLock.unlock();
}

void closeAllTrackedFdsInChild() {
    // Runs in the child of fork() with the table lock held since the prepare step.
    for (int fd : *g_fds) {
        ::close(fd);
    }
    g_fds->clear();
}

uint64_t randomId() {
    uint64_t v = 0;
    while (v == 0) {
        if (::getrandom(&v, sizeof v, 0) != static_cast<ssize_t>(sizeof v)) {
            v = 0;
        }
    }
    return v;
}

int listenEndpoint(uint64_t endpoint) {
    int fd = trackFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd < 0) {
        return -1;
    }
    sockaddr_un addr;
    socklen_t len = endpointAddress(endpoint, &addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, 128) != 0) {
        int e = errno;
        closeFd(fd);
        errno = e;
        return -1;
    }
    return fd;
}

bool peerCred(int fd, PeerCred* cred) {
    ucred uc;
    socklen_t len = sizeof uc;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &uc, &len) != 0) {
        return false;
    }
    cred->pid = uc.pid;
    cred->uid = uc.uid;
    return true;
}

ConnectResult connectEndpoint(uint64_t endpoint, int* out) {
    *out = -1;
    int fd = trackFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd < 0) {
        return kConnectError;
    }
    sockaddr_un addr;
    socklen_t len = endpointAddress(endpoint, &addr);
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), len);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int e = errno;
        closeFd(fd);
        return e == ECONNREFUSED || e == ENOENT ? kNoPeer : kConnectError;
    }
    PeerCred cred;
    // An abstract name can be taken by anybody: talk only to our own user.
    if (!peerCred(fd, &cred) || cred.uid != ::geteuid()) {
        __android_log_print(ANDROID_LOG_WARN, "vyrdroid", "endpoint %016llx runs as another user, refused",
                            static_cast<unsigned long long>(endpoint));
        closeFd(fd);
        return kNoPeer;
    }
    *out = fd;
    return kConnected;
}

bool sendFrame(int fd, const FrameHeader& header, const WireParcel& body) {
    iovec iov[3];
    iov[0] = {const_cast<FrameHeader*>(&header), sizeof header};
    iov[1] = {const_cast<uint8_t*>(body.data.data()), body.data.size()};
    iov[2] = {const_cast<uint32_t*>(body.offsets.data()), body.offsets.size() * sizeof(uint32_t)};
    size_t total = iov[0].iov_len + iov[1].iov_len + iov[2].iov_len;
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = 3;
    while (total > 0) {
        ssize_t n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        total -= static_cast<size_t>(n);
        size_t done = static_cast<size_t>(n);
        while (done > 0 && msg.msg_iovlen > 0) {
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
    return true;
}

namespace {
constexpr size_t kReadChunk = 4096;

bool validHeader(const FrameHeader& h) {
    return h.magic == kFrameMagic && h.version == kFrameVersion && h.dataLen <= kMaxFrameData &&
           h.objCount <= kMaxFrameObjects &&
           h.dataLen + static_cast<size_t>(h.objCount) * sizeof(uint32_t) <= kMaxFrameData;
}

size_t frameSize(const FrameHeader& h) {
    return sizeof h + h.dataLen + static_cast<size_t>(h.objCount) * sizeof(uint32_t);
}
}  // namespace

bool FrameReader::fill(int fd) {
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_len - m_pos);
        m_len -= m_pos;
        m_pos = 0;
    }
    if (m_buf.size() < m_len + kReadChunk) {
        m_buf.resize(m_len + kReadChunk);
    }
    for (;;) {
        ssize_t n = ::recv(fd, m_buf.data() + m_len, kReadChunk, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        m_len += static_cast<size_t>(n);
        return true;
    }
}

bool FrameReader::hasFrame() const {
    if (buffered() < sizeof(FrameHeader)) {
        return false;
    }
    FrameHeader h;
    std::memcpy(&h, m_buf.data() + m_pos, sizeof h);
    return !validHeader(h) || buffered() >= frameSize(h);
}

RecvResult FrameReader::read(int fd, FrameHeader* header, WireParcel* body) {
    while (buffered() < sizeof *header) {
        if (!fill(fd)) {
            return kPeerClosed;
        }
    }
    std::memcpy(header, m_buf.data() + m_pos, sizeof *header);
    if (!validHeader(*header)) {
        return kBadFrame;
    }
    size_t total = frameSize(*header);
    if (buffered() < total) {
        // Everything buffered belongs to this frame: read exactly the rest.
        size_t have = buffered();
        std::memmove(m_buf.data(), m_buf.data() + m_pos, have);
        m_pos = 0;
        m_buf.resize(std::max(m_buf.size(), total));
        bool closed = false;
        if (!recvAll(fd, m_buf.data() + have, total - have, &closed)) {
            m_len = 0;
            return kPeerClosed;
        }
        m_len = total;
    }
    const uint8_t* p = m_buf.data() + m_pos + sizeof *header;
    body->data.assign(p, p + header->dataLen);
    body->offsets.resize(header->objCount);
    if (header->objCount > 0) {
        std::memcpy(body->offsets.data(), p + header->dataLen, header->objCount * sizeof(uint32_t));
    }
    m_pos += total;
    if (m_pos == m_len) {
        m_pos = m_len = 0;
    }
    return kFrameOk;
}

}  // namespace detail
}  // namespace android
