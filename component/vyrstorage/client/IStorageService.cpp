#include "IStorageService.h"

namespace android {

IMPLEMENT_META_INTERFACE(StorageService, "android.IStorageService")

status_t BpStorageService::invoke(const Parcel& request, Parcel* reply) {
    return remote()->transact(1, request, reply, 0);
}

}  // namespace android
