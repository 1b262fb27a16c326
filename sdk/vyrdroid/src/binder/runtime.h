#pragma once
// The per-process binder runtime: our endpoint, the objects we export, the
// remote endpoints we talk to, and the I/O loop that serves them. It is never
// destroyed: threads of the loop may run while the process exits.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sys/epoll.h>
#include <sys/types.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include <binder/Binder.h>
#include <binder/BpBinder.h>

#include "binder/socket_io.h"
#include "vyrhost/unix_socket.h"

namespace android {
namespace detail {

class RemoteEndpoint;

// Local objects reachable from other processes, by node id.
class NodeTable {
public:
    // The node id of a local object, exporting it on first use.
    uint64_t exportNode(BBinder* binder);
    sp<BBinder> lookup(uint64_t node);
    void remove(BBinder* binder);

private:
    std::mutex mLock;
    std::unordered_map<uint64_t, wp<BBinder>> mNodes;
};

// One thing the I/O loop waits on.
struct IoItem {
    enum Kind { kListener, kIncoming, kWatch };
    // Who serves an incoming connection: nobody, one worker, one worker that
    // must read again (more came while it served), or nobody ever again.
    enum State { kIdle, kBusy, kBusyPending, kClosed };
    explicit IoItem(Kind k) : kind(k) {}
    const Kind kind;
    uint64_t id = 0;  // the loop's key for it, carried by its epoll events
    size_t lane = 0;  // whose epoll set it is in
    std::atomic<int> state{kIdle};
    TrackedFd fd;
    vyrhost::PeerCredentials peer;
    // Our objects handed to this peer in replies; released with the connection.
    std::map<IBinder*, sp<IBinder>> held;
    std::shared_ptr<RemoteEndpoint> endpoint;  // kWatch
    FrameReader reader;                        // kIncoming
    // When the frame under way must be whole (0: none), for the loop's sweep.
    std::atomic<long long> frameDeadline{0};
};

// Waits on the listener, incoming connections and death watches with epoll;
// a pool of worker threads takes one ready item at a time. Connections are
// spread over a few lanes, each an epoll set with workers of its own, so that
// busy callers do not all meet in one set's kernel locks. A lane whose workers
// are all in user code with the pool at its cap is marked starved: idle
// workers of the other lanes then wait on its set beside their own and take
// its ready connections, so a caller is served while any worker is free. The listener and
// the watches are armed one-shot; incoming connections are edge-triggered and
// never re-armed, their state telling which worker serves them. The loop owns
// its items: each lives from add() until removeAndClose() (and while a worker
// that saw an event for it still holds it).
class IoLoop {
public:
    void start();
    void add(std::unique_ptr<IoItem> item);
    void rearm(IoItem* item);
    void removeAndClose(IoItem* item);
    // The calling thread serves for good.
    [[noreturn]] void join();
    void spawnWorker(size_t lane = 0);
    void setMaxThreads(size_t n);

private:
    struct Lane {
        TrackedFd epoll;
        // Edge-triggered in `epoll`: wakes one idle worker to look at the starved lanes.
        TrackedFd wake;
        // Idle workers times two, plus one while starved. Starved only while
        // none is idle: the bit is set from 0 and cleared by the next worker
        // that comes back idle.
        std::atomic<unsigned> word{0};
        std::atomic<bool> manned{false};  // its first worker was started
    };
    void workerMain(size_t lane);
    // Before user code that may block: keep a worker free to serve this lane.
    void keepOneSpare(size_t lane);
    void becomeIdle(size_t lane);
    void markStarved(size_t lane);
    void publishStarved();
    void wakeLane(size_t lane);
    // Waits on the lane's own set and those of the starved lanes in `others`;
    // the lane whose set gave the event in *from.
    int waitWithStarved(size_t lane, unsigned others, epoll_event* ev, int timeoutMs, size_t* from);
    void handle(IoItem* item, size_t lane);
    void handleListener(IoItem* item);
    void handleIncoming(IoItem* item, size_t lane);
    // Counts a connection against its peer's share; false when the share is used up.
    bool admitPeer(const vyrhost::PeerCredentials& peer);
    // Makes the calling worker the one serving the connection, or leaves a
    // note for the one already serving it.
    bool claim(IoItem* item);
    std::shared_ptr<IoItem> find(uint64_t id);
    // Serves one frame: 1 served, 0 connection closed, -1 frame not whole yet.
    int serveFrame(IoItem* item, size_t lane);
    void trackDeadline(IoItem* item);
    // Ends connections whose frame is overdue (their socket is shut down; the
    // worker that sees it closes them).
    void sweepOverdue();

    std::once_flag mStarted;
    std::unique_ptr<Lane[]> mLanes;
    size_t mLaneCount = 0;
    std::atomic<size_t> mNextLane{0};
    TrackedFd mReserveFd;  // given up to refuse a caller when descriptors run out
    std::mutex mItemsLock;
    std::unordered_map<uint64_t, std::shared_ptr<IoItem>> mItems;
    uint64_t mNextId = 1;
    std::atomic<size_t> mThreads{0};
    std::atomic<size_t> mMaxThreads{16};
    std::atomic<int> mPartial{0};       // connections with a frame under way
    std::mutex mStarvedLock;            // orders updates of mStarved
    std::atomic<unsigned> mStarved{0};  // bit per starved lane
    struct PeerShare {
        size_t connections = 0;
        bool refused = false;  // logged once until it is under its share again
    };
    std::map<std::pair<uid_t, pid_t>, PeerShare> mPeers;  // under mItemsLock
};

class Runtime {
public:
    static Runtime& self();

    // Our endpoint id, starting the listener on first use; 0 on failure.
    uint64_t ownEndpoint();
    uint64_t ownEndpointIfAny() const { return mEndpoint.load(std::memory_order_acquire); }
    NodeTable& nodes() { return mNodes; }
    IoLoop& loop() { return mLoop; }
    std::shared_ptr<RemoteEndpoint> endpoint(uint64_t id);
    // Drops an ended endpoint from the table; its proxies keep their own reference.
    void forgetEndpoint(uint64_t id, const RemoteEndpoint* which);

    bool exiting() const { return mExiting.load(std::memory_order_acquire); }
    static void markExiting();

private:
    Runtime() = default;
    std::mutex mLock;
    std::atomic<uint64_t> mEndpoint{0};
    NodeTable mNodes;
    IoLoop mLoop;
    std::mutex mEndpointsLock;
    std::unordered_map<uint64_t, std::shared_ptr<RemoteEndpoint>> mEndpoints;
    static std::atomic<bool> mExiting;
};

// Another process's endpoint as seen from here: pooled connections for
// transactions, one watch connection for its death, the proxies of its objects.
class RemoteEndpoint : public std::enable_shared_from_this<RemoteEndpoint> {
public:
    explicit RemoteEndpoint(uint64_t id) : mId(id) {}
    uint64_t id() const { return mId; }
    bool dead() const { return mDead.load(std::memory_order_acquire); }

    sp<IBinder> proxyFor(uint64_t node);
    void forgetProxy(uint64_t node, BpBinder* proxy);
    status_t transact(uint64_t node, uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags);
    // NO_ERROR when the endpoint lives and serves `node`.
    status_t ping(uint64_t node);
    // Opens the death watch once; false when the endpoint is already gone.
    bool ensureWatch();
    // A transaction found the peer gone.
    void markDead();
    // The watch connection ended: the peer is gone; tell the recipients.
    void onWatchClosed(IoItem* item);

private:
    enum Exchange { kExchanged, kPeerGone, kFailed };
    Exchange exchange(const FrameHeader& out, const WireParcel& body, bool wantReply, FrameHeader* in,
                      WireParcel* inBody);
    // A pooled connection when *pooled and one is idle, else a new one; *pooled says which.
    TrackedFd takeConnection(ConnectResult* result, bool* pooled);
    // Whether the peer has ended, asked with a fresh connection (kept in *fresh, or pooled).
    bool peerGone(TrackedFd* fresh);
    // A connection closed under a call: the peer's death, or a failure of this call only.
    Exchange lostConnection();
    void giveBack(TrackedFd fd);
    void dropConnections(std::vector<TrackedFd>* fds, std::vector<sp<IBinder>>* held);

    const uint64_t mId;
    std::atomic<bool> mDead{false};
    std::atomic<int> mWatchReopens{0};
    std::mutex mLock;
    std::vector<TrackedFd> mIdle;
    int mWatchFd = -1;  // of the watch item, which the loop owns
    std::unordered_map<uint64_t, wp<BpBinder>> mProxies;
    // Our objects handed to this endpoint in transactions; kept until it ends.
    std::map<IBinder*, sp<IBinder>> mHeld;
};

// Calling identity of the current thread while it serves a transaction.
void setCallingIdentity(pid_t pid, uid_t uid, pid_t* oldPid, uid_t* oldUid);

}  // namespace detail
}  // namespace android
