#define LOG_TAG "Storage@FilePrimitives"
#include "FilePrimitives.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ConfinedPath.h"
#include "FileOps.h"
#include "StorageLog.h"

namespace storage {
namespace {
// All clients together: half of what the process may open, the rest stays the service's.
int totalCap() {
    struct rlimit rl;
    if (getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) {
        return 4096;
    }
    return static_cast<int>(std::max<rlim_t>(16, rl.rlim_cur / 2));
}

bool isPidClient(ClientId c) {
    return (c >> 63) != 0;
}
}  // namespace

std::shared_ptr<vyrhost::UniqueFd> FileDescriptors::Find(int fd) {
    std::lock_guard<std::mutex> lk(m_lock);
    auto it = m_fds.find(fd);
    return it == m_fds.end() ? nullptr : it->second.fd;
}

int FileDescriptors::VyrChmod(const char* pPath, int mode, int len, int* pErr) {
    STORAGE_LOGI("len:%d pPath:%s\n", len, pPath != nullptr ? pPath : "(null)");
    if (pPath == nullptr || len < 0) {
        STORAGE_LOGE("malloc failed or pPath is NULL!\n");
        *pErr = EINVAL;
        return -1;
    }
    std::string p(pPath, strnlen(pPath, static_cast<size_t>(len)));
    ConfinedPath entry;
    if (!IsClientPathUsable(p) || !ResolveClientPath(p, &entry)) {
        *pErr = EACCES;
        return -1;
    }
    // Permission bits only: no set-id or sticky bit through this call.
    *pErr = ChmodEntry(entry, static_cast<mode_t>(mode) & 0777);
    int rc = *pErr == 0 ? 0 : -1;
    STORAGE_LOGI("chmod path: %s 0x%x, return: %d (%s)\n", p.c_str(), mode, rc, strerror(*pErr));
    return rc;
}

void FileDescriptors::ReapGonePids() {
    std::lock_guard<std::mutex> lk(m_lock);
    for (auto c = m_counts.begin(); c != m_counts.end();) {
        if (!isPidClient(c->first) || kill(static_cast<pid_t>(c->first & 0xffffffffu), 0) == 0 ||
            errno != ESRCH) {
            ++c;
            continue;
        }
        for (auto it = m_fds.begin(); it != m_fds.end();) {
            it = it->second.owner == c->first ? m_fds.erase(it) : std::next(it);
        }
        c = m_counts.erase(c);
    }
}

int FileDescriptors::VyrOpen(const char* pPath, int flags, int mode, int* pErr, ClientId client) {
    ConfinedPath entry;
    if (pPath == nullptr || !IsClientPathUsable(pPath) || !ResolveClientPath(pPath, &entry)) {
        *pErr = EACCES;
        return -1;
    }
    ReapGonePids();
    {
        std::lock_guard<std::mutex> lk(m_lock);
        auto c = m_counts.find(client);
        if ((c != m_counts.end() && c->second >= kMaxFdsPerClient) ||
            static_cast<int>(m_fds.size()) >= totalCap()) {
            *pErr = EMFILE;
            STORAGE_LOGI("open %s, return %d(%s)", pPath, -1, strerror(*pErr));
            return -1;
        }
    }
    auto fd = std::make_shared<vyrhost::UniqueFd>(OpenEntry(entry, flags, static_cast<mode_t>(mode)));
    *pErr = *fd ? 0 : errno;
    int n = fd->get();
    STORAGE_LOGI("open %s, return %d(%s)", pPath, n, strerror(*pErr));
    if (*fd) {
        std::lock_guard<std::mutex> lk(m_lock);
        m_fds[n] = Entry{fd, client};
        ++m_counts[client];
    }
    return n;
}

int FileDescriptors::VyrClose(int fd, int* pErr) {
    std::shared_ptr<vyrhost::UniqueFd> held;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        auto it = m_fds.find(fd);
        if (it == m_fds.end()) {
            *pErr = EBADF;
            return -1;
        }
        held = std::move(it->second.fd);
        auto c = m_counts.find(it->second.owner);
        if (c != m_counts.end() && --c->second <= 0) {
            m_counts.erase(c);
        }
        m_fds.erase(it);
    }
    // The last user closes it; a read still running on it keeps the number taken until then.
    int rc = 0;
    if (held.use_count() == 1) {
        rc = close(held->release());
    }
    *pErr = rc == 0 ? 0 : errno;
    STORAGE_LOGI("close %d, return %d(%s)", fd, rc, strerror(*pErr));
    return rc;
}

ssize_t FileDescriptors::VyrRead(int fd, void* pBuf, size_t bytes, int* pErr) {
    std::shared_ptr<vyrhost::UniqueFd> held = Find(fd);
    if (!held) {
        *pErr = EBADF;
        return -1;
    }
    ssize_t n = read(held->get(), pBuf, bytes);
    *pErr = n >= 0 ? 0 : errno;
    STORAGE_LOGI("read %d, return %d(%s)", fd, static_cast<int>(n), strerror(*pErr));
    return n;
}

ssize_t FileDescriptors::VyrWrite(int fd, const void* pBuf, size_t bytes, int* pErr) {
    std::shared_ptr<vyrhost::UniqueFd> held = Find(fd);
    if (!held) {
        *pErr = EBADF;
        return -1;
    }
    ssize_t n = write(held->get(), pBuf, bytes);
    *pErr = n >= 0 ? 0 : errno;
    STORAGE_LOGI("write %d, return %d(%s)", fd, static_cast<int>(n), strerror(*pErr));
    return n;
}

int FileDescriptors::VyrSync(int fd) {
    std::shared_ptr<vyrhost::UniqueFd> held = Find(fd);
    if (!held) {
        errno = EBADF;
        return -1;
    }
    return syncfs(held->get());
}

int FileDescriptors::CloseClient(ClientId client) {
    std::vector<std::shared_ptr<vyrhost::UniqueFd>> gone;
    std::lock_guard<std::mutex> lk(m_lock);
    for (auto it = m_fds.begin(); it != m_fds.end();) {
        if (it->second.owner == client) {
            gone.push_back(std::move(it->second.fd));
            it = m_fds.erase(it);
        } else {
            ++it;
        }
    }
    m_counts.erase(client);
    return static_cast<int>(gone.size());
}

int FileDescriptors::OpenCount(ClientId client) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (client == kNoClient) {
        return static_cast<int>(m_fds.size());
    }
    auto c = m_counts.find(client);
    return c == m_counts.end() ? 0 : c->second;
}

}  // namespace storage
