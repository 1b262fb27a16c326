#include "RootedOpen.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "StorageConfig.h"

namespace storage {
namespace {

std::string procPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Without openat2: one element at a time, refusing every link and "..".
vyrhost::UniqueFd walkNoLinks(int rootFd, const std::string& rel) {
    vyrhost::UniqueFd cur(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
    size_t pos = 0;
    while (cur && pos < rel.size()) {
        size_t end = rel.find('/', pos);
        std::string elem = rel.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? rel.size() : end + 1;
        if (elem.empty() || elem == ".") {
            continue;
        }
        struct stat st;
        if (elem == "..") {
            errno = EXDEV;
            return vyrhost::UniqueFd();
        }
        vyrhost::UniqueFd next(openat(cur.get(), elem.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next || fstat(next.get(), &st) != 0) {
            return vyrhost::UniqueFd();
        }
        if (S_ISLNK(st.st_mode)) {
            errno = ELOOP;
            return vyrhost::UniqueFd();
        }
        cur = std::move(next);
    }
    return cur;
}

}  // namespace

vyrhost::UniqueFd OpenBeneathRoots(const std::string& path, bool followLast) {
    std::string root;
    for (const std::string& r : AllowedRoots()) {
        std::string bare = r;
        while (bare.size() > 1 && bare.back() == '/') {
            bare.pop_back();
        }
        bool within = path.compare(0, bare.size(), bare) == 0 &&
                      (path.size() == bare.size() || path[bare.size()] == '/' || bare == "/");
        if (within && bare.size() > root.size()) {
            root = bare;
        }
    }
    if (root.empty() || path.empty() || path[0] != '/') {
        errno = EACCES;
        return vyrhost::UniqueFd();
    }
    vyrhost::UniqueFd rootFd(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd) {
        return rootFd;
    }
    std::string rel = path.substr(std::min(path.size(), root.size()));
    while (!rel.empty() && rel[0] == '/') {
        rel.erase(0, 1);
    }
    if (rel.empty()) {
        rel = ".";
    }
    struct open_how how = {};
    how.flags = O_PATH | O_CLOEXEC | (followLast ? 0 : O_NOFOLLOW);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = syscall(SYS_openat2, rootFd.get(), rel.c_str(), &how, sizeof(how));
    if (fd >= 0) {
        return vyrhost::UniqueFd(static_cast<int>(fd));
    }
    if (errno != ENOSYS) {
        return vyrhost::UniqueFd();
    }
    if (followLast) {
        return walkNoLinks(rootFd.get(), rel);
    }
    size_t slash = rel.rfind('/');
    vyrhost::UniqueFd parent = slash == std::string::npos
                                   ? vyrhost::UniqueFd(fcntl(rootFd.get(), F_DUPFD_CLOEXEC, 0))
                                   : walkNoLinks(rootFd.get(), rel.substr(0, slash));
    std::string last = slash == std::string::npos ? rel : rel.substr(slash + 1);
    if (!parent || last == "..") {
        errno = parent ? EXDEV : errno;
        return vyrhost::UniqueFd();
    }
    return vyrhost::UniqueFd(openat(parent.get(), last.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

vyrhost::UniqueFd ReopenRegular(int pathFd) {
    struct stat st;
    if (pathFd < 0 || fstat(pathFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return vyrhost::UniqueFd();
    }
    vyrhost::UniqueFd fd(open(procPath(pathFd).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat again;
    if (!fd || fstat(fd.get(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino) {
        return vyrhost::UniqueFd();
    }
    return fd;
}

vyrhost::UniqueFd ReopenDirectory(int pathFd) {
    return vyrhost::UniqueFd(openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace storage
