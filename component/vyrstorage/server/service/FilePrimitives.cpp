#define LOG_TAG "Storage@FilePrimitives"
#include "FilePrimitives.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ConfinedPath.h"
#include "JobThread.h"
#include "FileOps.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"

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

// The start time of `pid` in clock ticks (field 22 of /proc/<pid>/stat); 0 when it is gone.
uint64_t startTimeOf(pid_t pid) {
    std::string stat;
    if (!vyrhost::readFile("/proc/" + std::to_string(pid) + "/stat", &stat)) {
        return 0;
    }
    // The name in parentheses may hold anything: the fields follow its last ')'.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i < 22 && (fields >> field); ++i) {
    }
    uint64_t start = 0;
    return fields >> start ? start + 1 : 0;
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

ClientId ClientOfProcess(pid_t pid) {
    uint64_t start = pid > 0 && pid < (1 << 22) ? startTimeOf(pid) : 0;
    return start == 0 ? kNoClient : (start << 22) | static_cast<uint32_t>(pid);
}

FileDescriptors::~FileDescriptors() {
    if (m_watcher.joinable()) {
        uint64_t one = 1;
        if (write(m_stop.get(), &one, sizeof(one)) == static_cast<ssize_t>(sizeof(one))) {
            m_watcher.join();
        } else {
            m_watcher.detach();
        }
    }
}

bool FileDescriptors::watchLocked(ClientId client, pid_t pid, Client* c) {
    if (c->pidfd) {
        return true;
    }
    if (!m_epoll) {
        m_epoll.reset(epoll_create1(EPOLL_CLOEXEC));
        m_stop.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        struct epoll_event ev = {};
        ev.events = EPOLLIN;
        ev.data.u64 = kNoClient;
        if (!m_epoll || !m_stop || epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, m_stop.get(), &ev) != 0 ||
            StartJobThread(&m_watcher, [this] { watchLoop(); }) != 0) {
            STORAGE_LOGE("***E: no watcher of client processes: %s\n", strerror(errno));
            m_epoll.reset();
            m_stop.reset();
            return false;
        }
    }
    c->pidfd.reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    // The process may have ended, and its pid gone to another, since the call came in.
    if (!c->pidfd || ClientOfProcess(pid) != client) {
        c->pidfd.reset();
        return false;
    }
    struct epoll_event ev = {};
    ev.events = EPOLLIN;
    ev.data.u64 = client;
    if (epoll_ctl(m_epoll.get(), EPOLL_CTL_ADD, c->pidfd.get(), &ev) != 0) {
        STORAGE_LOGE("***E: cannot watch client %d: %s\n", static_cast<int>(pid), strerror(errno));
        c->pidfd.reset();
        return false;
    }
    return true;
}

void FileDescriptors::watchLoop() {
    for (;;) {
        struct epoll_event evs[16];
        int n = epoll_wait(m_epoll.get(), evs, 16, -1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            STORAGE_LOGE("***E: client watcher: %s\n", strerror(errno));
            return;
        }
        for (int i = 0; i < n; ++i) {
            if (evs[i].data.u64 == kNoClient) {
                return;  // the table goes
            }
            std::vector<std::shared_ptr<vyrhost::UniqueFd>> gone;
            int closed = 0;
            {
                std::lock_guard<std::mutex> lk(m_lock);
                closed = closeClientLocked(evs[i].data.u64, &gone);
            }
            gone.clear();  // closed here, before the line that says so
            STORAGE_LOGI("client %llu went: %d descriptors closed\n",
                         static_cast<unsigned long long>(evs[i].data.u64), closed);
        }
    }
}

int FileDescriptors::VyrOpen(const char* pPath, int flags, int mode, int* pErr, ClientId client, pid_t pid) {
    ConfinedPath entry;
    if (pPath == nullptr || !IsClientPathUsable(pPath) || !ResolveClientPath(pPath, &entry)) {
        *pErr = EACCES;
        return -1;
    }
    {
        // The cap checked and the place taken in one step.
        std::lock_guard<std::mutex> lk(m_lock);
        Client& c = m_clients[client];
        if (pid > 0 && !watchLocked(client, pid, &c)) {
            c.gone = true;
        }
        if (c.gone || c.count >= kMaxFdsPerClient || m_total >= totalCap()) {
            *pErr = c.gone ? ESRCH : EMFILE;
            if (c.count == 0) {
                m_clients.erase(client);
            }
            STORAGE_LOGI("open %s, return %d(%s)", pPath, -1, strerror(*pErr));
            return -1;
        }
        ++c.count;
        ++c.pending;
        ++m_total;
    }
    auto fd = std::make_shared<vyrhost::UniqueFd>(OpenEntry(entry, flags, static_cast<mode_t>(mode)));
    *pErr = *fd ? 0 : errno;
    int n = fd->get();
    {
        // Recorded under the lock the watcher takes: a client that went meanwhile keeps nothing.
        std::lock_guard<std::mutex> lk(m_lock);
        Client& c = m_clients[client];
        --c.pending;
        if (*fd && !c.gone) {
            m_fds[n] = Entry{fd, client};
        } else {
            if (*fd) {
                *pErr = ESRCH;
                n = -1;
            }
            --c.count;
            --m_total;
            if (c.count == 0 && c.gone) {
                m_clients.erase(client);
            }
        }
    }
    STORAGE_LOGI("open %s, return %d(%s)", pPath, n, strerror(*pErr));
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
        auto c = m_clients.find(it->second.owner);
        if (c != m_clients.end()) {
            --c->second.count;
            --m_total;
            // A watched process keeps its watch while it lives; a token-less id goes.
            if (c->second.count == 0 && !c->second.pidfd) {
                m_clients.erase(c);
            }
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

int FileDescriptors::closeClientLocked(ClientId client,
                                       std::vector<std::shared_ptr<vyrhost::UniqueFd>>* gone) {
    for (auto it = m_fds.begin(); it != m_fds.end();) {
        if (it->second.owner == client) {
            gone->push_back(std::move(it->second.fd));
            it = m_fds.erase(it);
        } else {
            ++it;
        }
    }
    int closed = static_cast<int>(gone->size());
    auto c = m_clients.find(client);
    if (c != m_clients.end()) {
        if (c->second.pidfd && m_epoll) {
            epoll_ctl(m_epoll.get(), EPOLL_CTL_DEL, c->second.pidfd.get(), nullptr);
        }
        m_total -= closed;
        c->second.count -= closed;
        // Opens under way see the mark and close what they get.
        if (c->second.pending > 0) {
            c->second.gone = true;
            c->second.pidfd.reset();
        } else {
            m_clients.erase(c);
        }
    }
    return closed;
}

int FileDescriptors::CloseClient(ClientId client) {
    std::vector<std::shared_ptr<vyrhost::UniqueFd>> gone;
    std::lock_guard<std::mutex> lk(m_lock);
    return closeClientLocked(client, &gone);
}

int FileDescriptors::OpenCount(ClientId client) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (client == kNoClient) {
        return static_cast<int>(m_fds.size());
    }
    int n = 0;
    for (const auto& e : m_fds) {
        n += e.second.owner == client;
    }
    return n;
}

}  // namespace storage
