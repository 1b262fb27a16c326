#include "TvClient.h"

#include <binder/IServiceManager.h>
#include <utils/String16.h>

#include <cstdio>

namespace android {

namespace {
const int kLookupTries = 5;
}

TvClient* TvClient::self() {
    static TvClient client;
    return &client;
}

TvClient::TvClient() {
    for (int i = 0; i < kLookupTries && mService == nullptr; ++i) {
        mService = defaultServiceManager()->getService(String16("VyrTvService"));
    }
    if (mService == nullptr) {
        std::fprintf(stderr, "E/TvClient: VyrTvService not found\n");
    }
}

status_t TvClient::invoke(const Parcel& request, Parcel* reply) {
    if (mService == nullptr) {
        return DEAD_OBJECT;
    }
    return mService->transact(kInvoke, request, reply, 0);
}

}  // namespace android
