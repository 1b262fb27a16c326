#include <binder/Parcel.h>

#include <sys/socket.h>

#include "binder/runtime.h"
#include "vyrdroid_log.h"

namespace android {
namespace detail {

namespace {
// Idle connections kept per endpoint; a burst of more callers closes the rest.
constexpr size_t kMaxIdle = 16;
// Watches the peer closed while it lived, opened again before it counts as dead (a peer that
// refuses every new connection would otherwise keep us reconnecting); a good call resets it.
constexpr int kMaxWatchReopens = 8;
}  // namespace

sp<IBinder> RemoteEndpoint::proxyFor(uint64_t node) {
    std::lock_guard<std::mutex> lock(mLock);
    auto it = mProxies.find(node);
    if (it != mProxies.end()) {
        sp<BpBinder> existing = it->second.promote();
        if (existing != nullptr) {
            return existing;
        }
    }
    sp<BpBinder> proxy = new BpBinder(shared_from_this(), node);
    mProxies[node] = proxy;
    return proxy;
}

void RemoteEndpoint::forgetProxy(uint64_t node, BpBinder* proxy) {
    std::lock_guard<std::mutex> lock(mLock);
    auto it = mProxies.find(node);
    if (it != mProxies.end() && it->second.unsafe_get() == proxy) {
        mProxies.erase(it);
    }
}

TrackedFd RemoteEndpoint::takeConnection(ConnectResult* result, bool* pooled) {
    if (*pooled) {
        std::lock_guard<std::mutex> lock(mLock);
        if (!mIdle.empty()) {
            TrackedFd fd = std::move(mIdle.back());
            mIdle.pop_back();
            *result = kConnected;
            return fd;
        }
    }
    *pooled = false;
    TrackedFd fd;
    *result = connectEndpoint(mId, &fd);
    return fd;
}

void RemoteEndpoint::giveBack(TrackedFd fd) {
    std::lock_guard<std::mutex> lock(mLock);
    if (dead() || mIdle.size() >= kMaxIdle) {
        fd.reset();
        return;
    }
    mIdle.push_back(std::move(fd));
}

bool RemoteEndpoint::peerGone(TrackedFd* fresh) {
    // The abstract name goes with the peer's listener, that is with the peer: a
    // refused connection says it ended. A live peer closes single connections
    // (frame deadline, a stalled reply, out of descriptors, too many of ours).
    TrackedFd fd;
    ConnectResult cr = connectEndpoint(mId, &fd);
    if (cr == kNoPeer) {
        return true;
    }
    if (fresh != nullptr) {
        *fresh = std::move(fd);
    } else if (cr == kConnected) {
        giveBack(std::move(fd));
    }
    return false;
}

RemoteEndpoint::Exchange RemoteEndpoint::lostConnection() {
    if (peerGone(nullptr)) {
        markDead();
        return kPeerGone;
    }
    VYRDROID_LOGW("endpoint %016llx closed a connection under a call: that call failed",
                  static_cast<unsigned long long>(mId));
    return kFailed;
}

RemoteEndpoint::Exchange RemoteEndpoint::exchange(const FrameHeader& out, const WireParcel& body,
                                                  bool wantReply, FrameHeader* in, WireParcel* inBody) {
    if (dead()) {
        return kPeerGone;
    }
    bool pooled = true;
    TrackedFd fd;
    for (;;) {
        ConnectResult cr;
        fd = takeConnection(&cr, &pooled);
        if (cr == kNoPeer) {
            markDead();
            return kPeerGone;
        }
        if (cr != kConnected) {
            return kFailed;
        }
        if (sendFrame(fd.get(), out, body)) {
            break;
        }
        fd.reset();
        if (!pooled) {
            return lostConnection();
        }
        // The server runs whole frames only, so this one never ran: a pooled
        // connection the server has closed since is worth one fresh try.
        pooled = false;
    }
    if (!wantReply) {
        giveBack(std::move(fd));
        return kExchanged;
    }
    FrameReader reader;
    RecvResult r = reader.read(fd.get(), in, inBody);
    if (r == kFrameOk && reader.buffered() > 0) {
        // More than one answer to one request: this connection is out of step.
        return kFailed;
    }
    if (r != kFrameOk) {
        fd.reset();
        if (r == kPeerClosed) {
            // The call may have run before the close: it is not sent again.
            return lostConnection();
        }
        VYRDROID_LOGW("bad reply frame from endpoint %016llx", static_cast<unsigned long long>(mId));
        return kFailed;
    }
    if (mWatchReopens.load(std::memory_order_relaxed) != 0) {
        mWatchReopens.store(0, std::memory_order_relaxed);  // written only then: callers share this line
    }
    giveBack(std::move(fd));
    return kExchanged;
}

status_t RemoteEndpoint::transact(uint64_t node, uint32_t code, const Parcel& data, Parcel* reply,
                                  uint32_t flags) {
    if (dead()) {
        return DEAD_OBJECT;
    }
    WireParcel body;
    std::vector<sp<IBinder>> local;
    status_t err = ParcelWire::prepare(data, &body, &local);
    if (err != NO_ERROR) {
        VYRDROID_LOGW("transaction of %zu bytes refused (limit %zu)", data.dataSize(), kMaxFrameData);
        return err == BAD_VALUE ? FAILED_TRANSACTION : err;
    }
    if (!local.empty()) {
        // The peer may call these objects until it ends; watch it so they are released then.
        if (!ensureWatch()) {
            return DEAD_OBJECT;
        }
        std::lock_guard<std::mutex> lock(mLock);
        for (auto& b : local) {
            mHeld.emplace(b.get(), b);
        }
    }
    FrameHeader h = makeHeader(kFrameTransaction);
    h.flags = flags;
    h.code = static_cast<int32_t>(code);
    h.node = node;
    h.dataLen = static_cast<uint32_t>(body.bytes().size());
    h.objCount = static_cast<uint32_t>(body.offsets.size());
    const bool oneway = (flags & IBinder::FLAG_ONEWAY) != 0;
    FrameHeader in;
    WireParcel inBody;
    Exchange ex = exchange(h, body, !oneway, &in, &inBody);
    if (ex == kPeerGone) {
        return DEAD_OBJECT;
    }
    if (ex == kFailed) {
        return FAILED_TRANSACTION;
    }
    if (oneway) {
        return NO_ERROR;
    }
    if (in.type != kFrameReply) {
        return FAILED_TRANSACTION;
    }
    if (reply != nullptr) {
        if (!ParcelWire::load(reply, std::move(inBody.data), inBody.offsets)) {
            reply->freeData();
            return FAILED_TRANSACTION;
        }
    }
    return in.code;
}

status_t RemoteEndpoint::ping(uint64_t node) {
    FrameHeader h = makeHeader(kFramePing);
    h.node = node;
    FrameHeader in;
    WireParcel inBody;
    Exchange ex = exchange(h, WireParcel(), true, &in, &inBody);
    if (ex == kPeerGone) {
        return DEAD_OBJECT;
    }
    if (ex == kFailed || in.type != kFramePong) {
        return FAILED_TRANSACTION;
    }
    return in.code;
}

bool RemoteEndpoint::ensureWatch() {
    {
        std::lock_guard<std::mutex> lock(mLock);
        if (dead()) {
            return false;
        }
        if (mWatchFd >= 0) {
            return true;
        }
    }
    Runtime& rt = Runtime::self();
    rt.loop().start();
    TrackedFd fd;
    ConnectResult cr = connectEndpoint(mId, &fd);
    if (cr == kNoPeer) {
        markDead();
        return false;
    }
    if (cr != kConnected) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mLock);
    if (mWatchFd >= 0 || dead()) {
        // Another thread won, or the peer went meanwhile.
        return !dead();
    }
    auto item = std::make_unique<IoItem>(IoItem::kWatch);
    mWatchFd = fd.get();
    item->fd = std::move(fd);
    item->endpoint = shared_from_this();
    rt.loop().add(std::move(item));
    return true;
}

void RemoteEndpoint::dropConnections(std::vector<TrackedFd>* fds, std::vector<sp<IBinder>>* held) {
    fds->swap(mIdle);
    for (auto& h : mHeld) {
        held->push_back(h.second);
    }
    mHeld.clear();
}

void RemoteEndpoint::markDead() {
    std::vector<TrackedFd> fds;
    std::vector<sp<IBinder>> held;
    {
        std::lock_guard<std::mutex> lock(mLock);
        if (mDead.exchange(true)) {
            return;
        }
        dropConnections(&fds, &held);
        if (mWatchFd >= 0) {
            // Let the loop see the end now and tell the recipients there.
            ::shutdown(mWatchFd, SHUT_RDWR);
        }
    }
    fds.clear();
    Runtime::self().forgetEndpoint(mId, this);
    // `held` is released outside the lock: destructors may call back into us.
}

void RemoteEndpoint::onWatchClosed(IoItem* item) {
    std::shared_ptr<RemoteEndpoint> keep = shared_from_this();
    TrackedFd fresh;
    if (!dead() && mWatchReopens.fetch_add(1) < kMaxWatchReopens && !peerGone(&fresh) && fresh.valid()) {
        // The peer closed the watch but lives: watch on a new connection.
        bool watching = false;
        {
            std::lock_guard<std::mutex> lock(mLock);
            if (!dead()) {
                // Under the lock, as in ensureWatch: markDead shuts down whichever watch is current.
                auto watch = std::make_unique<IoItem>(IoItem::kWatch);
                mWatchFd = fresh.get();
                watch->fd = std::move(fresh);
                watch->endpoint = shared_from_this();
                Runtime::self().loop().add(std::move(watch));
                watching = true;
            }
        }
        if (watching) {
            VYRDROID_LOGW("endpoint %016llx closed its watch but lives: watching it again",
                          static_cast<unsigned long long>(mId));
            Runtime::self().loop().removeAndClose(item);
            return;
        }
    }
    std::vector<TrackedFd> fds;
    std::vector<sp<IBinder>> held;
    std::vector<sp<BpBinder>> proxies;
    {
        std::lock_guard<std::mutex> lock(mLock);
        mDead.store(true, std::memory_order_release);
        dropConnections(&fds, &held);
        mWatchFd = -1;
        for (auto& p : mProxies) {
            sp<BpBinder> proxy = p.second.promote();
            if (proxy != nullptr) {
                proxies.push_back(proxy);
            }
        }
    }
    fds.clear();
    Runtime::self().forgetEndpoint(mId, this);
    Runtime::self().loop().removeAndClose(item);
    if (Runtime::self().exiting()) {
        VYRDROID_LOGI("endpoint %016llx ended while this process exits: death notices dropped",
                      static_cast<unsigned long long>(mId));
        return;
    }
    for (auto& proxy : proxies) {
        proxy->sendObituary();
    }
}

}  // namespace detail
}  // namespace android
