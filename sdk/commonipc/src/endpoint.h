#pragma once
// Where a named service listens, and who may talk to it: the socket lives in
// the private runtime directory, and both ends check the peer's uid.
#include <string>

namespace pemora {
namespace ipc {
namespace detail {

// Socket path of `service` ("<runtime>/commonipc/<service>.sock"); false with
// one reason in `error` when the name or the directory is unusable.
bool socketPathFor(const std::string& service, std::string* path, std::string* error);

// Folder that holds the sockets (created when missing).
bool socketDir(std::string* dir, std::string* error);

// True when the peer of a connected Unix socket runs as our user or as root.
bool peerAllowed(int fd, unsigned* peerUid);

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
