#pragma once
// Binder interface of the debug data service. It declares no operations: the
// service reads a command number from each request (see TvDebugService).
#include <binder/IInterface.h>
#include <binder/Parcel.h>

namespace android {

class ITvDebugService : public IInterface {
public:
    DECLARE_META_INTERFACE(TvDebugService)
};

class BpTvDebugService : public BpInterface<ITvDebugService> {
public:
    explicit BpTvDebugService(const sp<IBinder>& impl);
};

class BnTvDebugService : public BnInterface<ITvDebugService> {
public:
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags = 0) override;
};

}  // namespace android
