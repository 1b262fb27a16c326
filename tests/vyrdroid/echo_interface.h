#pragma once
// The test interface served by the peer program and by test processes:
// an echo call, callbacks handed over in parcels, and death bookkeeping.
#include <binder/IInterface.h>
#include <binder/Parcel.h>
#include <utils/String8.h>

#include <mutex>

#include "vyrtest/wait.h"

namespace vyrtest {

enum EchoCode : uint32_t {
    kEcho = android::IBinder::FIRST_CALL_TRANSACTION,  // string, int -> string, int, calling pid, uid
    kCallBack,                                         // binder cb, int n -> cb's answer to (n)
    kKeepCallback,  // binder cb -> 1 when it is the same proxy as the one kept before, then keeps it
    kExit,          // oneway: the serving process exits
    kForkChild,     // forks a child that only waits; -> the child's pid
    kTick,          // oneway: counts one tick
    kTicks,         // -> the ticks counted so far
    kHold,          // int ms -> ms, answered after holding the serving thread that long
};

class IEcho : public android::IInterface {
public:
    DECLARE_META_INTERFACE(Echo)
    virtual android::String8 echo(const android::String8& text, int32_t value, int32_t* outValue,
                                  int32_t* callingPid, int32_t* callingUid) = 0;
    virtual int32_t callBack(const android::sp<android::IBinder>& cb, int32_t n) = 0;
    virtual int32_t keepCallback(const android::sp<android::IBinder>& cb) = 0;
};

class BpEcho : public android::BpInterface<IEcho> {
public:
    explicit BpEcho(const android::sp<android::IBinder>& impl) : BpInterface<IEcho>(impl) {}
    android::String8 echo(const android::String8& text, int32_t value, int32_t* outValue, int32_t* callingPid,
                          int32_t* callingUid) override;
    int32_t callBack(const android::sp<android::IBinder>& cb, int32_t n) override;
    int32_t keepCallback(const android::sp<android::IBinder>& cb) override;
    android::status_t lastStatus = android::NO_ERROR;
};

// The echo service; onTransact does the work.
class EchoService : public android::BnInterface<IEcho> {
public:
    android::String8 echo(const android::String8& text, int32_t value, int32_t* outValue, int32_t* callingPid,
                          int32_t* callingUid) override;
    int32_t callBack(const android::sp<android::IBinder>& cb, int32_t n) override;
    int32_t keepCallback(const android::sp<android::IBinder>& cb) override;
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags) override;

    android::sp<android::IBinder> kept() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_kept;
    }

private:
    std::mutex m_lock;
    android::sp<android::IBinder> m_kept;
    int32_t m_ticks = 0;
};

// A callback object: answers code 1 with its argument plus `add`.
class AddCallback : public android::BBinder {
public:
    explicit AddCallback(int32_t add) : m_add(add) {}
    android::status_t onTransact(uint32_t code, const android::Parcel& data, android::Parcel* reply,
                                 uint32_t flags) override;

private:
    int32_t m_add;
};

// Counts binderDied calls and remembers who died.
class DeathCounter : public android::IBinder::DeathRecipient {
public:
    void binderDied(const android::wp<android::IBinder>& who) override { m_notices.add(who); }
    // Waits until `n` notices came (false after the shared time-out, the failure path).
    bool waitFor(int n) { return m_notices.waitCount(static_cast<size_t>(n)); }
    int count() { return static_cast<int>(m_notices.size()); }
    // The last one that died.
    android::wp<android::IBinder> who() {
        std::vector<android::wp<android::IBinder>> all = m_notices.values();
        return all.empty() ? android::wp<android::IBinder>() : all.back();
    }

private:
    Recorder<android::wp<android::IBinder>> m_notices;
};

}  // namespace vyrtest
