#include "echo_interface.h"

#include <binder/IPCThreadState.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using namespace android;

namespace vyrtest {

IMPLEMENT_META_INTERFACE(Echo, "vyr.test.IEcho")

String8 BpEcho::echo(const String8& text, int32_t value, int32_t* outValue, int32_t* callingPid,
                     int32_t* callingUid) {
    Parcel data, reply;
    data.writeInterfaceToken(IEcho::descriptor);
    data.writeString8(text);
    data.writeInt32(value);
    lastStatus = remote()->transact(kEcho, data, &reply);
    String8 out = reply.readString8();
    *outValue = reply.readInt32();
    *callingPid = reply.readInt32();
    *callingUid = reply.readInt32();
    return out;
}

int32_t BpEcho::callBack(const sp<IBinder>& cb, int32_t n) {
    Parcel data, reply;
    data.writeInterfaceToken(IEcho::descriptor);
    data.writeStrongBinder(cb);
    data.writeInt32(n);
    lastStatus = remote()->transact(kCallBack, data, &reply);
    return reply.readInt32();
}

int32_t BpEcho::keepCallback(const sp<IBinder>& cb) {
    Parcel data, reply;
    data.writeInterfaceToken(IEcho::descriptor);
    data.writeStrongBinder(cb);
    lastStatus = remote()->transact(kKeepCallback, data, &reply);
    return reply.readInt32();
}

String8 EchoService::echo(const String8& text, int32_t value, int32_t* outValue, int32_t* callingPid,
                          int32_t* callingUid) {
    *outValue = value;
    *callingPid = IPCThreadState::self()->getCallingPid();
    *callingUid = static_cast<int32_t>(IPCThreadState::self()->getCallingUid());
    return text;
}

int32_t EchoService::callBack(const sp<IBinder>& cb, int32_t n) {
    if (cb == nullptr) {
        return -1;
    }
    Parcel data, reply;
    data.writeInt32(n);
    if (cb->transact(1, data, &reply) != NO_ERROR) {
        return -1;
    }
    return reply.readInt32();
}

int32_t EchoService::keepCallback(const sp<IBinder>& cb) {
    std::lock_guard<std::mutex> lock(m_lock);
    int32_t same = m_kept != nullptr && m_kept == cb ? 1 : 0;
    m_kept = cb;
    return same;
}

status_t EchoService::onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    if (code < kEcho || code > kHold) {
        return BBinder::onTransact(code, data, reply, flags);
    }
    if (!data.checkInterface(this)) {
        return PERMISSION_DENIED;
    }
    switch (code) {
        case kEcho: {
            String8 text = data.readString8();
            int32_t value = data.readInt32();
            int32_t outValue, pid, uid;
            String8 out = echo(text, value, &outValue, &pid, &uid);
            reply->writeString8(out);
            reply->writeInt32(outValue);
            reply->writeInt32(pid);
            reply->writeInt32(uid);
            return NO_ERROR;
        }
        case kCallBack: {
            sp<IBinder> cb = data.readStrongBinder();
            reply->writeInt32(callBack(cb, data.readInt32()));
            return NO_ERROR;
        }
        case kKeepCallback:
            reply->writeInt32(keepCallback(data.readStrongBinder()));
            return NO_ERROR;
        case kExit:
            std::_Exit(0);
        case kForkChild: {
            pid_t child = fork();
            if (child == 0) {
                for (;;) {
                    pause();
                }
            }
            reply->writeInt32(child);
            return NO_ERROR;
        }
        case kTick: {
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_ticks;
            return NO_ERROR;
        }
        case kTicks: {
            std::lock_guard<std::mutex> lock(m_lock);
            reply->writeInt32(m_ticks);
            return NO_ERROR;
        }
        case kHold: {
            int32_t ms = data.readInt32();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            reply->writeInt32(ms);
            return NO_ERROR;
        }
    }
    return UNKNOWN_TRANSACTION;
}

status_t AddCallback::onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    if (code != 1) {
        return BBinder::onTransact(code, data, reply, flags);
    }
    reply->writeInt32(data.readInt32() + m_add);
    return NO_ERROR;
}

}  // namespace vyrtest
