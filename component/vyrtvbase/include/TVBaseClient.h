#pragma once
// The one connection of this library to the TV base service: lookup, proxy,
// death notice, event subscription, and the send routines every proxy class
// uses. Results: the reply's status word, -1 for a failed request, -32 when
// the client has no proxy.
#include <stdint.h>

#include <atomic>
#include <mutex>

#include <binder/IBinder.h>
#include <binder/Parcel.h>
#include <utils/StrongPointer.h>

#include "EventManagerALData.h"
#include "ITVBaseService.h"

namespace android {

class TVBaseClient {
public:
    static TVBaseClient& self();
    virtual ~TVBaseClient();

    status_t invoke(const Parcel& request, Parcel* reply);
    static void registCallback(EMAL_ComponentNotify callback);
    static void eventNotify(unsigned int eventId, void* msg, unsigned int msgLength, void* prev);
    // Copies under the lock: the binder thread reads them while exit may clear them.
    sp<ITVBaseService> getBpTvbaseService() const;
    sp<IBinder::DeathRecipient> getDeathRecipient() const;

    // status: the reply's first word
    status_t exeCmdSet(int cmd);
    status_t exeCmdSet(int cmd, int a);
    status_t exeCmdSet(int cmd, char* s);
    status_t exeCmdSet(int cmd, const char* s);
    status_t exeCmdSet(int cmd, int a, const char* s);
    status_t exeCmdSet(int cmd, int a, const char* s1, const char* s2);
    status_t exeCmdSet(int cmd, int a, int b, const char* s);
    status_t exeCmdSet(int cmd, int a, int b, const char* s, int c);
    status_t exeCmdSet(int cmd, int a, int b);
    status_t exeCmdSet(int cmd, int a, int b, int c);
    status_t exeCmdSet(int cmd, int a, int b, int c, int d);
    status_t exeCmdSet(int cmd, int a, int b, int c, int d, int e);
    status_t exeCmdSet(int cmd, const char* s1, const char* s2, const char* s3, const char* s4);
    status_t exeCmdSet(int cmd, const char* s, int a, int b, int c, int d);
    status_t exeCmdSet(int cmd, const Parcel& arg);
    status_t exeCmdSet(int cmd, int a, int b, const Parcel& arg);
    // copy: the reply after its status word goes to `result`
    status_t exeCmdSet(int cmd, const Parcel& write, Parcel& result);

    // value: the reply's second word when the status is 0, else -1
    status_t exeCmdGet(int cmd);
    status_t exeCmdGet(int cmd, int a);
    status_t exeCmdGet(int cmd, int a, int b);
    status_t exeCmdGet(int cmd, int a, int b, int c);
    // copy
    status_t exeCmdGet(int cmd, Parcel& result);
    status_t exeCmdGet(int cmd, int a, Parcel& result);
    status_t exeCmdGet(int cmd, int a, int b, Parcel& result);
    status_t exeCmdGet(int cmd, int a, int b, int c, Parcel& result);
    status_t exeCmdGet(int cmd, int doFlag, int param, int dataSize, int* size, uint8_t* data,
                       Parcel& result);

private:
    TVBaseClient();
    TVBaseClient(const TVBaseClient&) = delete;
    TVBaseClient& operator=(const TVBaseClient&) = delete;

    mutable std::mutex mLock;
    sp<ITVBaseService> mBpTvbaseService;
    sp<IBinder::DeathRecipient> mDeathRecipient;
    // Stored and loaded without a lock: a registration takes effect for the next event.
    static std::atomic<EMAL_ComponentNotify> mEventCallback;
};

class DeathNotifier : public IBinder::DeathRecipient {
public:
    void binderDied(const wp<IBinder>& who) override;
};

}  // namespace android
