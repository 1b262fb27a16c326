#pragma once
// Client of the TV service "VyrTvService": requests are a parcel with the
// interface token "android.ITvService" and int32 words; the reply begins
// with an int32 result. The service is looked up once per process.
#include <binder/IBinder.h>
#include <binder/Parcel.h>
#include <utils/StrongPointer.h>

namespace android {

class TvClient {
public:
    // Transaction code of invoke.
    static constexpr uint32_t kInvoke = IBinder::FIRST_CALL_TRANSACTION;

    static TvClient* self();
    // The transaction's status; DEAD_OBJECT (-32) when the client holds no service.
    status_t invoke(const Parcel& request, Parcel* reply);

private:
    TvClient();
    sp<IBinder> mService;
};

}  // namespace android
