#include "vyrutils/vyr_src2port.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> g_lastSource{-1};
}

int coverSrc2Port(VYR_MW_SRC_E source, SExtPortPlugInOutInfo* port) {
    g_lastSource = source;
    if (port == nullptr) {
        return -1;
    }
    std::memset(port, 0, sizeof *port);
    SInputPortInfo& in = port->externalPort;
    in.inputPort = INPUT_PORT_NONE;
    if (source == VYR_MW_SRC_ATV) {
        in.inputPort = INPUT_PORT_TV;
        in.inputDev.tvInput = TV_DELIVER_ANALOGUE;
    } else if (source == VYR_MW_SRC_DIG1 || source == VYR_MW_SRC_DIG2) {
        in.inputPort = INPUT_PORT_TV;
        in.inputDev.tvInput = TV_DELIVER_ALL;
    } else if (source >= VYR_MW_SRC_CVBS1 && source <= VYR_MW_SRC_CVBS_MAX) {
        in.inputPort = INPUT_PORT_CVBS;
        in.inputDev.cvbsInput = static_cast<ECvbsInput>(INPUT_DEV_CVBS1 + (source - VYR_MW_SRC_CVBS1));
    } else if (source == VYR_MW_SRC_VGA) {
        in.inputPort = INPUT_PORT_VGA;
    } else if (source >= VYR_MW_SRC_YPBPR1 && source <= VYR_MW_SRC_YPBPR_MAX) {
        in.inputPort = INPUT_PORT_YPBPR;
        in.inputDev.ypbprInput = static_cast<EYpbprInput>(INPUT_DEV_YPBPR1 + (source - VYR_MW_SRC_YPBPR1));
    } else if (source >= VYR_MW_SRC_HDMI1 && source <= VYR_MW_SRC_HDMI_MAX) {
        in.inputPort = INPUT_PORT_HDMI;
        in.inputDev.hdmiInput = static_cast<EHdmiInput>(INPUT_DEV_HDMI1 + (source - VYR_MW_SRC_HDMI1));
    } else if (source >= VYR_MW_SRC_SCART1 && source <= VYR_MW_SRC_SCART_MAX) {
        in.inputPort = INPUT_PORT_SCART;
        in.inputDev.scartInput = static_cast<EScartInput>(INPUT_DEV_SCART1 + (source - VYR_MW_SRC_SCART1));
    }
    return 0;
}

int vyrutils_lastSrc2PortSource() {
    return g_lastSource;
}
