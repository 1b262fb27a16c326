#include "binder/runtime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "binder/wire_format.h"
#include "vyrdroid_log.h"

namespace android {
namespace detail {

std::atomic<bool> Runtime::mExiting{false};

namespace {

std::atomic<Runtime*> g_runtime{nullptr};
std::mutex g_runtimeLock;

void prepareFork() {
    g_runtimeLock.lock();
    lockFdTable();
}
void parentAfterFork() {
    unlockFdTable();
    g_runtimeLock.unlock();
}
void childAfterFork() {
    // The child has none of our threads: it must neither keep our endpoint
    // alive nor reuse it. It starts a runtime of its own when it needs one.
    closeAllTrackedFdsInChild();
    unlockFdTable();
    g_runtime.store(nullptr);
    g_runtimeLock.unlock();
}

// exit() destroys the main thread's thread_local objects before it runs any
// atexit handler or static destructor, so this tells us first that the
// process is ending: from then on no death notice reaches objects that may
// already be gone.
struct ExitSentinel {
    ~ExitSentinel() { Runtime::markExiting(); }
};
thread_local ExitSentinel t_exitSentinel;

__attribute__((constructor)) void armExitSentinel() {
    if (::syscall(SYS_gettid) == ::getpid()) {
        // The first use constructs it and registers its destructor.
        (void)&t_exitSentinel;
    }
    std::atexit(Runtime::markExiting);
    ::pthread_atfork(prepareFork, parentAfterFork, childAfterFork);
}

}  // namespace

void Runtime::markExiting() {
    mExiting.store(true, std::memory_order_release);
}

Runtime& Runtime::self() {
    Runtime* rt = g_runtime.load(std::memory_order_acquire);
    if (rt != nullptr) {
        return *rt;
    }
    std::lock_guard<std::mutex> lock(g_runtimeLock);
    rt = g_runtime.load(std::memory_order_relaxed);
    if (rt == nullptr) {
        rt = new Runtime();  // immortal, see the header
        g_runtime.store(rt, std::memory_order_release);
    }
    return *rt;
}

uint64_t Runtime::ownEndpoint() {
    uint64_t id = mEndpoint.load(std::memory_order_acquire);
    if (id != 0) {
        return id;
    }
    std::lock_guard<std::mutex> lock(mLock);
    id = mEndpoint.load(std::memory_order_relaxed);
    if (id != 0) {
        return id;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        uint64_t candidate = randomId();
        TrackedFd fd = listenEndpoint(candidate);
        if (!fd.valid()) {
            if (errno == EADDRINUSE) {
                continue;
            }
            VYRDROID_LOGE("cannot listen: %s", std::strerror(errno));
            return 0;
        }
        mLoop.start();
        auto listener = std::make_unique<IoItem>(IoItem::kListener);
        listener->fd = std::move(fd);
        mEndpoint.store(candidate, std::memory_order_release);
        mLoop.add(std::move(listener));
        return candidate;
    }
    return 0;
}

std::shared_ptr<RemoteEndpoint> Runtime::endpoint(uint64_t id) {
    std::lock_guard<std::mutex> lock(mEndpointsLock);
    auto& slot = mEndpoints[id];
    if (!slot) {
        slot = std::make_shared<RemoteEndpoint>(id);
    }
    return slot;
}

void Runtime::forgetEndpoint(uint64_t id, const RemoteEndpoint* which) {
    std::lock_guard<std::mutex> lock(mEndpointsLock);
    auto it = mEndpoints.find(id);
    if (it != mEndpoints.end() && it->second.get() == which) {
        mEndpoints.erase(it);
    }
}

uint64_t NodeTable::exportNode(BBinder* binder) {
    uint64_t node = binder->mNode.load(std::memory_order_acquire);
    if (node != 0) {
        return node;
    }
    std::lock_guard<std::mutex> lock(mLock);
    node = binder->mNode.load(std::memory_order_relaxed);
    if (node == 0) {
        do {
            node = randomId();
        } while (mNodes.count(node) != 0);
        mNodes[node] = binder;
        binder->mNode.store(node, std::memory_order_release);
    }
    return node;
}

sp<BBinder> NodeTable::lookup(uint64_t node) {
    std::lock_guard<std::mutex> lock(mLock);
    auto it = mNodes.find(node);
    return it == mNodes.end() ? sp<BBinder>() : it->second.promote();
}

void NodeTable::remove(BBinder* binder) {
    uint64_t node = binder->mNode.load(std::memory_order_acquire);
    if (node == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(mLock);
    auto it = mNodes.find(node);
    if (it != mNodes.end() && it->second.unsafe_get() == binder) {
        mNodes.erase(it);
    }
}

sp<IBinder> binderForRecord(uint64_t endpoint, uint64_t node) {
    Runtime& rt = Runtime::self();
    if (endpoint == 0 || node == 0) {
        return nullptr;
    }
    if (endpoint == rt.ownEndpointIfAny()) {
        return rt.nodes().lookup(node);
    }
    return rt.endpoint(endpoint)->proxyFor(node);
}

bool recordForBinder(const sp<IBinder>& binder, uint64_t* endpoint, uint64_t* node) {
    Runtime& rt = Runtime::self();
    if (BBinder* local = binder->localBinder()) {
        *endpoint = rt.ownEndpoint();
        *node = rt.nodes().exportNode(local);
        return *endpoint != 0;
    }
    if (BpBinder* proxy = binder->remoteBinder()) {
        *endpoint = proxy->endpointId();
        *node = proxy->nodeId();
        return true;
    }
    return false;
}

}  // namespace detail
}  // namespace android
