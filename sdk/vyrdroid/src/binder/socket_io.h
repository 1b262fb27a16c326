#pragma once
// Socket plumbing of the transport: endpoint addresses, connecting with the
// peer check, whole-frame send and receive. Every send uses MSG_NOSIGNAL, so
// a dead peer is an error value, never SIGPIPE.
#include <cstdint>
#include <sys/types.h>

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
// Receives one frame whole. kBadFrame: wrong magic or version, over the size
// cap, or a malformed object table.
RecvResult recvFrame(int fd, FrameHeader* header, WireParcel* body);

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
