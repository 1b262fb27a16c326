#pragma once
// Binder interface of the TV base service: one transaction (1) carrying a
// command code and its arguments.
#include <binder/IInterface.h>
#include <binder/Parcel.h>

namespace android {

class ITVBaseService : public IInterface {
public:
    DECLARE_META_INTERFACE(TVBaseService);

    virtual status_t invoke(const Parcel& request, Parcel* reply) = 0;
};

class BpTVBaseService : public BpInterface<ITVBaseService> {
public:
    explicit BpTVBaseService(const sp<IBinder>& impl);
    status_t invoke(const Parcel& request, Parcel* reply) override;
};

}  // namespace android
