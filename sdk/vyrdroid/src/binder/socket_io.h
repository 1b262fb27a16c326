#pragma once
// Socket plumbing of the transport: endpoint addresses, connecting with the
// peer check, whole-frame send and receive, on the host's socket kit. Every
// send uses MSG_NOSIGNAL, so a dead peer is an error value, never SIGPIPE.
#include <cstdint>
#include <sys/types.h>
#include <vector>

#include "binder/wire_format.h"
#include "vyrhost/unique_fd.h"

namespace android {
namespace detail {

// A socket of the transport, owned. Every one is tracked while open, so a
// forked child can close them all and never keep this process's endpoint alive.
class TrackedFd {
public:
    TrackedFd() = default;
    // Takes fd (or -1) and tracks it.
    explicit TrackedFd(int fd);
    ~TrackedFd() { reset(); }
    TrackedFd(TrackedFd&& other) noexcept = default;
    TrackedFd& operator=(TrackedFd&& other) noexcept;

    int get() const { return mFd.get(); }
    bool valid() const { return mFd.valid(); }
    // No longer tracked, and closed (errno kept).
    void reset();

private:
    vyrhost::UniqueFd mFd;
};

// Listening socket for our endpoint id (abstract namespace); invalid with errno.
TrackedFd listenEndpoint(uint64_t endpoint);

enum ConnectResult { kConnected, kNoPeer, kConnectError };
// Connects to an endpoint and checks that it runs under our uid.
ConnectResult connectEndpoint(uint64_t endpoint, TrackedFd* fd);

// Sends one frame whole.
bool sendFrame(int fd, const FrameHeader& header, const WireParcel& body);

enum RecvResult { kFrameOk, kPeerClosed, kBadFrame, kFrameTimedOut, kFrameIncomplete };

// Once its first byte is in, a frame must be whole within this time, however
// the sender spaces the rest.
constexpr int kFrameTimeoutMs = 10000;

// Receives frames from one connection. A small frame arrives with one recvmsg,
// its body read straight into the parcel's buffer; bytes of a following frame
// (oneway calls sent back to back) stay buffered.
class FrameReader {
public:
    // One whole frame. kBadFrame: wrong magic or version, or over the size cap.
    // kFrameTimedOut: a started frame was not whole in kFrameTimeoutMs. The
    // wait for a frame to start is the socket's own.
    RecvResult read(int fd, FrameHeader* header, WireParcel* body);
    // The same without ever waiting: kFrameIncomplete keeps what came so far
    // for the next call (a server thread is never held by a slow sender).
    RecvResult readAvailable(int fd, FrameHeader* header, WireParcel* body);
    // When the frame being received must be whole (monotonic ms); 0 when none is under way.
    long long deadline() const { return mDeadline; }
    // A whole frame (or a bad header) is already buffered: read() will not block.
    bool hasFrame() const;
    size_t buffered() const { return mLen - mPos; }
    // The last receive filled all the room it had: the socket may hold more.
    bool mayHaveMore() const { return mFull; }

private:
    RecvResult readFrame(int fd, FrameHeader* header, WireParcel* body, bool wait);
    // With nothing buffered: one recvmsg for the header and the body, the body
    // straight into `body`; bytes past the frame, or of a frame not whole
    // without waiting, are kept in the buffer.
    RecvResult readDirect(int fd, FrameHeader* header, WireParcel* body, bool wait);
    void keep(const uint8_t* bytes, size_t len);
    // Receives up to len bytes at dst: >0 bytes, 0 end of stream, -1 error,
    // -2 timed out, -3 nothing there (without wait).
    ssize_t receive(int fd, uint8_t* dst, size_t len, bool wait);
    long long mDeadline = 0;  // of the frame being read; 0 before its first byte
    std::vector<uint8_t> mBuf;
    size_t mPos = 0;
    size_t mLen = 0;
    bool mFull = false;
    bool mDrained = false;  // a receive without waiting found nothing more
};

uint64_t randomId();

// Fork handlers: the table is locked across fork(); the child closes every tracked descriptor.
void closeAllTrackedFdsInChild();
void lockFdTable();
void unlockFdTable();

}  // namespace detail
}  // namespace android
