#include "linux_vyrtv_notify.h"

#include <atomic>
#include <cstdio>

#include "TVBaseClient.h"

using android::TVBaseClient;

namespace {
std::atomic<tv_NotifyFun_Callback> g_appCallback{nullptr};

// The application's receiver takes a signed event code; the event manager's an unsigned one.
void toApplication(unsigned int eventId, void* msg, unsigned int len, void* prev) {
    tv_NotifyFun_Callback cb = g_appCallback.load();
    if (cb != nullptr) {
        cb(static_cast<int>(eventId), msg, len, prev);
    }
}
}  // namespace

extern "C" int linux_tv_registerCallbackFunc(tv_NotifyFun_Callback callback) {
    std::printf("call %s line %d\n", __func__, 6);
    std::fflush(stdout);
    TVBaseClient::self();
    g_appCallback.store(callback);
    TVBaseClient::registCallback(callback != nullptr ? toApplication : nullptr);
    return 0;
}

extern "C" int linux_tv_unRegisterCallbackFunc(tv_NotifyFun_Callback /*callback*/) {
    TVBaseClient::self();
    TVBaseClient::registCallback(nullptr);
    g_appCallback.store(nullptr);
    return 0;
}
