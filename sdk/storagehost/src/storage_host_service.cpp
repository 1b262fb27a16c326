#define LOG_TAG "StorageHost"
#include "storage_host_service.h"

#include <binder/IPCThreadState.h>
#include <binder/Parcel.h>
#include <log/log.h>

namespace {
const android::String16 kDescriptor("android.IStorageService");
}

const android::String16& StorageHostService::getInterfaceDescriptor() const {
    return kDescriptor;
}

android::status_t StorageHostService::onTransact(uint32_t code, const android::Parcel& data,
                                                 android::Parcel* reply, uint32_t flags) {
    (void)flags;
    if (code != 1) {
        return android::UNKNOWN_TRANSACTION;
    }
    uid_t caller = android::IPCThreadState::self()->getCallingUid();
    if (m_allowed.count(caller) == 0) {
        ALOGE("refused a transaction of uid %u\n", static_cast<unsigned>(caller));
        return android::PERMISSION_DENIED;
    }
    if (!data.enforceInterface(kDescriptor)) {
        ALOGE("refused a transaction with a wrong interface token\n");
        return android::PERMISSION_DENIED;
    }
    return m_hub.invoke(data, reply) < 0 ? android::BAD_VALUE : android::NO_ERROR;
}
