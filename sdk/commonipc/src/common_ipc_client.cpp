#include "CommonIPCClient.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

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
    CallFailure failure = CallFailure::None;
    bool ok = false;
    Json::Value result;
    std::string error;  // the service's reason, with ServiceError
};

}  // namespace

struct CommonIPCClient::Impl {
    std::string service;
    detail::ClientEvents events;

    std::mutex linkMutex;  // init, relink, teardown
    vyrhost::UniqueFd fd;
    std::thread reader;
    std::atomic<bool> linked{false};
    std::atomic<bool> closingOnPurpose{false};

    std::mutex writeMutex;             // one frame at a time on the socket; guards fd changes
    std::atomic<uint64_t> linkGen{0};  // bumped with each new fd, under writeMutex

    std::mutex pendMutex;
    std::condition_variable pendCv;
    std::map<uint64_t, Pending*> pending;
    uint64_t nextId = 1;
    bool open = false;  // calls may be registered

    void failPending(CallFailure why) {
        std::lock_guard<std::mutex> lock(pendMutex);
        open = false;
        for (auto& p : pending) {
            p.second->done = true;
            p.second->failure = why;
        }
        pending.clear();
        pendCv.notify_all();
    }

    void readLoop(int sock) {
        for (;;) {
            Json::Value msg;
            detail::FrameStatus st = detail::readFrame(sock, &msg);
            if (st != detail::FrameStatus::Ok) {
                if (st != detail::FrameStatus::Closed && !closingOnPurpose) {
                    IPC_LOGW("%s: link broken: %s\n", service.c_str(), detail::frameStatusText(st));
                }
                break;
            }
            const Json::Value& kind = msg[detail::kKind];
            if (kind.isString() && kind.asString() == detail::kReply && msg["id"].isUInt64()) {
                std::lock_guard<std::mutex> lock(pendMutex);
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
                    pendCv.notify_all();
                }
            } else if (kind.isString() && kind.asString() == detail::kEvent && msg["type"].isInt() &&
                       msg["id"].isInt()) {
                events.pushEvent(msg["type"].asInt(), msg["id"].asInt(), std::move(msg["data"]));
            } else {
                IPC_LOGW("%s: unexpected frame from the service, dropping the link\n", service.c_str());
                break;
            }
        }
        // Read before the link shows as down: a relink() that saw it down sets
        // closingOnPurpose only after this, and must not swallow the report.
        const bool onPurpose = closingOnPurpose.load();
        linked = false;
        failPending(CallFailure::LinkLost);
        if (!onPurpose) {
            events.pushLinkDied();
        }
    }

    void teardownLocked() {
        if (!fd) {
            return;
        }
        closingOnPurpose = true;
        ::shutdown(fd.get(), SHUT_RDWR);
        if (reader.joinable()) {
            reader.join();
        }
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            fd.reset();
        }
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
        // The fd first, then calls may register: a call always finds the fd of
        // the link it registered on.
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            fd = std::move(link);
            ++linkGen;
        }
        {
            std::lock_guard<std::mutex> lock(pendMutex);
            open = true;
        }
        linked = true;
        reader = std::thread([this, sock] { readLoop(sock); });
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
        return false;
    }
    d->pendCv.wait(lock, [&] { return p.done; });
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
