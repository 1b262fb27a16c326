#include <binder/IPCThreadState.h>

#include <unistd.h>

#include "binder/runtime.h"

namespace android {

namespace {
thread_local IPCThreadState* t_state = nullptr;
}

struct IPCThreadStateAccess {
    static void set(IPCThreadState* s, pid_t pid, uid_t uid, pid_t* oldPid, uid_t* oldUid) {
        *oldPid = s->mCallingPid;
        *oldUid = s->mCallingUid;
        s->mCallingPid = pid;
        s->mCallingUid = uid;
    }
};

IPCThreadState::IPCThreadState() : mCallingPid(::getpid()), mCallingUid(::geteuid()) {}

IPCThreadState* IPCThreadState::self() {
    if (t_state == nullptr) {
        // Per thread, and kept to the thread's end: small, and callers keep the pointer.
        static thread_local IPCThreadState state;
        t_state = &state;
    }
    return t_state;
}

IPCThreadState* IPCThreadState::selfOrNull() {
    return t_state;
}

pid_t IPCThreadState::getCallingPid() const {
    return mCallingPid;
}
uid_t IPCThreadState::getCallingUid() const {
    return mCallingUid;
}

int64_t IPCThreadState::clearCallingIdentity() {
    int64_t token = (static_cast<int64_t>(mCallingUid) << 32) | static_cast<uint32_t>(mCallingPid);
    mCallingPid = ::getpid();
    mCallingUid = ::geteuid();
    return token;
}

void IPCThreadState::restoreCallingIdentity(int64_t token) {
    mCallingUid = static_cast<uid_t>(static_cast<uint64_t>(token) >> 32);
    mCallingPid = static_cast<pid_t>(static_cast<uint32_t>(token));
}

void IPCThreadState::joinThreadPool(bool) {
    detail::Runtime::self().loop().join();
}

void IPCThreadState::flushCommands() {}

namespace detail {
void setCallingIdentity(pid_t pid, uid_t uid, pid_t* oldPid, uid_t* oldUid) {
    IPCThreadStateAccess::set(IPCThreadState::self(), pid, uid, oldPid, oldUid);
}
}  // namespace detail

}  // namespace android
