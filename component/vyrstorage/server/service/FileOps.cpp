#define LOG_TAG "Storage@FileOps"
#include "FileOps.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "StorageConfig.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
using vyrhost::UniqueFd;

// The path buffer of the walks (names that would not fit are skipped).
constexpr size_t kWalkBuf = 260;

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
    return !name.empty() && name != "." && name != "..";
}

void removeLicence(const std::string& name) {
    if (isLicenceName(name)) {
        RemoveTree(LicenceStore() + name);
    }
}

void logFailure(const char* what, int err) {
    STORAGE_LOGE("***E: rc=%d: %s(%d) %s\n", -1, strerror(err), err, what);
}

// Copies one file's bytes, mode, owner and times; 0 or an error number.
int copyRegular(const std::string& src, const std::string& dst) {
    UniqueFd in(open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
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
    UniqueFd out(open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out) {
        return errno;
    }
    // In the kernel first; byte by byte through a buffer where it cannot.
    bool inKernel = true;
    for (;;) {
        ssize_t n = copy_file_range(in.get(), nullptr, out.get(), nullptr, 1 << 30, 0);
        if (n > 0) {
            continue;
        }
        if (n == 0) {
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            return errno;
        }
        inKernel = false;
        break;
    }
    std::vector<char> buf(inKernel ? 0 : 1 << 20);
    while (!inKernel) {
        ssize_t n = read(in.get(), buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out.get(), buf.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            done += w;
        }
    }
    // Kept as "cp -p" keeps them; an owner that cannot be set leaves the set-id bits off.
    mode_t mode = st.st_mode & 07777;
    if (fchown(out.get(), st.st_uid, st.st_gid) != 0) {
        mode &= 0777;
    }
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (fchmod(out.get(), mode) != 0 || futimens(out.get(), times) != 0) {
        return errno;
    }
    int fd = out.release();
    return close(fd) != 0 ? errno : 0;
}

// mv's result: a rename, else (another file system) a copy followed by the source's removal.
int moveEntry(const std::string& src, const std::string& dst) {
    if (rename(src.c_str(), dst.c_str()) == 0) {
        return 0;
    }
    if (errno != EXDEV) {
        return errno;
    }
    struct stat st;
    if (lstat(src.c_str(), &st) != 0) {
        return errno;
    }
    int rc = 0;
    if (S_ISDIR(st.st_mode)) {
        rc = CopyDir(withTrailingSlash(src), withTrailingSlash(dst));
        if (rc != 0) {
            RemoveTree(dst);
            return rc < 0 ? EIO : rc;
        }
        return RemoveTree(src);
    }
    rc = copyRegular(src, dst);
    if (rc != 0) {
        unlink(dst.c_str());
        return rc;
    }
    return unlink(src.c_str()) == 0 ? 0 : errno;
}
// The rename and move buffer: the recording flag, then both paths; false (logged) for a
// short buffer or a path the client may not name.
bool pathPair(const std::string& request, std::string* src, std::string* dst, bool* isPvrRec) {
    size_t next = 0;
    *src = textAt(request, 1, &next);
    *dst = next != std::string::npos ? textAt(request, next, &next) : "";
    STORAGE_LOGD("---: '%s' -> '%s'\n", src->c_str(), dst->c_str());
    if (request.empty() || !IsClientPathUsable(*src) || !IsClientPathUsable(*dst)) {
        logFailure("outside the allowed roots", EACCES);
        return false;
    }
    *isPvrRec = request[0] != 0;
    return true;
}
// The path at the start of a delete request and its flag byte `skip` bytes after the
// terminator (0 unless both the buffer and `len` hold it); false (logged) for a refused path.
bool pathAndFlag(const std::string& request, int len, size_t skip, std::string* path, uint8_t* flag) {
    size_t next = 0;
    *path = textAt(request, 0, &next);
    if (!IsClientPathUsable(*path)) {
        logFailure(path->c_str(), EACCES);
        return false;
    }
    *flag = 0;
    if (next != std::string::npos && next + skip < request.size() && next + skip < static_cast<size_t>(len)) {
        *flag = static_cast<uint8_t>(request[next + skip]);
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

bool IsProtected(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RemoveTree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(st.st_mode)) {
        return unlink(path.c_str()) == 0 ? 0 : errno;
    }
    int rc = nftw(
        path.c_str(),
        [](const char* p, const struct stat*, int type, struct FTW*) {
            int r = (type == FTW_DP || type == FTW_D) ? rmdir(p) : unlink(p);
            return r == 0 ? 0 : errno;
        },
        16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    return rc < 0 ? errno : rc;
}

int BrowseDir(const std::string& dir, size_t bufSize, bool recurseFirst, const FileCallback& callback) {
    STORAGE_LOGD("- browse_dir('%s', %d, %d)\n", dir.c_str(), static_cast<int>(dir.size()),
                 static_cast<int>(bufSize));
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) {
        STORAGE_LOGD("opendir('%s'): failed\n", dir.c_str());
        return errno;
    }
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
        if (lstat(path.c_str(), &st) != 0) {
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
        if (S_ISDIR(st.st_mode)) {
            rc = BrowseDir(path + "/", bufSize, recurseFirst, callback);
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

uint8_t DeleteFileRequest(const std::string& request, int len) {
    if (len < 1) {
        STORAGE_LOGE("***E: not enought input data\n");
        return kFileBadRequest;
    }
    std::string path;
    uint8_t flag = 0;
    if (!pathAndFlag(request, len, 0, &path, &flag)) {
        return kFileBadRequest;
    }
    if (IsProtected(path)) {
        STORAGE_LOGE("***E: the file is protected\n");
        return kFileProtected;
    }
    if (unlink(path.c_str()) != 0) {
        logFailure(path.c_str(), errno);
        return kFileFailed;
    }
    if (flag > 0) {
        for (const char* c : kDeleteCompanions) {
            unlink((path + c).c_str());
        }
        if (flag == 2) {
            removeLicence(FileNameOf(path));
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
    uint8_t flag = 0;
    if (!pathAndFlag(request, len, 1, &path, &flag)) {
        return kFileBadRequest;
    }
    if (flag == 2) {
        BrowseDir(withTrailingSlash(path), kWalkBuf, false, [](const std::string& p, const struct stat& st) {
            if (S_ISREG(st.st_mode) && p.size() >= 3 && p.compare(p.size() - 3, 3, ".ts") == 0) {
                removeLicence(FileNameOf(p));
            }
            return 0;
        });
    }
    int rc = mode == 2 ? RemoveTree(withoutTrailingSlashes(path)) : (rmdir(path.c_str()) == 0 ? 0 : errno);
    if (rc != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(rc), rc);
        return kFileProtected;
    }
    return kFileOk;
}

uint8_t RenameRequest(const std::string& request) {
    std::string src, dst;
    bool isPvrRec = false;
    if (!pathPair(request, &src, &dst, &isPvrRec)) {
        return kFileBadRequest;
    }
    if (IsProtected(dst)) {
        STORAGE_LOGE("***E: the file is protected\n");
        return kFileProtected;
    }
    if (src == dst) {
        logFailure("same file", EINVAL);
        return kFileFailed;
    }
    if (unlink(dst.c_str()) != 0 && errno != ENOENT) {
        logFailure(dst.c_str(), errno);
        return kFileFailed;
    }
    int rc = moveEntry(src, dst);
    if (rc != 0) {
        logFailure(src.c_str(), rc);
        return kFileFailed;
    }
    if (isPvrRec) {
        for (const char* c : kRenameCompanions) {
            moveEntry(src + c, dst + c);
        }
        std::string from = FileNameOf(src);
        std::string to = FileNameOf(dst);
        if (isLicenceName(from) && isLicenceName(to)) {
            moveEntry(LicenceStore() + from, LicenceStore() + to);
        }
    }
    return kFileOk;
}

uint8_t MoveRequest(const std::string& request) {
    std::string src, dst;
    bool isPvrRec = false;
    if (!pathPair(request, &src, &dst, &isPvrRec)) {
        return kFileBadRequest;
    }
    int rc = 0;
    if (!src.empty() && src.back() == '/') {
        if (rename(src.c_str(), dst.c_str()) != 0) {
            rc = errno;
            // Only another file system falls back to a copy: an existing destination is kept.
            if (rc == EXDEV) {
                rc = CopyDir(src, withTrailingSlash(dst));
                if (rc == 0) {
                    RemoveTree(withoutTrailingSlashes(src));
                } else {
                    RemoveTree(withoutTrailingSlashes(dst));
                    rc = rc < 0 ? EIO : rc;
                }
            }
        }
    } else if (rename(src.c_str(), dst.c_str()) == 0) {
        if (isPvrRec) {
            for (const char* c : kMoveCompanions) {
                rename((src + c).c_str(), (dst + c).c_str());
            }
        }
    } else if ((rc = errno) == EXDEV) {
        rc = CopyFile(src, dst);
        if (rc == 0) {
            unlink(src.c_str());
            for (const char* c : kMoveCompanions) {
                if (isPvrRec) {
                    CopyFile(src + c, dst + c);
                }
                unlink((src + c).c_str());
            }
        } else {
            unlink(dst.c_str());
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
    if (!IsClientPathUsable(path)) {
        logFailure(path.c_str(), EACCES);
        return kFileBadRequest;
    }
    unsigned mode = 0644;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 0777;
        if ((mode & S_IWUSR) == 0) {
            // A protected file whose permission can be changed is written.
            mode |= 0222;
            if (chmod(path.c_str(), mode) != 0) {
                STORAGE_LOGE("***E: the file is protected\n");
                return kFileProtected;
            }
        }
    }
    std::string data = request.substr(next);
    if (vyrhost::writeFileAtomic(path, data, mode) != 0) {
        int err = errno;
        STORAGE_LOGE("***E: write failed: %s(%d)\n", strerror(err), err);
        return kFileFailed;
    }
    STORAGE_LOGD("<FS>:  Write file was successful (fileSize=%d): %s\n", static_cast<int>(data.size()),
                 path.c_str());
    return kFileOk;
}

uint8_t SetProtectedRequest(const std::string& request) {
    if (request.empty() || (request[0] != 1 && request[0] != 2)) {
        return kFileBadRequest;
    }
    size_t next = 0;
    std::string path = textAt(request, 1, &next);
    if (!IsClientPathUsable(path)) {
        logFailure(path.c_str(), EACCES);
        return kFileBadRequest;
    }
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(errno), errno);
        return kFileProtected;
    }
    mode_t mode = request[0] == 1 ? (st.st_mode | 0222) : (st.st_mode & ~static_cast<mode_t>(0222));
    if (chmod(path.c_str(), mode & 07777) != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", 1, strerror(errno), errno);
        return kFileProtected;
    }
    return kFileOk;
}

uint8_t CopyFile(const std::string& src, const std::string& dst) {
    if (!IsClientPathUsable(src) || !IsClientPathUsable(dst)) {
        logFailure("outside the allowed roots", EACCES);
        return 1;
    }
    if (IsProtected(dst)) {
        return kCopyProtected;
    }
    int rc = copyRegular(src, dst);
    if (rc != 0) {
        STORAGE_LOGE("-- rc=%d: %s(%d)\n", rc, strerror(rc), rc);
    }
    return static_cast<uint8_t>(rc);
}

int CopyDir(const std::string& src, const std::string& dst, const std::atomic<bool>* cancel,
            const std::function<void(const std::string&)>& onEntry) {
    STORAGE_LOGI("pSrcPath (%s %d), pDstPath(%s %d)\n", src.c_str(), static_cast<int>(src.size()),
                 dst.c_str(), static_cast<int>(dst.size()));
    if (!IsClientPathUsable(src) || !IsClientPathUsable(dst) || src.size() >= kWalkBuf) {
        logFailure("outside the allowed roots", EACCES);
        return -1;
    }
    std::string from = withTrailingSlash(src);
    std::string to = withTrailingSlash(dst);
    DIR* d = opendir(from.c_str());
    if (d == nullptr) {
        STORAGE_LOGD("opendir('%s'): failed. errno(%s)\n", from.c_str(), strerror(errno));
        return -1;
    }
    closedir(d);
    if (mkdir(to.c_str(), 0777) != 0) {
        STORAGE_LOGE("mkdir %s failed. errno: (%s)\n", to.c_str(), strerror(errno));
        return -1;
    }
    return BrowseDir(from, kWalkBuf, false, [&](const std::string& path, const struct stat& st) {
        if (onEntry) {
            onEntry(path);
        }
        if (cancel != nullptr && cancel->load()) {
            return 1;
        }
        std::string target = to + path.substr(from.size());
        if (target.size() >= kWalkBuf) {
            return 0;
        }
        if (S_ISREG(st.st_mode)) {
            return static_cast<int>(CopyFile(path, target));
        }
        if (S_ISDIR(st.st_mode) && mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) {
            STORAGE_LOGW("-- cannot create directory: %s(%d)", target.c_str(), errno);
            return 1;
        }
        return 0;
    });
}

}  // namespace storage
