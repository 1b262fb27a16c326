#pragma once
// IPCThreadState: per-thread binder state. While a thread serves a call from
// another process, getCallingPid/Uid name that process; otherwise this one.
#include <cstdint>
#include <sys/types.h>

#include <utils/Errors.h>

namespace android {

class IPCThreadState {
public:
    static IPCThreadState* self();
    static IPCThreadState* selfOrNull();

    pid_t getCallingPid() const;
    uid_t getCallingUid() const;
    // Makes the caller look like this process until restoreCallingIdentity.
    int64_t clearCallingIdentity();
    void restoreCallingIdentity(int64_t token);

    // The calling thread serves calls for good; it does not return.
    void joinThreadPool(bool isMain = true);
    // Transactions are sent when made; nothing is ever waiting to be flushed.
    void flushCommands();

private:
    IPCThreadState();
    friend struct IPCThreadStateAccess;
    pid_t mCallingPid;
    uid_t mCallingUid;
};

}  // namespace android
