#include "binder/socket_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/random.h>
#include <unistd.h>
#include <unordered_set>

#include "vyrdroid_log.h"
#include "vyrhost/unix_socket.h"

namespace android {
namespace detail {

namespace {

std::mutex g_fdLock;
std::unordered_set<int>* g_fds = new std::unordered_set<int>();  // immortal

// Abstract name: no file to go stale, gone with the process.
std::string endpointName(uint64_t endpoint) {
    char name[32];
    int n = std::snprintf(name, sizeof name, "%cvyrdroid.%016llx", '\0',
                          static_cast<unsigned long long>(endpoint));
    return std::string(name, static_cast<size_t>(n));
}

int trackFd(int fd) {
    if (fd >= 0) {
        std::lock_guard<std::mutex> lock(g_fdLock);
        g_fds->insert(fd);
    }
    return fd;
}

void untrackFd(int fd) {
    std::lock_guard<std::mutex> lock(g_fdLock);
    g_fds->erase(fd);
}

}  // namespace

TrackedFd::TrackedFd(int fd) : mFd(trackFd(fd)) {}

TrackedFd& TrackedFd::operator=(TrackedFd&& other) noexcept {
    if (this != &other) {
        reset();
        mFd = std::move(other.mFd);
    }
    return *this;
}

void TrackedFd::reset() {
    if (mFd.valid()) {
        int saved = errno;
        untrackFd(mFd.get());
        errno = saved;
        mFd.reset();
    }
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

TrackedFd listenEndpoint(uint64_t endpoint) {
    TrackedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) {
        return fd;
    }
    sockaddr_un addr;
    socklen_t len;
    if (!vyrhost::unixAddress(endpointName(endpoint), &addr, &len) ||
        ::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd.get(), 128) != 0) {
        fd.reset();
    }
    return fd;
}

ConnectResult connectEndpoint(uint64_t endpoint, TrackedFd* out) {
    out->reset();
    TrackedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) {
        return kConnectError;
    }
    if (vyrhost::connectUnix(fd.get(), endpointName(endpoint)) != 0) {
        return errno == ECONNREFUSED || errno == ENOENT ? kNoPeer : kConnectError;
    }
    vyrhost::PeerCredentials cred;
    // An abstract name can be taken by anybody: talk only to our own user.
    if (!vyrhost::peerCredentials(fd.get(), &cred) || cred.uid != ::geteuid()) {
        VYRDROID_LOGW("endpoint %016llx runs as another user, refused",
                      static_cast<unsigned long long>(endpoint));
        return kNoPeer;
    }
    *out = std::move(fd);
    return kConnected;
}

bool sendFrame(int fd, const FrameHeader& header, const WireParcel& body) {
    iovec iov[3];
    iov[0] = {const_cast<FrameHeader*>(&header), sizeof header};
    iov[1] = {const_cast<uint8_t*>(body.bytes().data()), body.bytes().size()};
    iov[2] = {const_cast<uint32_t*>(body.offsets.data()), body.offsets.size() * sizeof(uint32_t)};
    return vyrhost::writeAll(fd, iov, 3);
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

namespace {
RecvResult failure(ssize_t n) {
    return n == -2 ? kFrameTimedOut : n == -3 ? kFrameIncomplete : kPeerClosed;
}
}  // namespace

ssize_t FrameReader::receive(int fd, uint8_t* dst, size_t len, bool wait) {
    for (;;) {
        // Before a frame starts the socket's own wait applies; inside one, the frame's deadline.
        const int flags = mDeadline != 0 || !wait ? MSG_DONTWAIT : 0;
        ssize_t n = vyrhost::retryEintr([&] { return ::recv(fd, dst, len, flags); });
        mFull = n > 0 && static_cast<size_t>(n) == len;
        if (n > 0) {
            if (mDeadline == 0) {
                mDeadline = vyrhost::monotonicMs() + kFrameTimeoutMs;
            }
            return n;
        }
        if (n == 0) {
            return 0;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return -1;
        }
        long long left = mDeadline == 0 ? 1 : mDeadline - vyrhost::monotonicMs();
        if (left <= 0) {
            return -2;
        }
        if (!wait) {
            mDrained = true;
            return -3;
        }
        if (mDeadline == 0) {
            return -1;  // the socket's receive time-out
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
}

bool FrameReader::hasFrame() const {
    if (buffered() < sizeof(FrameHeader)) {
        return false;
    }
    FrameHeader h;
    std::memcpy(&h, mBuf.data() + mPos, sizeof h);
    return !validHeader(h) || buffered() >= frameSize(h);
}

RecvResult FrameReader::read(int fd, FrameHeader* header, WireParcel* body) {
    return readFrame(fd, header, body, true);
}

RecvResult FrameReader::readAvailable(int fd, FrameHeader* header, WireParcel* body) {
    return readFrame(fd, header, body, false);
}

void FrameReader::keep(const uint8_t* bytes, size_t len) {
    if (len == 0) {
        return;
    }
    if (mBuf.size() < mLen + len) {
        mBuf.resize(mLen + len);
    }
    std::memcpy(mBuf.data() + mLen, bytes, len);
    mLen += len;
}

RecvResult FrameReader::readDirect(int fd, FrameHeader* header, WireParcel* body, bool wait) {
    // The header and the start of the body in one call, the body straight into
    // the buffer the parcel takes over.
    ParcelBytes& data = body->data;
    data.resize(kReadChunk);
    iovec iov[2] = {{header, sizeof *header}, {data.data(), data.size()}};
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = 2;
    ssize_t n = vyrhost::retryEintr([&] { return ::recvmsg(fd, &msg, wait ? 0 : MSG_DONTWAIT); });
    mFull = n > 0 && static_cast<size_t>(n) == sizeof *header + data.size();
    if (n <= 0) {
        if (n < 0 && !wait && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return kFrameIncomplete;
        }
        return kPeerClosed;  // end of stream, an error or the socket's own time-out
    }
    mDeadline = vyrhost::monotonicMs() + kFrameTimeoutMs;
    size_t got = static_cast<size_t>(n);
    if (got < sizeof *header) {
        keep(reinterpret_cast<const uint8_t*>(header), got);  // a rare split header
        return kFrameIncomplete;
    }
    if (!validHeader(*header)) {
        return kBadFrame;
    }
    got -= sizeof *header;
    const size_t bodyLen = frameSize(*header) - sizeof *header;
    if (got > bodyLen) {
        keep(data.data() + bodyLen, got - bodyLen);  // the next frame began: it waits here
        got = bodyLen;
    }
    if (got < bodyLen) {
        data.resize(bodyLen);
        while (got < bodyLen) {
            ssize_t m = receive(fd, data.data() + got, bodyLen - got, wait);
            if (m <= 0) {
                if (m == -3) {
                    // Not all there yet: what came waits for the next call.
                    keep(reinterpret_cast<const uint8_t*>(header), sizeof *header);
                    keep(data.data(), got);
                }
                return failure(m);
            }
            got += static_cast<size_t>(m);
        }
    }
    body->offsets.resize(header->objCount);
    if (header->objCount > 0) {
        std::memcpy(body->offsets.data(), data.data() + header->dataLen, header->objCount * sizeof(uint32_t));
    }
    data.resize(header->dataLen);
    body->borrowed = nullptr;
    mDeadline = mLen > 0 ? vyrhost::monotonicMs() + kFrameTimeoutMs : 0;
    return kFrameOk;
}

RecvResult FrameReader::readFrame(int fd, FrameHeader* header, WireParcel* body, bool wait) {
    if (buffered() == 0) {
        mDrained = false;
        RecvResult r = readDirect(fd, header, body, wait);
        if (r != kFrameIncomplete || buffered() == 0 || mDrained) {
            return r;
        }
        // A split header: go on below with what came. Without waiting the socket
        // is read to its end, so a close right behind the bytes is seen now
        // (edge-triggered, it raises no new event).
    }
    if (buffered() > 0 && mDeadline == 0) {
        mDeadline = vyrhost::monotonicMs() + kFrameTimeoutMs;  // bytes of this frame are in
    }
    while (buffered() < sizeof *header) {
        if (mPos > 0) {
            std::memmove(mBuf.data(), mBuf.data() + mPos, mLen - mPos);
            mLen -= mPos;
            mPos = 0;
        }
        if (mBuf.size() < mLen + kReadChunk) {
            mBuf.resize(mLen + kReadChunk);
        }
        ssize_t n = receive(fd, mBuf.data() + mLen, kReadChunk, wait);
        if (n <= 0) {
            return failure(n);
        }
        mLen += static_cast<size_t>(n);
    }
    std::memcpy(header, mBuf.data() + mPos, sizeof *header);
    if (!validHeader(*header)) {
        return kBadFrame;
    }
    size_t total = frameSize(*header);
    if (buffered() < total) {
        // Everything buffered belongs to this frame: read exactly the rest.
        size_t have = buffered();
        std::memmove(mBuf.data(), mBuf.data() + mPos, have);
        mPos = 0;
        mLen = have;
        mBuf.resize(std::max(mBuf.size(), total));
        while (mLen < total) {
            ssize_t n = receive(fd, mBuf.data() + mLen, total - mLen, wait);
            if (n <= 0) {
                return failure(n);
            }
            mLen += static_cast<size_t>(n);
        }
    }
    const uint8_t* p = mBuf.data() + mPos + sizeof *header;
    body->data.assign(p, p + header->dataLen);
    body->borrowed = nullptr;
    body->offsets.resize(header->objCount);
    if (header->objCount > 0) {
        std::memcpy(body->offsets.data(), p + header->dataLen, header->objCount * sizeof(uint32_t));
    }
    mPos += total;
    if (mPos == mLen) {
        mPos = mLen = 0;
    }
    // Bytes left over start the next frame, and its clock.
    mDeadline = mPos < mLen ? vyrhost::monotonicMs() + kFrameTimeoutMs : 0;
    return kFrameOk;
}

}  // namespace detail
}  // namespace android
