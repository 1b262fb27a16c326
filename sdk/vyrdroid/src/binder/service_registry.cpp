#include "binder/service_registry.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/runtime_dir.h"
#include "vyrhost/unique_fd.h"

#include "binder/socket_io.h"
#include "vyrdroid_log.h"

namespace android {
namespace detail {

namespace {
constexpr size_t kMaxNameLen = 127;
const std::string kSuffix = ".svc";
// An entry is one short line; anything longer is not ours.
constexpr size_t kMaxEntryBytes = 256;

bool registryDir(std::string* dir) {
    std::string error;
    if (!vyrhost::runtimeSubdir("binder", dir, &error)) {
        VYRDROID_LOGE("%s", error.c_str());
        return false;
    }
    return true;
}

// flock on the registry's lock file for the life of the object.
class RegistryLock {
public:
    explicit RegistryLock(const std::string& dir)
        : mFd(::open((dir + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (mFd.valid()) {
            vyrhost::retryEintr([&] { return ::flock(mFd.get(), LOCK_EX); });
        }
    }
    bool ok() const { return mFd.valid(); }

private:
    vyrhost::UniqueFd mFd;
};
}  // namespace

bool validServiceName(const std::string& name) {
    return vyrhost::isSafeFileName(name, kMaxNameLen) && name[0] != '.';
}

status_t publishService(const std::string& name, uint64_t endpoint, uint64_t node) {
    std::string dir;
    if (!validServiceName(name) || !registryDir(&dir)) {
        return !validServiceName(name) ? BAD_VALUE : PERMISSION_DENIED;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%016" PRIx64 " %016" PRIx64 " %d\n", endpoint, node,
                  static_cast<int>(::getpid()));
    RegistryLock lock(dir);
    if (!lock.ok() || vyrhost::writeFileAtomic(dir + "/" + name + kSuffix, line, 0600) != 0) {
        VYRDROID_LOGE("cannot register %s", name.c_str());
        return UNKNOWN_ERROR;
    }
    return NO_ERROR;
}

bool readService(const std::string& name, RegistryEntry* entry) {
    std::string dir;
    if (!validServiceName(name) || !registryDir(&dir)) {
        return false;
    }
    // Never waits and never follows a link: a FIFO, device or link put here is no entry.
    if (!vyrhost::readOwnFile(dir + "/" + name + kSuffix, &entry->raw, kMaxEntryBytes)) {
        return false;
    }
    int pid = 0;
    if (std::sscanf(entry->raw.c_str(), "%" SCNx64 " %" SCNx64 " %d", &entry->endpoint, &entry->node, &pid) !=
        3) {
        return false;
    }
    entry->pid = pid;
    return entry->endpoint != 0 && entry->node != 0;
}

void removeStaleService(const std::string& name, const std::string& raw) {
    std::string dir;
    if (!validServiceName(name) || !registryDir(&dir)) {
        return;
    }
    RegistryLock lock(dir);
    std::string now;
    std::string path = dir + "/" + name + kSuffix;
    if (lock.ok() && vyrhost::readOwnFile(path, &now, kMaxEntryBytes) && now == raw) {
        ::unlink(path.c_str());
    }
}

std::vector<std::string> serviceNames() {
    std::vector<std::string> names;
    std::string dir;
    if (!registryDir(&dir)) {
        return names;
    }
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return names;
    }
    while (dirent* e = ::readdir(d)) {
        std::string file = e->d_name;
        if (file.size() > kSuffix.size() &&
            file.compare(file.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            std::string name = file.substr(0, file.size() - kSuffix.size());
            if (validServiceName(name)) {
                names.push_back(name);
            }
        }
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace detail
}  // namespace android
