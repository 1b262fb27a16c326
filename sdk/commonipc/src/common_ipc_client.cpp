#include "CommonIPCClient.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "client_events.h"
#include "endpoint.h"
#include "frame.h"
#include "ipc_log.h"
#include "protocol.h"
#include "vyrhost/unix_socket.h"

namespace pemora {
namespace ipc {

namespace {

// Why a call got no answer of its handler.
enum class CallFailure {
    None,
    LinkLost,      // the link ended before the answer
    ServiceError,  // the service refused the call or its handler failed
};

struct Pending {
    bool done = false;
    bool waiting = false;  // asleep on cv while another thread reads the link
    std::condition_variable cv;
    CallFailure failure = CallFailure::None;
    bool ok = false;
    Json::Value result;
    std::string error;  // the service's reason, with ServiceError
};

}  // namespace

// Reading the link: whoever waits for a reply reads the socket itself, so a
// reply wakes exactly the thread that wants it. With no call in flight the
// socket is armed in an epoll set that the link's watcher thread sleeps on, so
// events and the link's end are still seen; a caller disarms it before it
// sends, and whoever leaves the socket with no call in flight arms it again.
// Frames for other callers are handed to them; when the reader's own reply has
// come, the turn passes to a waiting caller.
struct CommonIPCClient::Impl {
    std::string service;
    detail::ClientEvents events;

    std::mutex linkMutex;  // init, relink, teardown
    vyrhost::UniqueFd fd;
    vyrhost::UniqueFd epoll;  // holds fd, one-shot, while nobody reads
    vyrhost::UniqueFd wake;   // eventfd in the set: ends the watcher
    std::thread reader;       // the watcher
    std::atomic<bool> linked{false};
    std::atomic<bool> closingOnPurpose{false};

    std::mutex writeMutex;             // one frame at a time on the socket; guards fd changes
    std::atomic<uint64_t> linkGen{0};  // bumped with each new fd, under writeMutex

    std::mutex pendMutex;
    std::map<uint64_t, Pending*> pending;
    uint64_t nextId = 1;
    bool open = false;  // calls may be registered
    bool ended = true;  // the link's end was handled (or there is no link)
    bool reading = false;
    bool armed = false;
    bool stopWatch = false;
    int readSock = -1;
    std::condition_variable idleCv;  // reading became false (teardown waits for it)

    void setArmedLocked(bool on) {
        if (armed == on || !epoll) {
            return;
        }
        epoll_event ev{};
        ev.events = on ? (EPOLLIN | EPOLLRDHUP | EPOLLONESHOT) : 0;
        ev.data.fd = readSock;
        ::epoll_ctl(epoll.get(), EPOLL_CTL_MOD, readSock, &ev);
        armed = on;
    }

    // The socket is left unread: a waiting caller takes the turn, or with no
    // call in flight the watcher gets it back.
    void handOffLocked() {
        if (reading || ended) {
            return;
        }
        for (auto& entry : pending) {
            if (entry.second->waiting) {
                entry.second->cv.notify_one();
                return;
            }
        }
        if (pending.empty()) {
            setArmedLocked(true);
        }
        // Else a caller registered and has not come to read yet: it will.
    }

    // Marks the link ended and fails the calls in flight; true when the end
    // is to be reported to the listener (not on purpose).
    bool endLinkLocked() {
        // Read before the link shows as down: a relink() that saw it down sets
        // closingOnPurpose only after this, and must not swallow the report.
        const bool onPurpose = closingOnPurpose.load();
        ended = true;
        linked = false;
        open = false;
        for (auto& p : pending) {
            p.second->done = true;
            p.second->failure = CallFailure::LinkLost;
            p.second->cv.notify_one();
        }
        pending.clear();
        stopWatchLocked();
        return !onPurpose;
    }

    void stopWatchLocked() {
        stopWatch = true;
        if (wake) {
            uint64_t one = 1;
            ssize_t n = ::write(wake.get(), &one, sizeof one);
            (void)n;  // a full counter has woken the watcher already
        }
    }

    // Reads one frame with the reading turn taken (lock released); returns
    // with the lock held and the turn given back.
    void readOne(std::unique_lock<std::mutex>& lock) {
        const int sock = readSock;
        lock.unlock();
        Json::Value msg;
        detail::FrameStatus st = detail::readFrame(sock, &msg);
        bool broken = st != detail::FrameStatus::Ok;
        bool reply = false;
        if (broken) {
            if (st != detail::FrameStatus::Closed && !closingOnPurpose) {
                IPC_LOGW("%s: link broken: %s\n", service.c_str(), detail::frameStatusText(st));
            }
        } else {
            const Json::Value& kind = msg[detail::kKind];
            if (kind.isString() && kind.asString() == detail::kReply && msg["id"].isUInt64()) {
                reply = true;
            } else if (kind.isString() && kind.asString() == detail::kEvent && msg["type"].isInt() &&
                       msg["id"].isInt()) {
                // Pushed while this thread still holds the turn: events keep their order.
                events.pushEvent(msg["type"].asInt(), msg["id"].asInt(), std::move(msg["data"]));
            } else {
                IPC_LOGW("%s: unexpected frame from the service, dropping the link\n", service.c_str());
                broken = true;
            }
        }
        lock.lock();
        reading = false;
        idleCv.notify_all();
        if (broken) {
            if (!ended && endLinkLocked()) {
                lock.unlock();
                events.pushLinkDied();
                lock.lock();
            }
            return;
        }
        if (reply) {
            auto it = pending.find(msg["id"].asUInt64());
            if (it != pending.end()) {
                Pending* p = it->second;
                pending.erase(it);
                // Typed reads: jsoncpp's accessors throw on the wrong type.
                if (msg.isMember("error")) {
                    p->failure = CallFailure::ServiceError;
                    p->error = msg["error"].isString() ? msg["error"].asString() : "error reply";
                } else {
                    p->ok = msg["ok"].isBool() && msg["ok"].asBool();
                    p->result = std::move(msg["result"]);
                }
                p->done = true;
                p->cv.notify_one();
            }
        }
    }

    // Takes the reading turn when the link is unread; false when it is not free.
    bool takeTurnLocked() {
        if (reading || ended) {
            return false;
        }
        reading = true;
        setArmedLocked(false);
        return true;
    }

    void watchLoop(int ep) {
        std::unique_lock<std::mutex> lock(pendMutex);
        while (!stopWatch && !ended) {
            lock.unlock();
            epoll_event evs[2];
            int n = ::epoll_wait(ep, evs, 2, -1);
            lock.lock();
            if (n < 0 && errno != EINTR) {
                IPC_LOGE("%s: epoll: %s\n", service.c_str(), std::strerror(errno));
                break;
            }
            for (int i = 0; i < n; ++i) {
                if (evs[i].data.fd == readSock) {
                    armed = false;  // one-shot: it fired
                }
            }
            // Calls in flight read the link themselves; the last one arms it again.
            if (stopWatch || ended || !pending.empty() || !takeTurnLocked()) {
                continue;
            }
            readOne(lock);
            handOffLocked();
        }
    }

    void teardownLocked() {
        if (!fd) {
            return;
        }
        closingOnPurpose = true;
        ::shutdown(fd.get(), SHUT_RDWR);
        {
            std::lock_guard<std::mutex> lock(pendMutex);
            stopWatchLocked();
        }
        if (reader.joinable()) {
            reader.join();
        }
        {
            // A caller still reading sees the end of the socket; then nobody reads it.
            std::unique_lock<std::mutex> lock(pendMutex);
            idleCv.wait(lock, [this] { return !reading; });
            if (!ended) {
                endLinkLocked();  // on purpose: not reported
            }
            readSock = -1;
            armed = false;
        }
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            fd.reset();
        }
        epoll.reset();
        wake.reset();
        linked = false;
        closingOnPurpose = false;
    }
    bool handshake(int sock) {
        Json::Value hello(Json::objectValue);
        hello[detail::kKind] = detail::kHello;
        std::string frame;
        detail::encodeFrame(hello, &frame);
        if (!detail::writeAll(sock, frame)) {
            return false;
        }
        // The whole welcome within the frame time-out, however the service spaces its bytes.
        Json::Value welcome;
        detail::FrameStatus st = detail::readFrame(sock, &welcome, detail::limits().frameTimeoutMs);
        return st == detail::FrameStatus::Ok && welcome[detail::kKind].isString() &&
               welcome[detail::kKind].asString() == detail::kWelcome;
    }

    bool connectLocked() {
        if (service.empty()) {
            return false;
        }
        std::string path;
        std::string error;
        if (!detail::socketPathFor(service, &path, &error)) {
            IPC_LOGE("%s\n", error.c_str());
            return false;
        }
        // A service that is not up yet is normal: callers retry, so no log line.
        vyrhost::UniqueFd link = vyrhost::connectUnix(path);
        if (!link) {
            return false;
        }
        unsigned uid = 0;
        if (!detail::peerAllowed(link.get(), &uid)) {
            IPC_LOGE("%s: service runs as uid %u, not linking\n", service.c_str(), uid);
            return false;
        }
        if (!handshake(link.get())) {
            return false;
        }
        const int sock = link.get();
        vyrhost::UniqueFd ep(::epoll_create1(EPOLL_CLOEXEC));
        vyrhost::UniqueFd stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
        ev.data.fd = sock;
        epoll_event stopEv{};
        stopEv.events = EPOLLIN;
        stopEv.data.fd = stop.get();
        if (!ep || !stop || ::epoll_ctl(ep.get(), EPOLL_CTL_ADD, sock, &ev) != 0 ||
            ::epoll_ctl(ep.get(), EPOLL_CTL_ADD, stop.get(), &stopEv) != 0) {
            IPC_LOGE("%s: epoll: %s\n", service.c_str(), std::strerror(errno));
            return false;
        }
        const int epFd = ep.get();
        // The fd first, then calls may register: a call always finds the fd of
        // the link it registered on.
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            fd = std::move(link);
            ++linkGen;
        }
        {
            std::lock_guard<std::mutex> lock(pendMutex);
            epoll = std::move(ep);
            wake = std::move(stop);
            readSock = sock;
            armed = true;
            reading = false;
            stopWatch = false;
            ended = false;
            open = true;
        }
        linked = true;
        reader = std::thread([this, epFd] { watchLoop(epFd); });
        return true;
    }
};

CommonIPCClient::CommonIPCClient() : d(new Impl) {}

CommonIPCClient::~CommonIPCClient() {
    d->events.stop();
    std::lock_guard<std::mutex> lock(d->linkMutex);
    d->teardownLocked();
}

bool CommonIPCClient::init(const std::string& service, std::shared_ptr<CommonIPCEvtListener> listener) {
    std::lock_guard<std::mutex> lock(d->linkMutex);
    d->teardownLocked();
    d->service = service;
    d->events.setOwner(weak_from_this(), std::move(listener));
    return d->connectLocked();
}

bool CommonIPCClient::init(const std::string& service) {
    return init(service, nullptr);
}

bool CommonIPCClient::isLinked() {
    return d->linked.load();
}

bool CommonIPCClient::relink() {
    std::lock_guard<std::mutex> lock(d->linkMutex);
    if (d->linked) {
        return true;
    }
    d->teardownLocked();
    return d->connectLocked();
}

bool CommonIPCClient::sendCmd(const Json::Value& request, Json::Value& reply) {
    Pending p;
    uint64_t id;
    uint64_t gen;
    {
        std::lock_guard<std::mutex> lock(d->pendMutex);
        if (!d->open) {
            return false;
        }
        gen = d->linkGen.load();
        id = d->nextId++;
        d->pending[id] = &p;
        // The reply is for this thread to read: the watcher must not wake for it.
        d->setArmedLocked(false);
    }
    Json::Value msg(Json::objectValue);
    msg[detail::kKind] = detail::kCall;
    msg["id"] = static_cast<Json::UInt64>(id);
    msg["req"] = request;
    std::string frame;
    bool sent = detail::encodeFrame(msg, &frame);
    if (!sent) {
        IPC_LOGE("%s: request too large (limit %zu bytes)\n", d->service.c_str(), detail::kMaxFrameBytes);
    } else {
        // Never on a newer link than the call was registered on: that link's
        // reader does not know the call, and the caller would be told it failed.
        std::lock_guard<std::mutex> lock(d->writeMutex);
        sent = d->fd && d->linkGen.load() == gen && detail::writeAll(d->fd.get(), frame);
    }
    std::unique_lock<std::mutex> lock(d->pendMutex);
    if (!sent) {
        d->pending.erase(id);
        d->handOffLocked();
        return false;
    }
    while (!p.done) {
        if (d->takeTurnLocked()) {
            d->readOne(lock);
            continue;
        }
        p.waiting = true;
        p.cv.wait(lock);
        p.waiting = false;
    }
    d->handOffLocked();
    lock.unlock();
    if (p.failure != CallFailure::None) {
        if (p.failure == CallFailure::ServiceError) {
            IPC_LOGW("%s: call failed: %s\n", d->service.c_str(), p.error.c_str());
        }
        return false;
    }
    reply = std::move(p.result);
    return p.ok;
}

bool CommonIPCClient::addEventListener(int type, EventFunc fn) {
    return d->events.addFunc(type, fn);
}

bool CommonIPCClient::addEventHandler(int type, EventHandlerFunc fn) {
    return d->events.addHandler(type, std::move(fn));
}

const std::string& CommonIPCClient::serviceName() const {
    return d->service;
}

}  // namespace ipc
}  // namespace pemora
