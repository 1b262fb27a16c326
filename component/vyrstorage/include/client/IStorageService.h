#pragma once
// The binder interface of the storage service: one transaction (code 1)
// carrying the interface token, a command code and its arguments.
#include <binder/IInterface.h>
#include <binder/Parcel.h>

namespace android {

class IStorageService : public IInterface {
public:
    DECLARE_META_INTERFACE(StorageService)
    virtual status_t invoke(const Parcel& request, Parcel* reply) = 0;
};

class BpStorageService : public BpInterface<IStorageService> {
public:
    explicit BpStorageService(const sp<IBinder>& impl) : BpInterface<IStorageService>(impl) {}
    status_t invoke(const Parcel& request, Parcel* reply) override;
};

}  // namespace android
