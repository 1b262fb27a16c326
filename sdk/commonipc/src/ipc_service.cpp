#include "IpcService.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "endpoint.h"
#include "frame.h"
#include "ipc_log.h"
#include "protocol.h"
#include "vyrhost/unix_socket.h"
#include "server_connection.h"
#include "worker_pool.h"

namespace pemora {
namespace ipc {

using detail::ServerConnection;

namespace {
constexpr int kAcceptBackoffMs = 200;
// A closed link that once held this much unread output has its memory trimmed.
constexpr size_t kTrimAfterQueued = 256 * 1024;

// Frames are built and freed on many link threads, each with a malloc arena of
// its own. With glibc's sliding mmap threshold, once a large frame has been
// freed the next ones go into those arenas, and each arena then keeps a top
// of twice that size for good. A fixed threshold keeps large frames in their
// own mappings, returned as soon as they are freed. A setting the process
// made itself (MALLOC_MMAP_THRESHOLD_) stays.
void keepLargeBlocksOutOfArenas() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("MALLOC_MMAP_THRESHOLD_") == nullptr) {
            ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kTrimAfterQueued));
        }
    });
}
}  // namespace

struct IpcService::Impl : public detail::ConnectionOwner {
    std::string name;
    std::string path;
    vyrhost::UniqueFd lockFd;  // holds the name while we live
    vyrhost::UniqueFd listenFd;
    vyrhost::UniqueFd wakeFd;
    bool serving = false;
    std::thread acceptThread;
    std::atomic<int> refuse{0};

    std::mutex methodsMutex;
    std::map<std::string, std::shared_ptr<CallbackMethod>> methods;

    mutable std::mutex connMutex;
    std::set<std::shared_ptr<ServerConnection>> connections;
    std::deque<std::shared_ptr<ServerConnection>> finished;
    std::condition_variable reapCv;
    bool reaperStop = false;
    std::thread reaper;

    std::atomic<long long> queuedTotal{0};  // unread output of all links

    std::unique_ptr<detail::WorkerPool> pool;
    std::mutex lifeMutex;  // start/run/stop

    const std::string& serviceName() const override { return name; }

    std::shared_ptr<CallbackMethod> findMethod(const std::string& n) override {
        std::lock_guard<std::mutex> lock(methodsMutex);
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : it->second;
    }

    bool runJob(std::function<void()> job) override { return pool && pool->post(std::move(job)); }

    void connectionFinished(std::shared_ptr<ServerConnection> c) override {
        std::lock_guard<std::mutex> lock(connMutex);
        finished.push_back(std::move(c));
        reapCv.notify_all();
    }

    void outputQueued(long long delta) override { queuedTotal += delta; }

    void trimOutput() override {
        if (queuedTotal.load() <= static_cast<long long>(detail::limits().maxTotalOutput)) {
            return;
        }
        std::lock_guard<std::mutex> lock(connMutex);
        trimLocked();
    }

    // The largest backlog goes first: one client that never reads costs only its own link.
    void trimLocked() {
        const long long cap = static_cast<long long>(detail::limits().maxTotalOutput);
        for (size_t round = 0; round < connections.size() && queuedTotal.load() > cap; ++round) {
            ServerConnection* largest = nullptr;
            for (const auto& c : connections) {
                if (c->queuedBytes() > 0 &&
                    (largest == nullptr || c->queuedBytes() > largest->queuedBytes())) {
                    largest = c.get();
                }
            }
            if (largest == nullptr) {
                return;
            }
            largest->dropForBacklog();
        }
    }

    void reapLoop() {
        std::unique_lock<std::mutex> lock(connMutex);
        bool trim = false;
        for (;;) {
            if (trim && finished.empty()) {
                // Output of closed links was freed in the arenas of the threads
                // that built it; give those pages back once a batch is reaped.
                lock.unlock();
                ::malloc_trim(0);
                lock.lock();
                trim = false;
                continue;
            }
            reapCv.wait(lock, [this] { return reaperStop || !finished.empty(); });
            if (finished.empty()) {
                return;
            }
            std::shared_ptr<ServerConnection> c = std::move(finished.front());
            finished.pop_front();
            connections.erase(c);
            lock.unlock();
            c->join();
            trim = trim || c->peakQueuedBytes() >= kTrimAfterQueued;
            c.reset();
            lock.lock();
        }
    }

    bool listen() {
        if (name.empty()) {
            IPC_LOGE("service has no name; call instantiate first\n");
            return false;
        }
        if (serving) {
            return true;
        }
        keepLargeBlocksOutOfArenas();
        // We hold the name's lock, so a socket file left here is stale.
        ::unlink(path.c_str());
        vyrhost::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd) {
            IPC_LOGE("%s: socket: %s\n", name.c_str(), std::strerror(errno));
            return false;
        }
        // Bound under a side name and renamed once listening: a client that
        // sees the socket appear can connect at once.
        std::string tmp = path + ".new";
        ::unlink(tmp.c_str());
        sockaddr_un addr;
        socklen_t addrLen;
        if (!vyrhost::unixAddress(tmp, &addr, &addrLen) ||
            ::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), addrLen) != 0 ||
            ::chmod(tmp.c_str(), 0600) != 0 || ::listen(fd.get(), 128) != 0 ||
            ::rename(tmp.c_str(), path.c_str()) != 0) {
            IPC_LOGE("%s: cannot listen on %s: %s\n", name.c_str(), path.c_str(), std::strerror(errno));
            ::unlink(tmp.c_str());
            return false;
        }
        listenFd = std::move(fd);
        wakeFd.reset(::eventfd(0, EFD_CLOEXEC));
        pool.reset(new detail::WorkerPool());
        reaperStop = false;
        reaper = std::thread([this] { reapLoop(); });
        serving = true;
        return true;
    }

    void acceptLoop() {
        for (;;) {
            pollfd fds[2] = {{listenFd.get(), POLLIN, 0}, {wakeFd.get(), POLLIN, 0}};
            int rc = ::poll(fds, 2, -1);
            if (rc < 0) {
                if (errno == EINTR) {
                    continue;
                }
                IPC_LOGE("%s: poll: %s\n", name.c_str(), std::strerror(errno));
                return;
            }
            if (fds[1].revents != 0) {
                return;
            }
            vyrhost::UniqueFd fd(::accept4(listenFd.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!fd) {
                int e = errno;
                if (e != EINTR && e != EAGAIN && e != ECONNABORTED) {
                    IPC_LOGE("%s: accept: %s\n", name.c_str(), std::strerror(e));
                }
                if (e == EMFILE || e == ENFILE || e == ENOBUFS || e == ENOMEM) {
                    // The link stays queued and poll() reports it at once: give
                    // the process time to free descriptors instead of spinning,
                    // still waking for stop().
                    pollfd wake{wakeFd.get(), POLLIN, 0};
                    if (::poll(&wake, 1, kAcceptBackoffMs) > 0) {
                        return;
                    }
                }
                continue;
            }
            unsigned uid = 0;
            if (!detail::peerAllowed(fd.get(), &uid)) {
                IPC_LOGW("%s: refused a client of uid %u\n", name.c_str(), uid);
                continue;
            }
            if (refuse.load() > 0) {
                --refuse;
                continue;
            }
            auto c = std::make_shared<ServerConnection>(std::move(fd), uid, this);
            {
                std::lock_guard<std::mutex> lock(connMutex);
                connections.insert(c);
            }
            if (!c->start()) {
                IPC_LOGE("%s: cannot start threads for a new link, refused\n", name.c_str());
            }
        }
    }

    void broadcast(const std::string& frame) {
        std::lock_guard<std::mutex> lock(connMutex);
        for (const auto& c : connections) {
            if (c->linked()) {
                c->send(frame);
            }
        }
        if (queuedTotal.load() > static_cast<long long>(detail::limits().maxTotalOutput)) {
            trimLocked();
        }
    }
};

IpcService::IpcService() : d(new Impl) {}

IpcService::~IpcService() {
    stop();
}

bool IpcService::setName(const std::string& name) {
    std::lock_guard<std::mutex> life(d->lifeMutex);
    if (d->serving) {
        IPC_LOGE("%s: already serving; cannot rename to %s\n", d->name.c_str(), name.c_str());
        return false;
    }
    std::string path;
    std::string error;
    if (!detail::socketPathFor(name, &path, &error)) {
        IPC_LOGE("%s\n", error.c_str());
        return false;
    }
    std::string lockPath = path + ".lock";
    vyrhost::UniqueFd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) {
        IPC_LOGE("%s: cannot open %s: %s\n", name.c_str(), lockPath.c_str(), std::strerror(errno));
        return false;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        IPC_LOGE("service %s is already served by another process\n", name.c_str());
        return false;
    }
    d->lockFd = std::move(fd);
    d->name = name;
    d->path = path;
    return true;
}

const std::string& IpcService::name() const {
    return d->name;
}

bool IpcService::addMethod(CallbackMethod* method) {
    if (method == nullptr) {
        return false;
    }
    std::shared_ptr<CallbackMethod> owned(method);
    std::string n = owned->getName();
    std::lock_guard<std::mutex> lock(d->methodsMutex);
    if (!d->methods.emplace(n, owned).second) {
        IPC_LOGE("%s: method \"%s\" added twice; keeping the first\n", d->name.c_str(), n.c_str());
        return false;
    }
    return true;
}

bool IpcService::start() {
    std::lock_guard<std::mutex> life(d->lifeMutex);
    if (d->acceptThread.joinable()) {
        return true;
    }
    if (!d->listen()) {
        return false;
    }
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
    return true;
}

bool IpcService::run() {
    {
        std::lock_guard<std::mutex> life(d->lifeMutex);
        if (d->acceptThread.joinable()) {
            IPC_LOGE("%s: already serving on the library's threads\n", d->name.c_str());
            return false;
        }
        if (!d->listen()) {
            return false;
        }
    }
    d->acceptLoop();
    return true;
}

void IpcService::stop() {
    std::lock_guard<std::mutex> life(d->lifeMutex);
    if (!d->serving) {
        return;
    }
    uint64_t one = 1;
    if (::write(d->wakeFd.get(), &one, sizeof one) < 0) {
        IPC_LOGE("%s: cannot wake the accept loop\n", d->name.c_str());
    }
    if (d->acceptThread.joinable()) {
        d->acceptThread.join();
    }
    d->listenFd.reset();
    ::unlink(d->path.c_str());
    // Handlers may still reply; stop them before the links go.
    d->pool->stop();
    std::set<std::shared_ptr<ServerConnection>> all;
    {
        std::lock_guard<std::mutex> lock(d->connMutex);
        all = d->connections;
    }
    for (const auto& c : all) {
        c->shutdown();
    }
    {
        std::lock_guard<std::mutex> lock(d->connMutex);
        d->reaperStop = true;
    }
    d->reapCv.notify_all();
    d->reaper.join();
    {
        std::lock_guard<std::mutex> lock(d->connMutex);
        all = d->connections;
        d->connections.clear();
        d->finished.clear();
    }
    for (const auto& c : all) {
        c->join();
    }
    {
        std::lock_guard<std::mutex> lock(d->connMutex);
        d->finished.clear();
    }
    d->pool.reset();
    d->wakeFd.reset();
    d->serving = false;
}

void IpcService::raiseEvent(int type, int id, const Json::Value& data) {
    Json::Value msg(Json::objectValue);
    msg[detail::kKind] = detail::kEvent;
    msg["type"] = type;
    msg["id"] = id;
    msg["data"] = data;
    std::string frame;
    if (!detail::encodeFrame(msg, &frame)) {
        IPC_LOGE("%s: event %d/%d too large, dropped\n", d->name.c_str(), type, id);
        return;
    }
    d->broadcast(frame);
}

void IpcService::refuseConnections(int count) {
    d->refuse = count;
}

size_t IpcService::clientCount() const {
    std::lock_guard<std::mutex> lock(d->connMutex);
    size_t n = 0;
    for (const auto& c : d->connections) {
        n += c->linked() ? 1 : 0;
    }
    return n;
}

}  // namespace ipc
}  // namespace pemora
