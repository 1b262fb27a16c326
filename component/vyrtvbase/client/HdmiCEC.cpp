#include "HdmiCEC.h"

#include <cstdio>

#include "TVBaseClient.h"
#include "TvResult.h"

namespace android {

HdmiCEC* HdmiCEC::instance() {
    static HdmiCEC instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/hdmicec_methods.def"
#define TV_ROWS_CLASS HdmiCEC
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int HdmiCEC::sendCecCmd(const VYR_CEC_CMD_INFO_S* pCecCmdInfo) {
    if (pCecCmdInfo == nullptr) {
        return -1;
    }
    std::fprintf(stderr, "D/HdmiCEC %s() KeyEvent: ir code: 0x%x, Down(%d).\n", "sendCecCmd",
                 static_cast<unsigned>(pCecCmdInfo->IrCommand), pCecCmdInfo->KeyPressed ? 1 : 0);
    return TVBaseClient::self().exeCmdSet(CMD_CEC_SEND_CEC_COMMAND, static_cast<int>(pCecCmdInfo->IrCommand),
                                          pCecCmdInfo->KeyPressed ? 1 : 0);
}

int HdmiCEC::getDeviceListInfo(std::vector<VYR_TV_CEC_DEVICE_INFO_SORTED_S>* deviceList) {
    if (deviceList == nullptr) {
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_CEC_GETDEVICELISTALLINFO, result) != 0) {
        return -1;
    }
    while (result.dataAvail() > 0) {
        VYR_TV_CEC_DEVICE_INFO_SORTED_S device;
        int32_t logAddr = 0, port = 0;
        if (result.readInt32(&logAddr) != NO_ERROR || result.readInt32(&port) != NO_ERROR) {
            break;
        }
        const char* name = result.readCString();
        const char* phyAddr = name != nullptr ? result.readCString() : nullptr;
        const char* text = phyAddr != nullptr ? result.readCString() : nullptr;
        if (text == nullptr) {
            break;  // a record cut short
        }
        device.logAddr = static_cast<unsigned>(logAddr);
        device.hdmiDevPort = static_cast<unsigned>(port);
        device.deVName = name;
        device.phyAddr = phyAddr;
        device.hdmiListText = text;
        std::fprintf(
            stderr,
            "D/HdmiCEC %s() --> Device: logAddr = %d, port = %d, name = %s, phyAddr = %s, text = %s\n",
            "getDeviceListInfo", logAddr, port, name, phyAddr, text);
        deviceList->push_back(device);
    }
    return 0;
}

}  // namespace android
