#pragma once
// Unix stream sockets: what every transport of the system needs, once. Sends
// use MSG_NOSIGNAL, so a gone peer is an error value, never SIGPIPE.
#include <cstddef>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/un.h>

#include "vyrhost/retry_eintr.h"
#include "vyrhost/unique_fd.h"

namespace vyrhost {

// Address of a Unix socket. A name that starts with '\0' lies in the abstract
// namespace (no file); any other is a path. False (ENAMETOOLONG) when it does not fit.
bool unixAddress(const std::string& name, sockaddr_un* addr, socklen_t* len);

// Connects the stream socket fd to name; 0, or -1 with errno set.
int connectUnix(int fd, const std::string& name);
// A new stream socket (close-on-exec) connected to name; invalid with errno set.
UniqueFd connectUnix(const std::string& name);

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};
// SO_PEERCRED of a connected socket.
bool peerCredentials(int fd, PeerCredentials* cred);

enum class ReadStatus {
    Ok,
    Closed,     // the peer closed before the first byte
    Truncated,  // the peer closed after some bytes
    Error,      // errno set; a receive time-out is EAGAIN
};
// Reads exactly len bytes from a stream socket.
ReadStatus readExact(int fd, void* buf, size_t len);

// Milliseconds on the monotonic clock, for read deadlines.
long long monotonicMs();
// Reads exactly len bytes, every one of them before deadlineMs (monotonicMs()),
// however the peer spaces them: Error with errno EAGAIN once it passes.
ReadStatus readExactBy(int fd, void* buf, size_t len, long long deadlineMs);

// Sends every byte; false with errno set when the peer is gone or a send
// time-out struck (errno 0 when the peer took nothing more).
bool writeAll(int fd, const void* data, size_t len);
// The same for a gathered message. The array is advanced in place.
bool writeAll(int fd, iovec* iov, size_t count);

}  // namespace vyrhost
