#include "BroadcastLease.h"

#include "TvServiceRequest.h"
#include "VewdTrace.h"

#define LOGD(fmt, ...) VEWD_D("DvbBackend", fmt, ##__VA_ARGS__)
#define LOGI(fmt, ...) VEWD_I("DvbBackend", fmt, ##__VA_ARGS__)
#define LOGE(fmt, ...) VEWD_E("DvbBackend", fmt, ##__VA_ARGS__)

namespace {
const int32_t kResourceGranted = 0x19003;
const int32_t kResourceRelease = 0x19004;
const int32_t kResourceFlags = 0x80000;
}  // namespace

void OnBroadcastResourceGranted() {
    LOGI("Broadcast resource received");
    int rc = UVA::TvServiceRequest({kResourceGranted, kResourceFlags});
    if (rc != 0) {
        LOGE("rc(%d) != 0.\n", rc);
    }
}

void OnBroadcastResourceReleaseRequested() {
    LOGI("Broadcast Resource release started\n");
    int rc = UVA::TvServiceRequest({kResourceRelease});
    if (rc != 0) {
        LOGE("rc(%d) != 0.\n", rc);
    }
}

void HbbtvFilterDataCallBack(SShmMsgDataHead head, unsigned char*, unsigned int length, void*) {
    LOGD("filterid 0x%x,  type %d, Length %d\n", head.filter.handle, head.enType, length);
}
