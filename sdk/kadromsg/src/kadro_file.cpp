#include "KadroFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/swap.h>
#include <unistd.h>

#include "vyrhost/unique_fd.h"

namespace utils {
namespace file {

int remove(const std::string& path) {
    return ::remove(path.c_str());
}

int swapoff(const std::string& path) {
    return ::swapoff(path.c_str());
}

bool isFileExisting(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool createFile(const std::string& path) {
    // Only a new file is opened: whatever else holds the name (a FIFO, a device, a link) is
    // never opened, so the call neither waits nor acts on a device.
    vyrhost::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.valid()) {
        return true;
    }
    struct stat st;
    return errno == EEXIST && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace file
}  // namespace utils
