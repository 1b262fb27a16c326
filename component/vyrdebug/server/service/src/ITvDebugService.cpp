#include "ITvDebugService.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@ITvDebugService"
#include <log/log.h>

namespace android {

IMPLEMENT_META_INTERFACE(TvDebugService, "android.ITvDebugService")

BpTvDebugService::BpTvDebugService(const sp<IBinder>& impl) : BpInterface<ITvDebugService>(impl) {}

status_t BnTvDebugService::onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) {
    ALOGE("TvDebugService default onTransact");
    return BBinder::onTransact(code, data, reply, flags);
}

}  // namespace android
