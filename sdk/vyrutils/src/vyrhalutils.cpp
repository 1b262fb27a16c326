#include "vyrutils/vyrhalutils.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

extern "C" int lock_set(int fd, int type) {
    struct flock lock {};
    switch (type) {
        case VYR_LOCK_SHARED:
            lock.l_type = F_RDLCK;
            break;
        case VYR_LOCK_EXCLUSIVE:
            lock.l_type = F_WRLCK;
            break;
        case VYR_LOCK_RELEASE:
            lock.l_type = F_UNLCK;
            break;
        default:
            errno = EINVAL;
            return -1;
    }
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however the file grows
    while (fcntl(fd, F_SETLKW, &lock) != 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return 0;
}

namespace {

// Repeats a read or write until `len` bytes moved, end of file, or an error;
// an error after some bytes moved reports those bytes.
template <typename Buf, typename Op>
ssize_t transferAll(int fd, Buf* buf, size_t len, Op op) {
    size_t done = 0;
    while (done < len) {
        ssize_t n = op(fd, buf + done, len - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

extern "C" ssize_t full_read(int fd, void* buf, size_t len) {
    return transferAll(fd, static_cast<char*>(buf), len, read);
}

extern "C" ssize_t full_write(int fd, const void* buf, size_t len) {
    return transferAll(fd, static_cast<const char*>(buf), len, write);
}

extern "C" ssize_t safe_read(int fd, void* buf, size_t len) {
    ssize_t n;
    do {
        n = read(fd, buf, len);
    } while (n < 0 && errno == EINTR);
    return n;
}
