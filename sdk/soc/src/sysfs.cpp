#include "vyrsoc/sysfs.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/sim.h"

namespace {

ssize_t readSome(int fd, char* buf, size_t len) {
    size_t done = 0;
    while (done < len) {
        ssize_t n = read(fd, buf + done, len - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

extern "C" int tvReadSysfs(const char* path, char* buf, int size) {
    vyrsoc::sim::record("tvReadSysfs", vyrsoc::sim::args(path, size));
    int programmed = vyrsoc::sim::resultOr("tvReadSysfs", 0);
    if (path == nullptr || buf == nullptr || size <= 0 || programmed < 0) {
        return -1;
    }
    vyrhost::UniqueFd fd(open(VYR_PATH(path), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return -1;
    }
    // Read into a scratch copy so that a failed read leaves the caller's buffer alone.
    std::string text(static_cast<size_t>(size - 1), '\0');
    ssize_t n = readSome(fd.get(), &text[0], text.size());
    if (n < 0) {
        return -1;
    }
    std::memcpy(buf, text.data(), static_cast<size_t>(n));
    buf[n] = '\0';
    return 0;
}

extern "C" int tvWriteSysfs(const char* path, const char* value) {
    vyrsoc::sim::record("tvWriteSysfs", vyrsoc::sim::args(path, value));
    int programmed = vyrsoc::sim::resultOr("tvWriteSysfs", 0);
    if (path == nullptr || value == nullptr || programmed < 0) {
        return -1;
    }
    vyrhost::UniqueFd fd(open(VYR_PATH(path), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) {
        return -1;
    }
    size_t len = std::strlen(value);
    size_t done = 0;
    while (done < len) {
        ssize_t n = write(fd.get(), value + done, len - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

namespace vyrsoc::sim {

std::vector<std::string> sysfsWrites(const std::string& path) {
    std::vector<std::string> texts;
    const std::string prefix = path + ", ";
    for (const Call& call : callsTo("tvWriteSysfs")) {
        if (call.args.compare(0, prefix.size(), prefix) == 0) {
            texts.push_back(call.args.substr(prefix.size()));
        }
    }
    return texts;
}

}  // namespace vyrsoc::sim
