#include "VyrChannelConfig.h"

#include "VewdTrace.h"
#include "VyrChannelList.h"

#define LOGD(fmt, ...) VEWD_D("VyrChannelConfig", fmt, ##__VA_ARGS__)

namespace UVA {

VyrChannelConfig::VyrChannelConfig() {
    LOGD("--\n");
}

VyrChannelConfig::~VyrChannelConfig() {
    LOGD("--\n");
}

UVA_STATUS VyrChannelConfig::getChannelList(UVAValueStatus* status, std::shared_ptr<UVAChannelList>& list) {
    LOGD("--\n");
    *status = UVA_VALUE;
    list = std::make_shared<VyrChannelList>();
    return UVA_OK;
}

}  // namespace UVA
