#define LOG_TAG "Storage@Client"
#include "StorageClient.h"

#include <binder/IServiceManager.h>
#include <log/log.h>

void DeathNotifier::binderDied(const android::wp<android::IBinder>& /*who*/) {
    ALOGE("BnStorageService died!\n");
    android::StorageClient* client = android::StorageClient::self();
    const android::sp<android::IStorageService>& proxy = client->getBpStorageService();
    if (proxy != nullptr) {
        android::IInterface::asBinder(proxy)->unlinkToDeath(client->getDeathRecipient(), nullptr, 0);
    }
}

namespace android {

StorageClient* StorageClient::self() {
    static StorageClient client;
    return &client;
}

StorageClient::StorageClient() {
    sp<IBinder> binder;
    for (int n = 0; n < 3 && binder == nullptr; ++n) {
        ALOGD("Try get %s next times [%d]\n", "VyrStorageService", n);
        binder = defaultServiceManager()->getService(String16("VyrStorageService"));
    }
    if (binder == nullptr) {
        ALOGE("Get %s failed\n", "VyrStorageService");
        return;
    }
    mDeathRecipient = new DeathNotifier();
    binder->linkToDeath(mDeathRecipient, nullptr, 0);
    mBpStorageService = IStorageService::asInterface(binder);
}

StorageClient::~StorageClient() = default;

status_t StorageClient::invoke(const Parcel& request, Parcel* reply) {
    if (mBpStorageService == nullptr) {
        return DEAD_OBJECT;  // no proxy: the lookup failed
    }
    return mBpStorageService->invoke(request, reply);
}

}  // namespace android
