#pragma once
// Socket plumbing of the transport: endpoint addresses, connecting with the
// peer check, whole-frame send and receive. Every send uses MSG_NOSIGNAL, so
// a dead peer is an error value, never SIGPIPE.
#include <cstdint>
#include <sys/types.h>
#include <vector>

#include "binder/wire_format.h"

namespace android {
namespace detail {

struct PeerCred {
    pid_t pid = 0;
    uid_t uid = 0;
};

// Listening socket for our endpoint id (abstract namespace); -1 with errno.
int listenEndpoint(uint64_t endpoint);

enum ConnectResult { kConnected, kNoPeer, kConnectError };
// Connects to an endpoint and checks that it runs under our uid.
ConnectResult connectEndpoint(uint64_t endpoint, int* fd);

// SO_PEERCRED of a connected socket.
bool peerCred(int fd, PeerCred* cred);

// Sends one frame whole.
bool sendFrame(int fd, const FrameHeader& header, const WireParcel& body);

enum RecvResult { kFrameOk, kPeerClosed, kBadFrame };

// Receives frames from one connection. Small frames arrive with one recv;
// bytes of a following frame (oneway calls sent back to back) stay buffered.
class FrameReader {
public:
    // One whole frame. kBadFrame: wrong magic or version, or over the size cap.
    RecvResult read(int fd, FrameHeader* header, WireParcel* body);
    // A whole frame (or a bad header) is already buffered: read() will not block.
    bool hasFrame() const;
    size_t buffered() const { return m_len - m_pos; }

private:
    bool fill(int fd);
    std::vector<uint8_t> m_buf;
    size_t m_pos = 0;
    size_t m_len = 0;
};

uint64_t randomId();

// Every socket of the transport is tracked, so a forked child can close them
// all and never keep this process's endpoint alive.
int trackFd(int fd);
void closeFd(int fd);
void closeAllTrackedFdsInChild();
void lockFdTable();
void unlockFdTable();

}  // namespace detail
}  // namespace android
