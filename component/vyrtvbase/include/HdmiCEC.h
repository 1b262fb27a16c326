#pragma once
// HDMI CEC proxy of the TV base service: keys to CEC devices, device
// selection, the connected devices with their HDMI ports, and ARC state.
#include <vector>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class HdmiCEC {
public:
    static HdmiCEC* instance();

#define TV_ROWS_FILE "rows/hdmicec_methods.def"
#include "TvProxyRows.h"

    // Writes the key to standard error, then sends it; -1 for null.
    int sendCecCmd(const VYR_CEC_CMD_INFO_S* pCecCmdInfo);
    // Appends the service's devices; a record cut short ends the list.
    // 0, or -1 (the list as it was) when the request fails or for null.
    int getDeviceListInfo(std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S>* deviceList);

private:
    HdmiCEC() = default;
    HdmiCEC(const HdmiCEC&) = delete;
    HdmiCEC& operator=(const HdmiCEC&) = delete;
};

}  // namespace android
