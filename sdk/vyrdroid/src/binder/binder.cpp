#include <binder/Binder.h>
#include <binder/IInterface.h>
#include <binder/Parcel.h>

#include "binder/runtime.h"

namespace android {

IBinder::IBinder() = default;
IBinder::~IBinder() = default;
sp<IInterface> IBinder::queryLocalInterface(const String16&) {
    return nullptr;
}
BBinder* IBinder::localBinder() {
    return nullptr;
}
BpBinder* IBinder::remoteBinder() {
    return nullptr;
}

BBinder::BBinder() = default;

BBinder::~BBinder() {
    detail::Runtime::self().nodes().remove(this);
}

const String16& BBinder::getInterfaceDescriptor() const {
    static const String16* empty = new String16();
    return *empty;
}

bool BBinder::isBinderAlive() const {
    return true;
}
status_t BBinder::pingBinder() {
    return NO_ERROR;
}

status_t BBinder::transact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    data.setDataPosition(0);
    status_t err = onTransact(code, data, reply, flags);
    if (reply != nullptr) {
        reply->setDataPosition(0);
    }
    return err;
}

status_t BBinder::onTransact(uint32_t code, const Parcel&, Parcel* reply, uint32_t) {
    switch (code) {
        case PING_TRANSACTION:
            return NO_ERROR;
        case INTERFACE_TRANSACTION:
            if (reply != nullptr) {
                reply->writeString16(getInterfaceDescriptor());
            }
            return NO_ERROR;
        default:
            return UNKNOWN_TRANSACTION;
    }
}

status_t BBinder::linkToDeath(const sp<DeathRecipient>&, void*, uint32_t) {
    return INVALID_OPERATION;
}

status_t BBinder::unlinkToDeath(const wp<DeathRecipient>&, void*, uint32_t, wp<DeathRecipient>*) {
    return INVALID_OPERATION;
}

BBinder* BBinder::localBinder() {
    return this;
}

BpRefBase::BpRefBase(const sp<IBinder>& o) : mRemote(o) {}
BpRefBase::~BpRefBase() = default;

IInterface::IInterface() = default;
IInterface::~IInterface() = default;

sp<IBinder> IInterface::asBinder(const IInterface* iface) {
    return iface == nullptr ? nullptr : const_cast<IInterface*>(iface)->onAsBinder();
}

sp<IBinder> IInterface::asBinder(const sp<IInterface>& iface) {
    return asBinder(iface.get());
}

}  // namespace android
