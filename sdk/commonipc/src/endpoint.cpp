#include "endpoint.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "vyrhost/runtime_dir.h"

namespace pemora {
namespace ipc {
namespace detail {

bool socketDir(std::string* dir, std::string* error) {
    return vyrhost::runtimeSubdir("commonipc", dir, error);
}

bool socketPathFor(const std::string& service, std::string* path, std::string* error) {
    // Service names become file names: no separators, no hidden files.
    if (!vyrhost::isSafeFileName(service, 64) || service[0] == '.') {
        *error = "bad service name \"" + service + "\"";
        return false;
    }
    std::string dir;
    if (!socketDir(&dir, error)) {
        return false;
    }
    std::string p = dir + "/" + service + ".sock";
    if (p.size() + 4 >= sizeof(sockaddr_un{}.sun_path)) {  // room for the side name
        *error = "socket path too long: " + p;
        return false;
    }
    *path = p;
    return true;
}

bool peerAllowed(int fd, unsigned* peerUid) {
    struct ucred cred;
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) {
        return false;
    }
    if (peerUid != nullptr) {
        *peerUid = cred.uid;
    }
    return cred.uid == ::geteuid() || cred.uid == 0;
}

int connectTo(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
