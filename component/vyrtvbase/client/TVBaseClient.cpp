#define LOG_TAG "TVBaseService@Client"

#include "TVBaseClient.h"

#include <atomic>
#include <cstdio>

#include <binder/IServiceManager.h>
#include <log/log.h>
#include <utils/String16.h>

#include "vyremclient.h"

namespace android {

namespace {
const unsigned int kEventClasses[] = {
    VYR_EM_MODE_ATVPLAYER, VYR_EM_MODE_FACTOY, VYR_EM_MODE_3DSIGNAL,  VYR_EM_MODE_VOLUME,
    VYR_EM_MODE_COMMON,    VYR_EM_MODE_CEC,    VYR_EM_MODE_SRCDETECT,
};
const int kLookupTries = 5;
}  // namespace

std::atomic<EMAL_ComponentNotify> TVBaseClient::mEventCallback{nullptr};

TVBaseClient& TVBaseClient::self() {
    static TVBaseClient instance;
    return instance;
}

TVBaseClient::TVBaseClient() {
    sp<IBinder> binder;
    for (int i = 0; i < kLookupTries; ++i) {
        std::fprintf(stderr, "D/TvbaseClient %s() Try get %s next times [%d]\n", "TVBaseClient",
                     "TVBaseService", i);
        binder = defaultServiceManager()->getService(String16("TVBaseService"));
        if (binder != nullptr) {
            break;
        }
    }
    if (binder == nullptr) {
        std::fprintf(stderr, "E/TvbaseClient %s() Get %s failed\n", "TVBaseClient", "TVBaseService");
        return;
    }
    sp<IBinder::DeathRecipient> recipient = new DeathNotifier();
    {
        std::lock_guard<std::mutex> guard(mLock);
        mDeathRecipient = recipient;
        mBpTvbaseService = ITVBaseService::asInterface(binder);
    }
    binder->linkToDeath(recipient, nullptr, 0);
    int ret = 0;
    for (unsigned int cls : kEventClasses) {
        ret |= EMAL_AddListener(cls, &TVBaseClient::eventNotify);
    }
    ALOGD("ret = %d", ret);
}

TVBaseClient::~TVBaseClient() {
    sp<ITVBaseService> service;
    sp<IBinder::DeathRecipient> recipient;
    {
        std::lock_guard<std::mutex> guard(mLock);
        service = mBpTvbaseService;
        recipient = mDeathRecipient;
        mBpTvbaseService.clear();
        mDeathRecipient.clear();
    }
    // No death notice may reach an instance that is going away.
    if (service != nullptr && recipient != nullptr) {
        IInterface::asBinder(service)->unlinkToDeath(recipient, nullptr, 0, nullptr);
    }
}

sp<ITVBaseService> TVBaseClient::getBpTvbaseService() const {
    std::lock_guard<std::mutex> guard(mLock);
    return mBpTvbaseService;
}

sp<IBinder::DeathRecipient> TVBaseClient::getDeathRecipient() const {
    std::lock_guard<std::mutex> guard(mLock);
    return mDeathRecipient;
}

status_t TVBaseClient::invoke(const Parcel& request, Parcel* reply) {
    sp<ITVBaseService> service = getBpTvbaseService();
    if (service == nullptr) {
        return DEAD_OBJECT;
    }
    return service->invoke(request, reply);
}

void TVBaseClient::registCallback(EMAL_ComponentNotify callback) {
    mEventCallback.store(callback);
}

void TVBaseClient::eventNotify(unsigned int eventId, void* msg, unsigned int msgLength, void* prev) {
    EMAL_ComponentNotify cb = mEventCallback.load();
    if (cb != nullptr) {
        cb(eventId, msg, msgLength, prev);
    }
}

void DeathNotifier::binderDied(const wp<IBinder>& /*who*/) {
    TVBaseClient& client = TVBaseClient::self();
    sp<ITVBaseService> service = client.getBpTvbaseService();
    sp<IBinder::DeathRecipient> recipient = client.getDeathRecipient();
    std::fprintf(stderr, "E/TvbaseClient %s() BnTvbaseService died!\n", "binderDied");
    if (service != nullptr) {
        IInterface::asBinder(service)->unlinkToDeath(recipient, nullptr, 0, nullptr);
    }
    for (unsigned int cls : kEventClasses) {
        EMAL_RemoveListener(cls);
    }
}

}  // namespace android
