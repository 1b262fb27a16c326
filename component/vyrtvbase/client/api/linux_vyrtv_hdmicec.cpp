#include "linux_vyrtv_hdmicec.h"

#include <cstdio>

#include "HdmiCEC.h"
#include "TVBaseClient.h"
#include "TvResult.h"
#include "vyrutils/vyr_src2port.h"

using android::HdmiCEC;

#define TV_ROWS_FILE "rows/hdmicec_flat.def"
#define TV_FLAT_TARGET HdmiCEC::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

int linux_tv_HdmiCEC_getDevicePortByIndex(SExtPortPlugInOutInfo* pPort, unsigned int index) {
    if (pPort == nullptr) {
        return -1;
    }
    std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S> devices;
    int rc = linux_tv_HdmiCEC_getDeviceListInfo(&devices);
    unsigned source = VYR_MW_SRC_HDMI1;
    bool found = false;
    for (const VYR_TV_CEC_DEVICE_INFO_SORTED_S& d : devices) {
        if (d.logAddr == index) {
            source = d.hdmiDevPort + VYR_MW_SRC_HDMI1;
            found = true;
            break;
        }
    }
    if (!found) {
        std::printf("linux_tv_HdmiCEC_getDevicePortByIndex not find\n");
        source = VYR_MW_SRC_HDMI1;
    }
    coverSrc2Port(static_cast<VYR_MW_SRC_E>(source), pPort);
    return rc;
}
