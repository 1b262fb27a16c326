#define LOG_TAG "Storage@FileOps"
#include "FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ConfinedPath.h"

#include "StorageConfig.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
using vyrhost::UniqueFd;

const char* const kDeleteCompanions[] = {".desc", ".idx", ".idx.desc", ".xml"};
const char* const kRenameCompanions[] = {".desc", ".idx", ".idx.desc", ".xml", ".xml.sig"};
const char* const kMoveCompanions[] = {".xml", ".idx", ".desc", ".idx.desc", ".xml.sig"};

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string withTrailingSlash(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

// The zero-terminated text at `pos`, and the position after its terminator (npos when
// the buffer holds no terminator there).
std::string textAt(const std::string& buf, size_t pos, size_t* next) {
    if (pos >= buf.size()) {
        *next = std::string::npos;
        return "";
    }
    size_t end = buf.find('\0', pos);
    if (end == std::string::npos) {
        *next = std::string::npos;
        return buf.substr(pos);
    }
    *next = end + 1;
    return buf.substr(pos, end - pos);
}

// Licence names that would name the store or its parent are never used.
bool isLicenceName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

void logFailure(const char* what, int err) {
    STORAGE_LOGE("***E: rc=%d: %s(%d) %s\n", -1, strerror(err), err, what);
}

// How a client path resolved: refused (outside the roots, through a link out, ending in a
// link) or failed (its folder is missing) are different statuses.
enum class Resolved { Ok, Refused, Failed };

Resolved resolve(const std::string& path, ConfinedPath* p) {
    if (!ResolveClientPath(path, p)) {
        int err = errno;
        logFailure(path.c_str(), err);
        return err == EACCES || err == EXDEV || err == ELOOP ? Resolved::Refused : Resolved::Failed;
    }
    struct stat st;
    if (StatEntry(*p, &st) == 0 && S_ISLNK(st.st_mode)) {
        logFailure(path.c_str(), ELOOP);
        return Resolved::Refused;
    }
    return Resolved::Ok;
}

bool protectedEntry(const ConfinedPath& p) {
    struct stat st;
    return StatEntry(p, &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Removes an entry or a tree in `dirFd`, never following links nor leaving the file system.
int removeTreeAt(int dirFd, const std::string& name, dev_t dev, int depth) {
    struct stat st;
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(st.st_mode)) {
        return unlinkat(dirFd, name.c_str(), 0) == 0 ? 0 : errno;
    }
    if (st.st_dev != dev) {
        return EXDEV;
    }
    if (depth > 256) {
        return ENAMETOOLONG;
    }
    UniqueFd d(openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!d) {
        return errno;
    }
    std::vector<std::string> names;
    {
        UniqueFd listed(fcntl(d.get(), F_DUPFD_CLOEXEC, 0));
        DIR* dp = listed ? fdopendir(listed.get()) : nullptr;
        if (dp == nullptr) {
            return errno;
        }
        listed.release();  // the stream owns it now
        while (struct dirent* e = readdir(dp)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                names.emplace_back(e->d_name);
            }
        }
        closedir(dp);
    }
    for (const std::string& n : names) {
        int rc = removeTreeAt(d.get(), n, dev, depth + 1);
        if (rc != 0) {
            return rc;
        }
    }
    return unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int removeTreeAt(const ConfinedPath& p) {
    struct stat st;
    if (StatEntry(p, &st) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    return removeTreeAt(p.dir.get(), p.name, st.st_dev, 0);
}

// The licence store's entry `name` (the store is the service's own folder, not a client path).
bool licenceEntry(const std::string& name, ConfinedPath* p) {
    if (!isLicenceName(name)) {
        return false;
    }
    p->dir.reset(open(LicenceStore().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    p->name = name;
    return p->dir.valid();
}

void removeLicence(const std::string& name) {
    ConfinedPath p;
    if (licenceEntry(name, &p)) {
        removeTreeAt(p);
    }
}

// The temporary file of a write or copy: removed on every path but a successful rename.
class TempEntry {
public:
    TempEntry(int dirFd, std::string name) : m_dir(dirFd), m_name(std::move(name)) {}
    ~TempEntry() {
        if (!m_name.empty()) {
            int saved = errno;
            unlinkat(m_dir, m_name.c_str(), 0);
            errno = saved;
        }
    }
    TempEntry(const TempEntry&) = delete;
    TempEntry& operator=(const TempEntry&) = delete;
    // Renames it onto `target` in the same folder: 0 or an error number.
    int commit(const std::string& target) {
        if (renameat(m_dir, m_name.c_str(), m_dir, target.c_str()) != 0) {
            return errno;
        }
        m_name.clear();
        return 0;
    }

private:
    int m_dir;
    std::string m_name;
};

// Moves the bytes in the kernel where source and destination allow it, else through a buffer.
int copyBytes(int in, int out) {
    for (;;) {
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (n > 0) {
            continue;
        }
        if (n == 0) {
            return 0;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            return errno;
        }
        break;
    }
    std::vector<char> buf(1 << 20);
    for (;;) {
        ssize_t n = vyrhost::retryEintr([&] { return read(in, buf.data(), buf.size()); });
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        if (!vyrhost::writeFull(out, buf.data(), static_cast<size_t>(n))) {
            return errno;
        }
    }
}

// Copies one file's bytes, mode, owner and times into a temporary file beside the
// destination and renames it into place; 0 or an error number.
int copyRegularAt(int srcDir, const char* srcName, int dstDir, const std::string& dstName) {
    UniqueFd in(openat(srcDir, srcName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in) {
        return errno;
    }
    struct stat st;
    if (fstat(in.get(), &st) != 0) {
        return errno;
    }
    if (!S_ISREG(st.st_mode)) {
        return EINVAL;
    }
    std::string tmpName;
    UniqueFd out = CreateTempBeside(dstDir, dstName, &tmpName);
    if (!out) {
        return errno;
    }
    TempEntry temp(dstDir, tmpName);
    int rc = copyBytes(in.get(), out.get());
    if (rc != 0) {
        return rc;
    }
    // Kept as "cp -p" keeps them; an owner that cannot be set leaves the set-id bits off.
    mode_t mode = st.st_mode & 07777;
    if (fchown(out.get(), st.st_uid, st.st_gid) != 0) {
        mode &= 0777;
    }
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out.get(), mode) != 0 || futimens(out.get(), times) != 0 || fsync(out.get()) != 0) {
        return errno;
    }
    int fd = out.release();
    if (close(fd) != 0) {
        return errno;
    }
    return temp.commit(dstName);
}

int copyRegular(const ConfinedPath& src, const ConfinedPath& dst) {
    return copyRegularAt(src.dir.get(), src.name.c_str(), dst.dir.get(), dst.name);
}

// A link copied as the link itself (never followed), as "cp -a" and mv do.
int copyLinkAt(int srcDir, const char* name, int dstDir) {
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = readlinkat(srcDir, name, target.data(), target.size());
    if (n < 0) {
        return errno;
    }
    if (static_cast<size_t>(n) >= target.size()) {
        return ENAMETOOLONG;
    }
    target[static_cast<size_t>(n)] = '\0';
    return symlinkat(target.data(), dstDir, name) == 0 ? 0 : errno;
}

// Deeper trees fail the copy; the walk holds one descriptor per level.
constexpr int kMaxCopyDepth = 256;

struct TreeCopy {
    const std::atomic<bool>* cancel;
    const std::function<void(const std::string&)>* onEntry;
    bool linksAndFailOnOthers;  // a move: nothing may be left behind uncopied
};

// Copies the entries of the folder `srcFd` into the folder `dstFd`, by descriptor (no path
// buffer): 0, 1 when cancelled, else the error number of the first entry that failed.
int copyTreeAt(int srcFd, int dstFd, const std::string& srcPath, int depth, const TreeCopy& job) {
    UniqueFd listed(fcntl(srcFd, F_DUPFD_CLOEXEC, 0));
    DIR* dp = listed ? fdopendir(listed.get()) : nullptr;
    if (dp == nullptr) {
        int err = errno;
        STORAGE_LOGD("opendir('%s'): failed\n", srcPath.c_str());
        return err;
    }
    listed.release();  // the stream owns it now
    int rc = 0;
    while (rc == 0) {
        errno = 0;
        struct dirent* e = readdir(dp);
        if (e == nullptr) {
            rc = errno;
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
            continue;
        }
        std::string path = srcPath + e->d_name;
        if (*job.onEntry) {
            (*job.onEntry)(path);
        }
        if (job.cancel != nullptr && job.cancel->load()) {
            rc = 1;
            break;
        }
        struct stat st;
        if (fstatat(srcFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            rc = errno;
            STORAGE_LOGE("***E: cannot stat '%s': %s(%d)\n", path.c_str(), strerror(rc), rc);
            break;
        }
        if (S_ISREG(st.st_mode)) {
            rc = copyRegularAt(srcFd, e->d_name, dstFd, e->d_name);
        } else if (S_ISDIR(st.st_mode)) {
            if (depth >= kMaxCopyDepth) {
                rc = ELOOP;
            } else if (mkdirat(dstFd, e->d_name, 0777) != 0 && errno != EEXIST) {
                rc = errno;
                STORAGE_LOGW("-- cannot create directory: %s(%d)", path.c_str(), rc);
            } else {
                UniqueFd sub(openat(srcFd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                UniqueFd subDst(openat(dstFd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                rc =
                    !sub || !subDst ? errno : copyTreeAt(sub.get(), subDst.get(), path + "/", depth + 1, job);
            }
        } else if (job.linksAndFailOnOthers) {
            rc = S_ISLNK(st.st_mode) ? copyLinkAt(srcFd, e->d_name, dstFd) : EINVAL;
        }
        if (rc != 0 && rc != 1) {
            STORAGE_LOGE("***E: cannot copy '%s': %s(%d)\n", path.c_str(), strerror(rc), rc);
        }
    }
    closedir(dp);
    return rc;
}

int copyDir(const std::string& src, const std::string& dst, const TreeCopy& job);

// mv's result: a rename, else (another file system) a copy followed by the source's removal.
// A failed copy leaves the destination as it was.
int moveEntry(const ConfinedPath& src, const std::string& srcPath, const ConfinedPath& dst,
              const std::string& dstPath) {
    if (renameat(src.dir.get(), src.name.c_str(), dst.dir.get(), dst.name.c_str()) == 0) {
        return 0;
    }
    if (errno != EXDEV) {
        return errno;
    }
    struct stat st;
    if (StatEntry(src, &st) != 0) {
        return errno;
    }
    if (S_ISDIR(st.st_mode)) {
        struct stat existing;
        if (StatEntry(dst, &existing) == 0) {
            return EEXIST;
        }
        std::function<void(const std::string&)> none;
        int rc =
            copyDir(withTrailingSlash(srcPath), withTrailingSlash(dstPath), TreeCopy{nullptr, &none, true});
        if (rc != 0) {
            removeTreeAt(dst);
            return rc < 0 ? EIO : rc;
        }
        return removeTreeAt(src);
    }
    int rc = copyRegular(src, dst);
    if (rc != 0) {
        return rc;
    }
    return unlinkat(src.dir.get(), src.name.c_str(), 0) == 0 ? 0 : errno;
}

// A companion's or licence's move: both paths resolved anew, failures ignored.
void moveCompanion(const std::string& src, const std::string& dst) {
    ConfinedPath s;
    ConfinedPath d;
    if (ResolveClientPath(src, &s) && ResolveClientPath(dst, &d)) {
        moveEntry(s, src, d, dst);
    }
}

// The rename and move buffer: the recording flag, then both paths, resolved; false
// (logged) for a short buffer or a path the client may not name, with `status` set.
bool pathPair(const std::string& request, std::string* src, std::string* dst, ConfinedPath* s,
              ConfinedPath* d, bool* isPvrRec, uint8_t* status) {
    size_t next = 0;
    *src = textAt(request, 1, &next);
    *dst = next != std::string::npos ? textAt(request, next, &next) : "";
    STORAGE_LOGD("---: '%s' -> '%s'\n", src->c_str(), dst->c_str());
    *status = kFileBadRequest;
    if (request.empty()) {
        return false;
    }
    Resolved a = resolve(*src, s);
    Resolved b = a == Resolved::Refused ? Resolved::Refused : resolve(*dst, d);
    if (a == Resolved::Refused || b == Resolved::Refused || s->isRoot || d->isRoot) {
        logFailure("outside the allowed roots", EACCES);
        return false;
    }
    if (a == Resolved::Failed || b == Resolved::Failed) {
        *status = kFileFailed;
        return false;
    }
    *isPvrRec = request[0] != 0;
    return true;
}
// The path at the start of a delete request and its flag byte `skip` bytes after the
// terminator (0 unless both the buffer and `len` hold it); false (logged) for a refused path.
bool pathAndFlag(const std::string& request, int len, size_t skip, std::string* path, ConfinedPath* p,
                 uint8_t* flag, uint8_t* status) {
    size_t next = 0;
    *path = textAt(request, 0, &next);
    Resolved r = resolve(*path, p);
    if (r != Resolved::Ok || p->isRoot) {
        *status = r == Resolved::Failed ? kFileFailed : kFileBadRequest;
        return false;
    }
    *flag = 0;
    if (next != std::string::npos && next + skip < request.size() && next + skip < static_cast<size_t>(len)) {
        *flag = static_cast<uint8_t>(request[next + skip]);
    }
    return true;
}

// True when the folder `dirFd` is `tree` or lies inside it (walking up its parents).
bool insideTree(int dirFd, const struct stat& tree) {
    UniqueFd cur(openat(dirFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int depth = 0; cur && depth < 4096; ++depth) {
        struct stat st;
        if (fstat(cur.get(), &st) != 0) {
            return true;
        }
        if (st.st_dev == tree.st_dev && st.st_ino == tree.st_ino) {
            return true;
        }
        UniqueFd up(openat(cur.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat su;
        if (!up || fstat(up.get(), &su) != 0) {
            return true;
        }
        if (su.st_dev == st.st_dev && su.st_ino == st.st_ino) {
            return false;  // the top of the tree
        }
        cur = std::move(up);
    }
    return true;
}
}  // namespace

std::string LicenceStore() {
    return vyrhost::rootPath("/etc/kadrotv/database/licenses/");
}

bool IsClientPathUsable(const std::string& path) {
    if (!IsAllowedClientPath(path)) {
        return false;
    }
    struct stat st;
    return lstat(withoutTrailingSlashes(path).c_str(), &st) != 0 || !S_ISLNK(st.st_mode);
}

bool is_protected(const std::string& path) {
    ConfinedPath p;
    return ResolveClientPath(path, &p) && protectedEntry(p);
}

std::string get_filename_from_path(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RemoveTree(const std::string& path) {
    // By descriptor from its parent: the tree may be another user's, swapping its folders.
    std::string entry = withoutTrailingSlashes(path);
    size_t slash = entry.rfind('/');
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : entry.substr(0, slash);
    ConfinedPath p;
    p.dir.reset(open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    p.name = entry.substr(slash == std::string::npos ? 0 : slash + 1);
    if (!p.dir) {
        return errno == ENOENT ? 0 : errno;
    }
    return removeTreeAt(p);
}

namespace {
int browseAt(int dirFd, const std::string& dir, size_t bufSize, bool recurseFirst,
             const FileCallback& callback, int depth) {
    STORAGE_LOGD("- browse_dir('%s', %d, %d)\n", dir.c_str(), static_cast<int>(dir.size()),
                 static_cast<int>(bufSize));
    UniqueFd owned(dirFd);
    DIR* d = fdopendir(owned.get());
    if (d == nullptr) {
        int err = errno;
        STORAGE_LOGD("opendir('%s'): failed\n", dir.c_str());
        return err;
    }
    owned.release();  // the stream owns it now
    int rc = 0;
    while (rc == 0) {
        errno = 0;
        struct dirent* e = readdir(d);
        if (e == nullptr) {
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) {
            continue;
        }
        std::string path = dir + e->d_name;
        if (path.size() + 2 >= bufSize) {
            STORAGE_LOGE("***E: full path for '%s' too long\n", e->d_name);
            continue;
        }
        struct stat st;
        if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            rc = errno;
            STORAGE_LOGE("***E: cannot stat '%s': %s(%d)\n", path.c_str(), strerror(rc), rc);
            break;
        }
        if (!recurseFirst) {
            rc = callback(path, st);
            if (rc != 0) {
                break;
            }
        }
        if (S_ISDIR(st.st_mode) && depth >= 128) {
            rc = ELOOP;
            STORAGE_LOGE("***E: '%s' lies too deep\n", path.c_str());
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            int sub = openat(dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            rc = sub < 0 ? errno : browseAt(sub, path + "/", bufSize, recurseFirst, callback, depth + 1);
            if (rc != 0) {
                break;
            }
        }
        if (recurseFirst) {
            rc = callback(path, st);
        }
    }
    closedir(d);
    return rc;
}
}  // namespace

int BrowseDir(const std::string& dir, size_t bufSize, bool recurseFirst, const FileCallback& callback) {
    ConfinedPath p;
    if (!ResolveClientPath(dir, &p)) {
        int err = errno;
        STORAGE_LOGD("opendir('%s'): failed\n", dir.c_str());
        return err;
    }
    int fd = openat(p.dir.get(), p.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        STORAGE_LOGD("opendir('%s'): failed\n", dir.c_str());
        return err;
    }
    return browseAt(fd, withTrailingSlash(dir), bufSize, recurseFirst, callback, 0);
}

uint8_t DeleteFileRequest(const std::string& request, int len) {
    if (len < 1) {
        STORAGE_LOGE("***E: not enought input data\n");
        return kFileBadRequest;
    }
    std::string path;
    ConfinedPath p;
    uint8_t flag = 0;
    uint8_t status = kFileBadRequest;
    if (!pathAndFlag(request, len, 0, &path, &p, &flag, &status)) {
        return status;
    }
    if (protectedEntry(p)) {
        STORAGE_LOGE("***E: the file is protected\n");
        return kFileProtected;
    }
    if (unlinkat(p.dir.get(), p.name.c_str(), 0) != 0) {
        logFailure(path.c_str(), errno);
        return kFileFailed;
    }
    if (flag > 0) {
        for (const char* c : kDeleteCompanions) {
            unlinkat(p.dir.get(), (p.name + c).c_str(), 0);
        }
        if (flag == 2) {
            removeLicence(get_filename_from_path(path));
        }
    }
    return kFileOk;
}

uint8_t DeleteDirRequest(const std::string& request, int mode, int len) {
    if (len < 2) {
        STORAGE_LOGE("-- not enough input data\n");
        return kFileBadRequest;
    }
    if (mode != 1 && mode != 2) {
        STORAGE_LOGE("-- invalid erase mode\n");
        return kFileBadRequest;
    }
    std::string path;
    ConfinedPath p;
    uint8_t flag = 0;
    uint8_t status = kFileBadRequest;
    if (!pathAndFlag(request, len, 1, &path, &p, &flag, &status)) {
        return status == kFileFailed ? kFileProtected : status;
    }
    if (flag == 2) {
        BrowseDir(withTrailingSlash(path), PATH_MAX, false, [](const std::string& f, const struct stat& st) {
            if (S_ISREG(st.st_mode) && f.size() >= 3 && f.compare(f.size() - 3, 3, ".ts") == 0) {
                removeLicence(get_filename_from_path(f));
            }
            return 0;
        });
    }
    int rc =
        mode == 2 ? removeTreeAt(p) : (unlinkat(p.dir.get(), p.name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno);
    if (rc != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(rc), rc);
        return kFileProtected;
    }
    return kFileOk;
}

uint8_t RenameRequest(const std::string& request) {
    std::string src, dst;
    ConfinedPath s, d;
    bool isPvrRec = false;
    uint8_t status = kFileBadRequest;
    if (!pathPair(request, &src, &dst, &s, &d, &isPvrRec, &status)) {
        return status;
    }
    if (protectedEntry(d)) {
        STORAGE_LOGE("***E: the file is protected\n");
        return kFileProtected;
    }
    // One file under two spellings: removing the destination would remove the source.
    if (src == dst || SameEntry(s, d)) {
        logFailure("same file", EINVAL);
        return kFileFailed;
    }
    // The destination stays until the source is in its place: rename(2) replaces it in one
    // step, and a copy to another file system is renamed over it only once it is whole.
    struct stat existing;
    if (StatEntry(d, &existing) == 0 && S_ISDIR(existing.st_mode)) {
        logFailure(dst.c_str(), EISDIR);
        return kFileFailed;
    }
    int rc = moveEntry(s, src, d, dst);
    if (rc != 0) {
        logFailure(src.c_str(), rc);
        return kFileFailed;
    }
    if (isPvrRec) {
        for (const char* c : kRenameCompanions) {
            moveCompanion(src + c, dst + c);
        }
        ConfinedPath from, to;
        if (licenceEntry(get_filename_from_path(src), &from) &&
            licenceEntry(get_filename_from_path(dst), &to)) {
            moveEntry(from, LicenceStore() + from.name, to, LicenceStore() + to.name);
        }
    }
    return kFileOk;
}

uint8_t MoveRequest(const std::string& request) {
    std::string src, dst;
    ConfinedPath s, d;
    bool isPvrRec = false;
    uint8_t status = kFileBadRequest;
    if (!pathPair(request, &src, &dst, &s, &d, &isPvrRec, &status)) {
        return status;
    }
    if (SameEntry(s, d)) {
        logFailure("same file", EINVAL);
        return kFileFailed;
    }
    int rc = 0;
    if (!src.empty() && src.back() == '/') {
        // Only another file system falls back to a copy: an existing destination is kept.
        rc = moveEntry(s, src, d, dst);
    } else if (renameat(s.dir.get(), s.name.c_str(), d.dir.get(), d.name.c_str()) == 0) {
        if (isPvrRec) {
            for (const char* c : kMoveCompanions) {
                ConfinedPath cs, cd;
                if (ResolveClientPath(src + c, &cs) && ResolveClientPath(dst + c, &cd)) {
                    renameat(cs.dir.get(), cs.name.c_str(), cd.dir.get(), cd.name.c_str());
                }
            }
        }
    } else if ((rc = errno) == EXDEV) {
        // A failed copy leaves the destination as it was: nothing to remove.
        rc = CopyFile(src, dst);
        if (rc == 0) {
            unlinkat(s.dir.get(), s.name.c_str(), 0);
            for (const char* c : kMoveCompanions) {
                if (isPvrRec) {
                    CopyFile(src + c, dst + c);
                }
                unlinkat(s.dir.get(), (s.name + c).c_str(), 0);
            }
        }
    }
    if (rc != 0) {
        logFailure(src.c_str(), rc);
        return kFileFailed;
    }
    return kFileOk;
}

uint8_t WriteRequest(const std::string& request) {
    size_t next = 0;
    std::string path = textAt(request, 0, &next);
    if (request.empty() || next == std::string::npos || next >= request.size()) {
        STORAGE_LOGE("***E: not enough input data\n");
        return kFileBadRequest;
    }
    ConfinedPath p;
    Resolved r = resolve(path, &p);
    if (r == Resolved::Refused || p.isRoot) {
        return kFileBadRequest;
    }
    if (r == Resolved::Failed) {
        return kFileFailed;
    }
    mode_t mode = 0644;
    struct stat st;
    if (StatEntry(p, &st) == 0) {
        mode = st.st_mode & 0777;
        if ((mode & S_IWUSR) == 0) {
            // A protected file whose permission can be changed is written.
            mode |= 0222;
            if (ChmodEntry(p, mode) != 0) {
                STORAGE_LOGE("***E: the file is protected\n");
                return kFileProtected;
            }
        }
    }
    std::string tmpName;
    UniqueFd out = CreateTempBeside(p.dir.get(), p.name, &tmpName);
    int err = out ? 0 : errno;
    if (out) {
        TempEntry temp(p.dir.get(), tmpName);
        const std::string data = request.substr(next);
        if (!vyrhost::writeFull(out.get(), data.data(), data.size()) || fchmod(out.get(), mode) != 0 ||
            fsync(out.get()) != 0) {
            err = errno;
        } else {
            int fd = out.release();
            err = close(fd) != 0 ? errno : temp.commit(p.name);
        }
        if (err == 0) {
            STORAGE_LOGD("<FS>:  Write file was successful (fileSize=%d): %s\n",
                         static_cast<int>(data.size()), path.c_str());
            return kFileOk;
        }
    }
    STORAGE_LOGE("***E: write failed: %s(%d)\n", strerror(err), err);
    return kFileFailed;
}

uint8_t SetProtectedRequest(const std::string& request) {
    if (request.empty() || (request[0] != 1 && request[0] != 2)) {
        return kFileBadRequest;
    }
    size_t next = 0;
    std::string path = textAt(request, 1, &next);
    ConfinedPath p;
    Resolved r = resolve(path, &p);
    if (r == Resolved::Refused) {
        return kFileBadRequest;
    }
    struct stat st;
    if (r == Resolved::Failed || StatEntry(p, &st) != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(errno), errno);
        return kFileProtected;
    }
    mode_t mode = request[0] == 1 ? (st.st_mode | 0222) : (st.st_mode & ~static_cast<mode_t>(0222));
    int rc = ChmodEntry(p, mode & 07777);
    if (rc != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(rc), rc);
        return kFileProtected;
    }
    return kFileOk;
}

uint8_t CopyFile(const std::string& src, const std::string& dst) {
    ConfinedPath s, d;
    Resolved a = resolve(src, &s);
    Resolved b = a == Resolved::Refused ? Resolved::Refused : resolve(dst, &d);
    if (a == Resolved::Refused || b == Resolved::Refused) {
        logFailure("outside the allowed roots", EACCES);
        return 1;
    }
    if (a == Resolved::Failed || b == Resolved::Failed) {
        return ENOENT;
    }
    if (protectedEntry(d)) {
        return kCopyProtected;
    }
    // "cp -p" refuses a file copied onto itself, whatever the spelling; so does this.
    if (SameEntry(s, d)) {
        STORAGE_LOGE("-- '%s' and '%s' are the same file\n", src.c_str(), dst.c_str());
        return 1;
    }
    int rc = copyRegular(s, d);
    if (rc != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", rc, strerror(rc), rc);
    }
    return static_cast<uint8_t>(rc);
}

namespace {
// The walker's callback of a directory copy: each entry of the source at the same place under
// the destination.
struct CopyDirParams {
    std::string from;
    std::string to;
    const std::atomic<bool>* cancel;
    const std::function<void(const std::string&)>* onEntry;
};
}  // namespace

int copy_file_callback(void* context, const std::string& path, const struct stat& st) {
    const auto* params = static_cast<const CopyDirParams*>(context);
    if (*params->onEntry) {
        (*params->onEntry)(path);
    }
    if (params->cancel != nullptr && params->cancel->load()) {
        return 1;
    }
    std::string target = params->to + path.substr(params->from.size());
    if (S_ISREG(st.st_mode)) {
        return static_cast<int>(CopyFile(path, target));
    }
    if (S_ISDIR(st.st_mode)) {
        ConfinedPath t;
        if (!ResolveClientPath(target, &t) ||
            (mkdirat(t.dir.get(), t.name.c_str(), 0777) != 0 && errno != EEXIST)) {
            STORAGE_LOGW("-- cannot create directory: %s(%d)", target.c_str(), errno);
            return 1;
        }
    }
    return 0;
}

namespace {
int copyDir(const std::string& src, const std::string& dst, const TreeCopy& job) {
    STORAGE_LOGI("pSrcPath (%s %d), pDstPath(%s %d)\n", src.c_str(), static_cast<int>(src.size()),
                 dst.c_str(), static_cast<int>(dst.size()));
    ConfinedPath s, d;
    if (resolve(src, &s) == Resolved::Refused || resolve(dst, &d) == Resolved::Refused) {
        logFailure("outside the allowed roots", EACCES);
        return -1;
    }
    std::string from = withTrailingSlash(src);
    std::string to = withTrailingSlash(dst);
    UniqueFd srcDir(
        s.dir ? openat(s.dir.get(), s.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
    struct stat tree;
    if (!srcDir || fstat(srcDir.get(), &tree) != 0) {
        STORAGE_LOGD("opendir('%s'): failed. errno(%s)\n", from.c_str(), strerror(errno));
        return -1;
    }
    if (!d.dir || d.isRoot) {
        STORAGE_LOGE("mkdir %s failed. errno: (%s)\n", to.c_str(), strerror(d.dir ? EEXIST : ENOENT));
        return -1;
    }
    // A tree copied into itself would copy its own copy again, until the path runs out.
    if (insideTree(d.dir.get(), tree)) {
        STORAGE_LOGE("mkdir %s failed. errno: (%s)\n", to.c_str(), "inside the source");
        return -1;
    }
    if (mkdirat(d.dir.get(), d.name.c_str(), 0777) != 0) {
        STORAGE_LOGE("mkdir %s failed. errno: (%s)\n", to.c_str(), strerror(errno));
        return -1;
    }
    UniqueFd dstDir(openat(d.dir.get(), d.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dstDir) {
        STORAGE_LOGE("mkdir %s failed. errno: (%s)\n", to.c_str(), strerror(errno));
        return -1;
    }
    return copyTreeAt(srcDir.get(), dstDir.get(), from, 0, job);
}
}  // namespace

int CopyDir(const std::string& src, const std::string& dst, const std::atomic<bool>* cancel,
            const std::function<void(const std::string&)>& onEntry) {
    return copyDir(src, dst, TreeCopy{cancel, &onEntry, false});
}

}  // namespace storage
