#include "ITVBaseService.h"

namespace android {

enum { TVBASE_INVOKE = 1 };

BpTVBaseService::BpTVBaseService(const sp<IBinder>& impl) : BpInterface<ITVBaseService>(impl) {}

status_t BpTVBaseService::invoke(const Parcel& request, Parcel* reply) {
    return remote()->transact(TVBASE_INVOKE, request, reply, 0);
}

IMPLEMENT_META_INTERFACE(TVBaseService, "android.ITVBaseService");

}  // namespace android
