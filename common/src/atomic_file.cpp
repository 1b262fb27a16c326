#include "vyrhost/atomic_file.h"
#include <algorithm>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vyrhost/retry_eintr.h"
#include "vyrhost/unique_fd.h"

namespace vyrhost {

namespace {

// The temporary file until it is renamed into place; removed, errno kept, on any failure.
class TempName {
public:
    explicit TempName(const char* name) : m_name(name) {}
    ~TempName() {
        if (!m_name.empty()) {
            int saved = errno;
            ::unlink(m_name.c_str());
            errno = saved;
        }
    }
    TempName(const TempName&) = delete;
    TempName& operator=(const TempName&) = delete;
    void keep() { m_name.clear(); }

private:
    std::string m_name;
};

}  // namespace

namespace {

constexpr const char* kTempMark = ".tmp";
constexpr size_t kTempRandom = 6;

void splitPath(const std::string& path, std::string* dir, std::string* base) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        *dir = ".";
        *base = path;
    } else {
        *dir = slash == 0 ? "/" : path.substr(0, slash);
        *base = path.substr(slash + 1);
    }
}

// The name a temporary file of `base` starts with: the base and the mark, the
// base cut where the whole would pass the longest name a folder holds.
std::string tempPrefix(const std::string& base) {
    constexpr size_t kNameMax = 255;
    const size_t room = kNameMax - std::strlen(kTempMark) - kTempRandom;
    return (base.size() > room ? base.substr(0, room) : base) + kTempMark;
}

bool sameFile(int fd, const std::string& name) {
    struct stat a;
    struct stat b;
    return ::fstat(fd, &a) == 0 && ::lstat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A fresh temporary file beside `path`, locked for as long as its writer lives:
// the lock tells a live writer's file from one a killed writer left.
UniqueFd makeTemp(const std::string& path, std::string* nameOut) {
    std::string dir;
    std::string base;
    splitPath(path, &dir, &base);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string tmpl = dir + "/" + tempPrefix(base) + std::string(kTempRandom, 'X');
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        UniqueFd fd(mkostemp(name.data(), O_CLOEXEC));
        if (!fd) {
            return fd;
        }
        // Losing the lock or the name here means a cleaner took the file for stale.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && sameFile(fd.get(), name.data())) {
            *nameOut = name.data();
            return fd;
        }
    }
    errno = EAGAIN;
    return UniqueFd();
}

}  // namespace

int removeStaleTemps(const std::string& path) {
    std::string dir;
    std::string base;
    splitPath(path, &dir, &base);
    std::string prefix = tempPrefix(base);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return 0;
    }
    int removed = 0;
    while (struct dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry.size() != prefix.size() + kTempRandom || entry.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string name = dir + "/" + entry;
        UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // Only a file no live writer holds, and still the one under that name.
        if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && sameFile(fd.get(), name) &&
            ::unlink(name.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(d);
    return removed;
}

bool writeFull(int fd, const void* data, size_t len) {
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        ssize_t n = retryEintr([&] { return ::write(fd, p, len); });
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

int writeFileAtomic(const std::string& path, const std::string& data, unsigned mode) {
    std::string dir;
    std::string base;
    splitPath(path, &dir, &base);
    removeStaleTemps(path);
    std::string name;
    UniqueFd fd = makeTemp(path, &name);
    if (!fd) {
        return -1;
    }
    TempName temp(name.c_str());
    if (!writeFull(fd.get(), data.data(), data.size())) {
        return -1;
    }
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
        return -1;
    }
    // Renamed while still open and locked, so no cleaner takes it meanwhile.
    if (::rename(name.c_str(), path.c_str()) != 0) {
        return -1;
    }
    temp.keep();
    fd.reset();
    UniqueFd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd) {
        ::fsync(dfd.get());
    }
    return 0;
}

unsigned plainOpenMode(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        return st.st_mode & 07777;
    }
    // umask() itself would change the mask for every thread for a moment.
    std::string status;
    mode_t mask = 0;
    size_t at = std::string::npos;
    if (readFile("/proc/self/status", &status) && (at = status.find("\nUmask:")) != std::string::npos) {
        mask = static_cast<mode_t>(std::strtoul(status.c_str() + at + 7, nullptr, 8));
    } else {
        mask = ::umask(077);
        ::umask(mask);
    }
    return 0666 & ~mask & 0777;
}

int makeDirs(const std::string& path, unsigned mode) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty()) {
            continue;
        }
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return -1;
        }
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return -1;
    }
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    return 0;
}

bool folderInsideTree(const std::string& folder, const std::string& tree) {
    struct stat top;
    if (::stat(tree.c_str(), &top) != 0) {
        return true;
    }
    UniqueFd cur(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Bounded: a file system may loop.
    for (int depth = 0; cur && depth < 4096; ++depth) {
        struct stat st;
        if (::fstat(cur.get(), &st) != 0) {
            return true;
        }
        if (st.st_dev == top.st_dev && st.st_ino == top.st_ino) {
            return true;
        }
        UniqueFd up(::openat(cur.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat su;
        if (!up || ::fstat(up.get(), &su) != 0) {
            return true;
        }
        if (su.st_dev == st.st_dev && su.st_ino == st.st_ino) {
            return false;  // the root, and the tree was not on the way
        }
        cur = std::move(up);
    }
    return true;
}

namespace {

bool readAll(int fd, std::string* data) {
    data->clear();
    char buf[8192];
    for (;;) {
        ssize_t n = retryEintr([&] { return ::read(fd, buf, sizeof buf); });
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        data->append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

bool readFile(const std::string& path, std::string* data) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return fd && readAll(fd.get(), data);
}

bool readRegularFile(const std::string& path, std::string* data, unsigned* mode) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    if (mode != nullptr) {
        *mode = st.st_mode & 07777;
    }
    return readAll(fd.get(), data);
}

bool readBoundedFd(int fd, std::string* data, size_t maxBytes) {
    data->clear();
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    // The size may change under us: never read past the cap.
    data->resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
    size_t got = 0;
    for (;;) {
        if (got == data->size()) {
            if (got > maxBytes) {
                break;
            }
            data->resize(std::min(maxBytes + 1, data->size() * 2 + 4096));
        }
        ssize_t n = retryEintr([&] { return ::read(fd, &(*data)[got], data->size() - got); });
        if (n < 0) {
            data->clear();
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        data->clear();
        errno = EFBIG;
        return false;
    }
    data->resize(got);
    return true;
}

bool readOutsideFile(const std::string& path, std::string* data, size_t maxBytes, bool followLinks) {
    data->clear();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
    return fd && readBoundedFd(fd.get(), data, maxBytes);
}

bool readOwnFile(const std::string& path, std::string* data, size_t maxBytes) {
    data->clear();
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid()) {
        return false;
    }
    return readBoundedFd(fd.get(), data, maxBytes);
}

}  // namespace vyrhost
