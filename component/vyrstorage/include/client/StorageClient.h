#pragma once
// The process's link to "VyrStorageService": looked up once, on first use;
// after the service dies the dead proxy is kept and no new lookup is made.
#include <binder/IBinder.h>

#include "IStorageService.h"

class DeathNotifier : public android::IBinder::DeathRecipient {
public:
    void binderDied(const android::wp<android::IBinder>& who) override;
};

namespace android {

class StorageClient {
public:
    static StorageClient* self();
    virtual ~StorageClient();

    const sp<IStorageService>& getBpStorageService() const { return mBpStorageService; }
    const sp<IBinder::DeathRecipient>& getDeathRecipient() const { return mDeathRecipient; }
    // -32 without a proxy; otherwise the transport status.
    status_t invoke(const Parcel& request, Parcel* reply);

private:
    StorageClient();
    sp<IStorageService> mBpStorageService;
    sp<IBinder::DeathRecipient> mDeathRecipient;
};

}  // namespace android
