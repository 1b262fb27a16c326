#include "endpoint.h"

#include <sys/un.h>
#include <unistd.h>

#include "IpcSocketPath.h"
#include "vyrhost/runtime_dir.h"
#include "vyrhost/unix_socket.h"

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
    vyrhost::PeerCredentials cred;
    if (!vyrhost::peerCredentials(fd, &cred)) {
        return false;
    }
    if (peerUid != nullptr) {
        *peerUid = cred.uid;
    }
    return cred.uid == ::geteuid() || cred.uid == 0;
}

}  // namespace detail

bool serviceSocketPath(const std::string& service, std::string* path, std::string* error) {
    return detail::socketPathFor(service, path, error);
}

}  // namespace ipc
}  // namespace pemora
