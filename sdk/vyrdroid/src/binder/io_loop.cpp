#include <binder/IPCThreadState.h>
#include <binder/Parcel.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "binder/runtime.h"
#include "vyrdroid_log.h"

namespace android {
namespace detail {

namespace {
constexpr time_t kFrameIoTimeoutSec = 10;
constexpr int kSweepMs = 500;
constexpr size_t kMaxLanes = 4;
constexpr size_t kThreadsPerLane = 4;
// Tags the epoll data of a lane's wake eventfd (item ids count up from 1).
constexpr uint64_t kWakeTag = 1ull << 63;
// One peer may hold this share of the descriptor limit in connections, and never less than the floor.
constexpr size_t kPeerShareDivisor = 4;
constexpr size_t kMinPeerShare = 64;

size_t peerShare() {
    rlimit rl{};
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    return std::max(kMinPeerShare, static_cast<size_t>(rl.rlim_cur) / kPeerShareDivisor);
}

// False when the reply could not be sent whole: the connection is then out of step.
bool sendReply(IoItem* item, status_t status, const Parcel* reply) {
    FrameHeader h = makeHeader(kFrameReply);
    h.code = status;
    WireParcel body;
    if (reply != nullptr) {
        std::vector<sp<IBinder>> local;
        status_t err = ParcelWire::prepare(*reply, &body, &local);
        if (err != NO_ERROR) {
            body = WireParcel();
            h.code = FAILED_TRANSACTION;
        } else {
            // The receiver may call them: they live as long as this connection.
            for (auto& b : local) {
                item->held.emplace(b.get(), b);
            }
        }
    }
    h.dataLen = static_cast<uint32_t>(body.bytes().size());
    h.objCount = static_cast<uint32_t>(body.offsets.size());
    return sendFrame(item->fd.get(), h, body);
}
}  // namespace

void IoLoop::start() {
    std::call_once(mStarted, [this] {
        mReserveFd = TrackedFd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        // A lane wants a few threads to be worth its own set; a small pool keeps one.
        size_t lanes = std::min(kMaxLanes, mMaxThreads.load() / kThreadsPerLane);
        lanes = std::min(lanes, static_cast<size_t>(std::thread::hardware_concurrency() / 2));
        lanes = std::max<size_t>(lanes, 1);
        mLanes.reset(new Lane[lanes]);
        for (size_t i = 0; i < lanes; ++i) {
            mLanes[i].epoll = TrackedFd(::epoll_create1(EPOLL_CLOEXEC));
            if (!mLanes[i].epoll.valid()) {
                VYRDROID_LOGE("epoll: %s", std::strerror(errno));
                mLanes.reset();
                return;
            }
        }
        for (size_t i = 0; lanes > 1 && i < lanes; ++i) {
            mLanes[i].wake = TrackedFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLET;
            ev.data.u64 = kWakeTag | i;
            if (!mLanes[i].wake.valid() ||
                ::epoll_ctl(mLanes[i].epoll.get(), EPOLL_CTL_ADD, mLanes[i].wake.get(), &ev) != 0) {
                // Without it a starved lane could not be helped: serve with one lane.
                VYRDROID_LOGE("lane wake: %s", std::strerror(errno));
                lanes = 1;
                break;
            }
        }
        mLaneCount = lanes;
        // Served from the start, whether or not the program starts a thread pool;
        // the other lanes get their first worker with their first connection.
        mLanes[0].manned.store(true);
        spawnWorker(0);
    });
}

void IoLoop::setMaxThreads(size_t n) {
    mMaxThreads.store(n < 1 ? 1 : n);
}

void IoLoop::spawnWorker(size_t lane) {
    if (lane >= mLaneCount) {
        return;
    }
    mThreads.fetch_add(1);
    try {
        std::thread([this, lane] { workerMain(lane); }).detach();
    } catch (const std::system_error& e) {
        // Out of threads: serve with the ones we have rather than end the process;
        // the lane is then helped by the others as if at the cap.
        mThreads.fetch_sub(1);
        VYRDROID_LOGE("cannot start a thread: %s", e.what());
        markStarved(lane);
    }
}

void IoLoop::keepOneSpare(size_t lane) {
    // User code about to run may block (a nested call back into us): keep a thread free to serve.
    if (mLanes[lane].word.load() != 0) {
        return;
    }
    if (mThreads.load() < mMaxThreads.load()) {
        spawnWorker(lane);
        return;
    }
    markStarved(lane);
}

void IoLoop::markStarved(size_t lane) {
    if (mLaneCount < 2) {
        return;  // nobody else to help
    }
    unsigned none = 0;
    if (!mLanes[lane].word.compare_exchange_strong(none, 1)) {
        return;  // a worker is idle again, or it is marked already
    }
    publishStarved();
    for (size_t i = 0; i < mLaneCount; ++i) {
        if (i != lane) {
            wakeLane(i);
        }
    }
}

void IoLoop::becomeIdle(size_t lane) {
    std::atomic<unsigned>& word = mLanes[lane].word;
    unsigned was = word.load();
    while (!word.compare_exchange_weak(was, (was + 2) & ~1u)) {
    }
    if ((was & 1) != 0) {
        publishStarved();
    }
}

void IoLoop::publishStarved() {
    // Recomputed from the lanes under the lock, so the last update wins whatever the order of the marks.
    std::lock_guard<std::mutex> lock(mStarvedLock);
    unsigned mask = 0;
    for (size_t i = 0; i < mLaneCount; ++i) {
        if ((mLanes[i].word.load() & 1) != 0) {
            mask |= 1u << i;
        }
    }
    mStarved.store(mask);
}

void IoLoop::wakeLane(size_t lane) {
    uint64_t one = 1;
    if (::write(mLanes[lane].wake.get(), &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
        VYRDROID_LOGW("lane wake: %s", std::strerror(errno));
    }
}

int IoLoop::waitWithStarved(size_t lane, unsigned others, epoll_event* ev, int timeoutMs, size_t* from) {
    pollfd fds[kMaxLanes];
    size_t which[kMaxLanes];
    nfds_t n = 0;
    fds[n] = {mLanes[lane].epoll.get(), POLLIN, 0};
    which[n++] = lane;
    for (size_t i = 0; i < mLaneCount; ++i) {
        if ((others & (1u << i)) != 0) {
            fds[n] = {mLanes[i].epoll.get(), POLLIN, 0};
            which[n++] = i;
        }
    }
    int r = ::poll(fds, n, timeoutMs);
    if (r <= 0) {
        return r;
    }
    for (nfds_t i = 0; i < n; ++i) {
        // Another worker may take it first: then nothing, and the caller waits again.
        if (fds[i].revents != 0 && ::epoll_wait(fds[i].fd, ev, 1, 0) == 1) {
            *from = which[i];
            return 1;
        }
    }
    return 0;
}

bool IoLoop::admitPeer(const vyrhost::PeerCredentials& peer) {
    const size_t share = peerShare();
    std::lock_guard<std::mutex> lock(mItemsLock);
    PeerShare& p = mPeers[{peer.uid, peer.pid}];
    if (p.connections >= share) {
        if (!p.refused) {
            VYRDROID_LOGW("pid %d holds %zu connections, its new ones are refused",
                          static_cast<int>(peer.pid), p.connections);
        }
        p.refused = true;
        return false;
    }
    p.refused = false;
    ++p.connections;
    return true;
}

void IoLoop::add(std::unique_ptr<IoItem> owned) {
    IoItem* item = owned.get();
    if (mLaneCount == 0) {
        VYRDROID_LOGE("epoll add: no epoll set");
        return;
    }
    if (item->kind == IoItem::kIncoming) {
        item->lane = mNextLane.fetch_add(1) % mLaneCount;
        if (!mLanes[item->lane].manned.exchange(true)) {
            spawnWorker(item->lane);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mItemsLock);
        item->id = mNextId++;
        mItems.emplace(item->id, std::move(owned));
    }
    epoll_event ev{};
    // A connection is read until nothing is left, so each arrival is one edge
    // and no re-arm follows a frame.
    ev.events = EPOLLIN | EPOLLRDHUP | (item->kind == IoItem::kIncoming ? EPOLLET : EPOLLONESHOT);
    ev.data.u64 = item->id;
    if (::epoll_ctl(mLanes[item->lane].epoll.get(), EPOLL_CTL_ADD, item->fd.get(), &ev) != 0) {
        VYRDROID_LOGE("epoll add: %s", std::strerror(errno));
    }
}

void IoLoop::rearm(IoItem* item) {
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = item->id;
    ::epoll_ctl(mLanes[item->lane].epoll.get(), EPOLL_CTL_MOD, item->fd.get(), &ev);
}

std::shared_ptr<IoItem> IoLoop::find(uint64_t id) {
    std::lock_guard<std::mutex> lock(mItemsLock);
    auto it = mItems.find(id);
    return it != mItems.end() ? it->second : nullptr;
}

void IoLoop::trackDeadline(IoItem* item) {
    long long d = item->reader.deadline();
    long long was = item->frameDeadline.exchange(d);
    if ((was == 0) != (d == 0)) {
        mPartial.fetch_add(d != 0 ? 1 : -1);
    }
}

void IoLoop::sweepOverdue() {
    const long long now = vyrhost::monotonicMs();
    std::lock_guard<std::mutex> lock(mItemsLock);
    for (auto& entry : mItems) {
        IoItem* item = entry.second.get();
        long long d = item->frameDeadline.load();
        if (d != 0 && d < now) {
            // Items in the table still own their socket; the EOF wakes a worker that closes it.
            ::shutdown(item->fd.get(), SHUT_RDWR);
        }
    }
}

void IoLoop::removeAndClose(IoItem* item) {
    // Called by the one serving the item; a worker still holding it from an
    // earlier event finds it closed.
    item->state.store(IoItem::kClosed);
    if (item->frameDeadline.exchange(0) != 0) {
        mPartial.fetch_sub(1);
    }
    ::epoll_ctl(mLanes[item->lane].epoll.get(), EPOLL_CTL_DEL, item->fd.get(), nullptr);
    std::shared_ptr<IoItem> gone;
    {
        std::lock_guard<std::mutex> lock(mItemsLock);
        auto it = mItems.find(item->id);
        if (it != mItems.end()) {
            gone = std::move(it->second);
            mItems.erase(it);
        }
        if (gone && gone->kind == IoItem::kIncoming) {
            auto peer = mPeers.find({gone->peer.uid, gone->peer.pid});
            if (peer != mPeers.end() && --peer->second.connections == 0) {
                mPeers.erase(peer);
            }
        }
    }
    // Closed, then released, outside the lock: releasing held objects runs their destructors.
    if (gone) {
        gone->fd.reset();
        gone->held.clear();
    }
}

void IoLoop::join() {
    start();
    mThreads.fetch_add(1);
    workerMain(0);
    for (;;) {
        ::pause();
    }
}

void IoLoop::workerMain(size_t lane) {
    if (lane >= mLaneCount) {
        return;  // no epoll set to wait on (logged at start)
    }
    Lane* own = &mLanes[lane];
    becomeIdle(lane);
    long long lastSweep = 0;
    for (;;) {
        epoll_event ev;
        // While frames are under way, wake now and then to end those that are overdue.
        const bool partial = mPartial.load() > 0;
        const int timeout = partial ? kSweepMs : -1;
        const unsigned others = mStarved.load() & ~(1u << lane);
        size_t from = lane;
        int n = others == 0 ? ::epoll_wait(own->epoll.get(), &ev, 1, timeout)
                            : waitWithStarved(lane, others, &ev, timeout, &from);
        if (partial && vyrhost::monotonicMs() - lastSweep >= kSweepMs) {
            lastSweep = vyrhost::monotonicMs();
            sweepOverdue();
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            VYRDROID_LOGE("epoll wait: %s", std::strerror(errno));
            break;
        }
        if (n == 0) {
            continue;
        }
        if ((ev.data.u64 & kWakeTag) != 0) {
            const size_t of = static_cast<size_t>(ev.data.u64 & ~kWakeTag);
            if (of == lane) {
                uint64_t count;
                (void)!::read(own->wake.get(), &count, sizeof count);  // the mask is read again above
            } else if ((mLanes[of].word.load() & 1) == 0) {
                wakeLane(of);  // taken from a lane that has idle workers again: it was theirs
            }
            continue;
        }
        if (others != 0 && (mStarved.load() & ~(1u << lane)) != 0) {
            // Leaving the watch on the starved lanes: hand it to another idle worker of ours.
            wakeLane(lane);
        }
        std::shared_ptr<IoItem> item = find(ev.data.u64);
        if (item == nullptr) {
            continue;  // removed since this event was queued
        }
        own->word.fetch_sub(2);
        handle(item.get(), lane);
        becomeIdle(lane);
    }
    own->word.fetch_sub(2);
    mThreads.fetch_sub(1);
}

void IoLoop::handle(IoItem* item, size_t lane) {
    switch (item->kind) {
        case IoItem::kListener:
            handleListener(item);
            break;
        case IoItem::kIncoming:
            handleIncoming(item, lane);
            break;
        case IoItem::kWatch:
            // Recipients run here and may make calls that nest back into us.
            keepOneSpare(lane);
            item->endpoint->onWatchClosed(item);
            break;
    }
}

void IoLoop::handleListener(IoItem* item) {
    for (;;) {
        TrackedFd fd(::accept4(item->fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!fd.valid()) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if ((errno == EMFILE || errno == ENFILE) && mReserveFd.valid()) {
                // Out of descriptors (accept says so before it looks for a caller): refuse a
                // waiting caller rather than leave it pending, which would wake us again at once.
                mReserveFd.reset();
                vyrhost::UniqueFd dropped(::accept4(item->fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
                if (dropped.valid()) {
                    VYRDROID_LOGE("out of descriptors, connection dropped");
                }
                dropped.reset();
                mReserveFd = TrackedFd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
                break;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                VYRDROID_LOGE("accept: %s", std::strerror(errno));
            }
            break;
        }
        vyrhost::PeerCredentials cred;
        if (!vyrhost::peerCredentials(fd.get(), &cred) || cred.uid != ::geteuid()) {
            VYRDROID_LOGW("connection from uid %u (pid %d) refused", static_cast<unsigned>(cred.uid),
                          static_cast<int>(cred.pid));
            continue;
        }
        if (!admitPeer(cred)) {
            continue;  // closed at once: the peer holds its share already
        }
        // A frame is read whole once it starts; a sender stalling inside one loses its connection.
        // So does a caller that stops reading its reply: it would hold a serving thread for good.
        timeval tv{kFrameIoTimeoutSec, 0};
        ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        auto conn = std::make_unique<IoItem>(IoItem::kIncoming);
        conn->fd = std::move(fd);
        conn->peer = cred;
        add(std::move(conn));
    }
    rearm(item);
}

bool IoLoop::claim(IoItem* item) {
    int s = item->state.load();
    for (;;) {
        if (s == IoItem::kIdle) {
            if (item->state.compare_exchange_weak(s, IoItem::kBusy)) {
                return true;
            }
        } else if (s == IoItem::kBusy) {
            if (item->state.compare_exchange_weak(s, IoItem::kBusyPending)) {
                return false;
            }
        } else {
            return false;  // the note is there already, or the connection is gone
        }
    }
}

void IoLoop::handleIncoming(IoItem* item, size_t lane) {
    if (!claim(item)) {
        return;
    }
    for (;;) {
        int r = serveFrame(item, lane);
        if (r == 0) {
            return;
        }
        // A read that filled its buffer may have left bytes behind: they raise no new edge.
        if (r > 0 && (item->reader.hasFrame() || item->reader.mayHaveMore())) {
            continue;
        }
        trackDeadline(item);
        int busy = IoItem::kBusy;
        if (item->state.compare_exchange_strong(busy, IoItem::kIdle)) {
            return;
        }
        // Bytes came after the last read and another worker saw their edge: read them here.
        item->state.store(IoItem::kBusy);
    }
}

int IoLoop::serveFrame(IoItem* item, size_t lane) {
    FrameHeader h;
    WireParcel body;
    // Never waits: a sender that stalls inside a frame holds no thread, and the
    // frame's deadline (checked here and by the sweep) ends it.
    RecvResult r = item->reader.readAvailable(item->fd.get(), &h, &body);
    if (r == kFrameIncomplete) {
        return -1;
    }
    if (r == kPeerClosed) {
        removeAndClose(item);
        return 0;
    }
    if (r == kFrameTimedOut) {
        VYRDROID_LOGW("frame from pid %d not whole in time, connection closed",
                      static_cast<int>(item->peer.pid));
        removeAndClose(item);
        return 0;
    }
    if (r == kBadFrame || (h.type != kFrameTransaction && h.type != kFramePing)) {
        VYRDROID_LOGW("bad frame from pid %d, connection closed", static_cast<int>(item->peer.pid));
        removeAndClose(item);
        return 0;
    }
    Runtime& rt = Runtime::self();
    sp<BBinder> target = rt.nodes().lookup(h.node);
    if (h.type == kFramePing) {
        FrameHeader pong = makeHeader(kFramePong);
        pong.code = target != nullptr ? NO_ERROR : NAME_NOT_FOUND;
        if (!sendFrame(item->fd.get(), pong, WireParcel())) {
            removeAndClose(item);
            return 0;
        }
        return 1;
    }
    Parcel data;
    if (!ParcelWire::load(&data, std::move(body.data), body.offsets)) {
        VYRDROID_LOGW("bad object table from pid %d, connection closed", static_cast<int>(item->peer.pid));
        removeAndClose(item);
        return 0;
    }
    const bool oneway = (h.flags & IBinder::FLAG_ONEWAY) != 0;
    keepOneSpare(lane);
    Parcel reply;
    status_t status = DEAD_OBJECT;
    if (target != nullptr) {
        pid_t oldPid;
        uid_t oldUid;
        setCallingIdentity(item->peer.pid, item->peer.uid, &oldPid, &oldUid);
        status = target->transact(static_cast<uint32_t>(h.code), data, &reply, h.flags);
        setCallingIdentity(oldPid, oldUid, &oldPid, &oldUid);
    }
    target.clear();
    if (!oneway && !sendReply(item, status, &reply)) {
        // Gone, or not reading: a half-sent reply leaves nothing to say on this connection.
        removeAndClose(item);
        return 0;
    }
    return 1;
}

}  // namespace detail
}  // namespace android
