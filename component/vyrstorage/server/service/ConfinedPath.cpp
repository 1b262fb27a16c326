#define LOG_TAG "Storage@ConfinedPath"
#include "ConfinedPath.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "StorageConfig.h"

namespace storage {
namespace {
using vyrhost::UniqueFd;

std::atomic<bool> g_walkOnly{false};

bool within(const std::string& path, const std::string& root) {
    if (root == "/") {
        return true;
    }
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// Elements of `rel`, empty ones ("//") skipped; false for "." or "..".
bool elementsOf(const std::string& rel, std::vector<std::string>* out) {
    size_t pos = 0;
    while (pos <= rel.size()) {
        size_t end = rel.find('/', pos);
        std::string e = rel.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (e == "." || e == "..") {
            return false;
        }
        if (!e.empty()) {
            out->push_back(e);
        }
        if (end == std::string::npos) {
            break;
        }
        pos = end + 1;
    }
    return true;
}

// The first `count` elements joined by "/" ("" for none).
std::string joined(const std::vector<std::string>& elems, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < elems.size(); ++i) {
        out += (out.empty() ? "" : "/") + elems[i];
    }
    return out;
}

// The allowed root that holds `path` lexically, the longest one (the deepest place a link may
// not leave), opened, and the path's elements below it; false with errno (EACCES: under no
// root, or a "." or ".." element).
bool beneathRoot(const std::string& path, UniqueFd* rootFd, std::vector<std::string>* elems) {
    std::string root;
    for (const std::string& r : AllowedRoots()) {
        if (within(path, r) && r.size() > root.size()) {
            root = r;
        }
    }
    if (root.empty() || path.empty() || path[0] != '/' ||
        !elementsOf(root == "/" ? path : path.substr(root.size()), elems)) {
        errno = EACCES;
        return false;
    }
    rootFd->reset(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return rootFd->valid();
}

// The /proc name of an open descriptor: it reaches exactly that inode, whatever its path now.
std::string procPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

int walkBeneath(int rootFd, const std::string& rel, int flags, mode_t mode) {
    std::vector<std::string> elems;
    if (!elementsOf(rel, &elems)) {
        errno = EXDEV;
        return -1;
    }
    if (elems.empty()) {
        return openat(rootFd, ".", flags | O_CLOEXEC, mode);
    }
    UniqueFd cur(openat(rootFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (size_t i = 0; cur && i + 1 < elems.size(); ++i) {
        cur.reset(openat(cur.get(), elems[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (!cur) {
        return -1;
    }
    return openat(cur.get(), elems.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}
}  // namespace

void SetWalkWithoutOpenat2(bool walk) {
    g_walkOnly = walk;
}

int OpenBeneath(int rootFd, const std::string& rel, int flags, mode_t mode) {
    if (!g_walkOnly) {
        struct open_how how = {};
        how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
        how.mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        for (int attempt = 0; attempt < 8; ++attempt) {
            long fd = syscall(SYS_openat2, rootFd, rel.empty() ? "." : rel.c_str(), &how, sizeof(how));
            if (fd >= 0) {
                return static_cast<int>(fd);
            }
            // EAGAIN: a rename raced the lookup; the kernel asks for another try.
            if (errno != EAGAIN && errno != EINTR) {
                break;
            }
        }
        if (errno != ENOSYS) {
            return -1;
        }
    }
    return walkBeneath(rootFd, rel, flags, mode);
}

bool ResolveClientPath(const std::string& raw, ConfinedPath* out) {
    std::string path = raw;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (!IsAllowedClientPath(path)) {
        errno = EACCES;
        return false;
    }
    UniqueFd rootFd;
    std::vector<std::string> elems;
    if (!beneathRoot(path, &rootFd, &elems)) {
        return false;
    }
    if (elems.empty()) {
        out->dir = std::move(rootFd);
        out->name = ".";
        out->isRoot = true;
        return true;
    }
    UniqueFd dir(OpenBeneath(rootFd.get(), joined(elems, elems.size() - 1), O_PATH | O_DIRECTORY));
    if (!dir) {
        return false;
    }
    out->dir = std::move(dir);
    out->name = elems.back();
    out->isRoot = false;
    return true;
}

UniqueFd OpenClientPath(const std::string& path, bool followLast) {
    UniqueFd rootFd;
    std::vector<std::string> elems;
    if (!beneathRoot(path, &rootFd, &elems)) {
        return UniqueFd();
    }
    return UniqueFd(
        OpenBeneath(rootFd.get(), joined(elems, elems.size()), O_PATH | (followLast ? 0 : O_NOFOLLOW)));
}

int MakeDirsBeneath(const std::string& path, mode_t mode, UniqueFd* made) {
    UniqueFd rootFd;
    std::vector<std::string> elems;
    if (!beneathRoot(path, &rootFd, &elems)) {
        return errno;
    }
    if (elems.empty()) {
        return EEXIST;
    }
    UniqueFd cur(OpenBeneath(rootFd.get(), "", O_PATH | O_DIRECTORY));
    for (size_t i = 0; cur && i < elems.size(); ++i) {
        bool last = i + 1 == elems.size();
        if (mkdirat(cur.get(), elems[i].c_str(), mode) != 0 && (errno != EEXIST || last)) {
            return errno;
        }
        // Opened anew beneath the root: a folder swapped since the mkdir is whatever lies there now.
        cur.reset(OpenBeneath(rootFd.get(), joined(elems, i + 1),
                              (last ? O_RDONLY | O_NOFOLLOW : O_PATH) | O_DIRECTORY));
    }
    if (!cur) {
        return errno;
    }
    *made = std::move(cur);
    return 0;
}

UniqueFd ReopenRegular(int pathFd) {
    struct stat st;
    if (pathFd < 0 || fstat(pathFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return UniqueFd();
    }
    UniqueFd fd(open(procPath(pathFd).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat again;
    if (!fd || fstat(fd.get(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino) {
        return UniqueFd();
    }
    return fd;
}

UniqueFd ReopenDirectory(int pathFd) {
    return UniqueFd(openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int StatEntry(const ConfinedPath& p, struct stat* st) {
    return fstatat(p.dir.get(), p.name.c_str(), st, AT_SYMLINK_NOFOLLOW);
}

int OpenEntry(const ConfinedPath& p, int flags, mode_t mode) {
    struct stat st;
    if (StatEntry(p, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        errno = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    UniqueFd fd(
        openat(p.dir.get(), p.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode & 0777));
    if (!fd) {
        return -1;
    }
    if (fstat(fd.get(), &st) != 0) {
        return -1;
    }
    // Checked again on what was opened: the entry may have been swapped in between.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0 && fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
        return -1;
    }
    return fd.release();
}

int ChmodEntry(const ConfinedPath& p, mode_t mode) {
    UniqueFd fd(openat(p.dir.get(), p.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0) {
        return errno;
    }
    if (S_ISLNK(st.st_mode)) {
        return ELOOP;
    }
    // An O_PATH descriptor takes no fchmod; its own /proc entry names exactly that inode.
    return chmod(procPath(fd.get()).c_str(), mode) == 0 ? 0 : errno;
}

bool SameEntry(const ConfinedPath& a, const ConfinedPath& b) {
    struct stat sa;
    struct stat sb;
    return StatEntry(a, &sa) == 0 && StatEntry(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

UniqueFd CreateTempBeside(int dirFd, const std::string& name, std::string* tmpName) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        unsigned char r[4] = {};
        if (getrandom(r, sizeof(r), 0) != static_cast<ssize_t>(sizeof(r))) {
            return UniqueFd();
        }
        char suffix[16];
        std::snprintf(suffix, sizeof(suffix), ".tmp%02x%02x%02x%02x", r[0], r[1], r[2], r[3]);
        // A name that would pass the file system's limit is cut at the front, never the suffix.
        std::string base = name.size() > 200 ? name.substr(0, 200) : name;
        std::string candidate = "." + base + suffix;
        UniqueFd fd(
            openat(dirFd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd) {
            *tmpName = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return UniqueFd();
}

}  // namespace storage
