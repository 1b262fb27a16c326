#include "vyrsoc/tvin.h"

namespace vyrsoc::sim {

Family<TvinState>& tvin() {
    static Family<TvinState>* family = new Family<TvinState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;
using vyrsoc::sim::tvin;
using vyrsoc::sim::TvinState;

namespace {

struct FormatRow {
    tvin_sig_fmt_t fmt;
    tvin_format_t timing;
};

// Active size, totals, rate and scan of the formats this SoC knows.
const FormatRow kFormats[] = {
    {TVIN_SIG_FMT_HDMI_640X480P_60HZ, {640, 480, 800, 525, 60, 0}},
    {TVIN_SIG_FMT_HDMI_720X480P_60HZ, {720, 480, 858, 525, 60, 0}},
    {TVIN_SIG_FMT_HDMI_1280X720P_60HZ, {1280, 720, 1650, 750, 60, 0}},
    {TVIN_SIG_FMT_HDMI_1920X1080I_60HZ, {1920, 1080, 2200, 1125, 60, 1}},
    {TVIN_SIG_FMT_HDMI_1440X480I_60HZ, {1440, 480, 1716, 525, 60, 1}},
    {TVIN_SIG_FMT_HDMI_720X576P_50HZ, {720, 576, 864, 625, 50, 0}},
    {TVIN_SIG_FMT_HDMI_1280X720P_50HZ, {1280, 720, 1980, 750, 50, 0}},
    {TVIN_SIG_FMT_HDMI_1920X1080I_50HZ, {1920, 1080, 2640, 1125, 50, 1}},
    {TVIN_SIG_FMT_HDMI_1440X576I_50HZ, {1440, 576, 1728, 625, 50, 1}},
    {TVIN_SIG_FMT_HDMI_1920X1080P_60HZ, {1920, 1080, 2200, 1125, 60, 0}},
    {TVIN_SIG_FMT_HDMI_1920X1080P_50HZ, {1920, 1080, 2640, 1125, 50, 0}},
    {TVIN_SIG_FMT_HDMI_1920X1080P_24HZ, {1920, 1080, 2750, 1125, 24, 0}},
    {TVIN_SIG_FMT_HDMI_3840_2160_00HZ, {3840, 2160, 4400, 2250, 60, 0}},
    {TVIN_SIG_FMT_CVBS_NTSC_M, {720, 480, 858, 525, 60, 1}},
    {TVIN_SIG_FMT_CVBS_NTSC_443, {720, 480, 858, 525, 60, 1}},
    {TVIN_SIG_FMT_CVBS_PAL_I, {720, 576, 864, 625, 50, 1}},
    {TVIN_SIG_FMT_CVBS_PAL_M, {720, 480, 858, 525, 60, 1}},
    {TVIN_SIG_FMT_CVBS_PAL_60, {720, 480, 858, 525, 60, 1}},
    {TVIN_SIG_FMT_CVBS_PAL_CN, {720, 576, 864, 625, 50, 1}},
    {TVIN_SIG_FMT_CVBS_SECAM, {720, 576, 864, 625, 50, 1}},
};

const tvin_format_t* findFormat(tvin_sig_fmt_t fmt) {
    for (const FormatRow& row : kFormats) {
        if (row.fmt == fmt) {
            return &row.timing;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

int AML_HAL_Tvin_Init(void) {
    record("AML_HAL_Tvin_Init");
    tvin().edit([](TvinState& s) { s.initialised = true; });
    return resultOr("AML_HAL_Tvin_Init", 0);
}

int AML_HAL_Tvin_Uninit(void) {
    record("AML_HAL_Tvin_Uninit");
    tvin().edit([](TvinState& s) {
        s.initialised = false;
        s.decoderRunning = false;
        s.openPort = TVIN_PORT_NULL;
    });
    return resultOr("AML_HAL_Tvin_Uninit", 0);
}

int AML_HAL_Tvin_OpenPort(tvin_port_t port) {
    record("AML_HAL_Tvin_OpenPort", vyrsoc::sim::hex(static_cast<unsigned>(port)));
    int result = resultOr("AML_HAL_Tvin_OpenPort", 0);
    if (result >= 0) {
        tvin().edit([port](TvinState& s) { s.openPort = port; });
    }
    return result;
}

int AML_HAL_Tvin_ClosePort(void) {
    record("AML_HAL_Tvin_ClosePort");
    tvin().edit([](TvinState& s) { s.openPort = TVIN_PORT_NULL; });
    return resultOr("AML_HAL_Tvin_ClosePort", 0);
}

int AML_HAL_Tvin_StartDecoder(tvin_port_t port) {
    record("AML_HAL_Tvin_StartDecoder", vyrsoc::sim::hex(static_cast<unsigned>(port)));
    int result = resultOr("AML_HAL_Tvin_StartDecoder", 0);
    if (result == 0) {
        tvin().edit([port](TvinState& s) {
            s.decoderRunning = true;
            s.decoderPort = port;
        });
    }
    return result;
}

int AML_HAL_Tvin_StopDecoder(void) {
    record("AML_HAL_Tvin_StopDecoder");
    int result = resultOr("AML_HAL_Tvin_StopDecoder", 0);
    if (result >= 0) {
        tvin().edit([](TvinState& s) { s.decoderRunning = false; });
    }
    return result;
}

int AML_HAL_Tvin_is50HzFrameRateFmt(tvin_sig_fmt_t fmt) {
    record("AML_HAL_Tvin_is50HzFrameRateFmt", args(vyrsoc::sim::hex(static_cast<unsigned>(fmt))));
    const tvin_format_t* timing = findFormat(fmt);
    return resultOr("AML_HAL_Tvin_is50HzFrameRateFmt", timing != nullptr && timing->frame_rate == 50);
}

int AML_HAL_Tvin_GetConnectStatus(tvin_port_t port) {
    record("AML_HAL_Tvin_GetConnectStatus", vyrsoc::sim::hex(static_cast<unsigned>(port)));
    int connected = tvin().edit([port](TvinState& s) {
        auto it = s.connected.find(port);
        return it != s.connected.end() ? it->second : 0;
    });
    return resultOr("AML_HAL_Tvin_GetConnectStatus", connected);
}

int AML_HAL_Tvin_GetDtvInfo(int* width, int* height, int* rate, int flag) {
    record("AML_HAL_Tvin_GetDtvInfo", args(flag));
    int result = resultOr("AML_HAL_Tvin_GetDtvInfo", 0);
    if (result != 0 || width == nullptr || height == nullptr || rate == nullptr) {
        return result != 0 ? result : -1;
    }
    TvinState s = tvin().get();
    *width = s.dtvWidth;
    *height = s.dtvHeight;
    *rate = s.dtvRate;
    return 0;
}

int Aml_HAl_Tvin_CheckPathActive(void) {
    record("Aml_HAl_Tvin_CheckPathActive");
    return resultOr("Aml_HAl_Tvin_CheckPathActive", tvin().get().pathActive ? 1 : 0);
}

int AML_HAL_VDIN_OpenHDMIPinMuxOn(int on) {
    record("AML_HAL_VDIN_OpenHDMIPinMuxOn", args(on));
    tvin().edit([on](TvinState& s) { s.hdmiPinMux = on; });
    return resultOr("AML_HAL_VDIN_OpenHDMIPinMuxOn", 0);
}

int AML_HAL_VDIN_SetDisplayVFreq(int freq) {
    record("AML_HAL_VDIN_SetDisplayVFreq", args(freq));
    tvin().edit([freq](TvinState& s) { s.displayVFreq = freq; });
    return resultOr("AML_HAL_VDIN_SetDisplayVFreq", 0);
}

int VDIN_GetSignalInfo(tvin_info_t* info) {
    record("VDIN_GetSignalInfo");
    int result = resultOr("VDIN_GetSignalInfo", 0);
    if (result < 0 || info == nullptr) {
        return result < 0 ? result : -1;
    }
    *info = tvin().get().signal;
    return result;
}

int AML_HAL_Afe_GetCVBSLockStatus(int* status) {
    record("AML_HAL_Afe_GetCVBSLockStatus");
    int result = resultOr("AML_HAL_Afe_GetCVBSLockStatus", 0);
    if (status == nullptr) {
        return -1;
    }
    *status = tvin().edit([](TvinState& s) {
        if (s.cvbsLockSequence.empty()) {
            return s.cvbsLock;
        }
        int value = s.cvbsLockSequence.front();
        s.cvbsLockSequence.pop_front();
        return value;
    });
    return result;
}

int AML_HAL_Afe_SetColorSysterm(tvin_sig_fmt_t fmt) {
    record("AML_HAL_Afe_SetColorSysterm", vyrsoc::sim::hex(static_cast<unsigned>(fmt)));
    tvin().edit([fmt](TvinState& s) { s.colorSystem = fmt; });
    return resultOr("AML_HAL_Afe_SetColorSysterm", 0);
}

int AML_HAL_Video_Blackoutpolicy(int on) {
    record("AML_HAL_Video_Blackoutpolicy", args(on));
    tvin().edit([on](TvinState& s) { s.blackoutPolicy = on; });
    return resultOr("AML_HAL_Video_Blackoutpolicy", 0);
}

int AML_HAL_Video_SetTestPattern(int en, int r, int g, int b) {
    record("AML_HAL_Video_SetTestPattern", args(en, r, g, b));
    tvin().edit([&](TvinState& s) { s.testPattern = {en, r, g, b}; });
    return resultOr("AML_HAL_Video_SetTestPattern", 0);
}

tvin_port_t SourceInputToSourcePort(tv_source_input_t source) {
    record("SourceInputToSourcePort", args(source));
    switch (source) {
        case SOURCE_TV:
            return TVIN_PORT_CVBS0;
        case SOURCE_AV1:
            return TVIN_PORT_CVBS1;
        case SOURCE_AV2:
            return TVIN_PORT_CVBS2;
        case SOURCE_HDMI1:
            return TVIN_PORT_HDMI0;
        case SOURCE_HDMI2:
            return TVIN_PORT_HDMI1;
        case SOURCE_HDMI3:
            return TVIN_PORT_HDMI2;
        case SOURCE_HDMI4:
            return TVIN_PORT_HDMI3;
        case SOURCE_DTV:
            return TVIN_PORT_DTV;
        case SOURCE_MPEG:
            return TVIN_PORT_MPEG0;
        default:
            return TVIN_PORT_NULL;
    }
}

int Tvin_GetHdmiPortIdBySourcePort(tvin_port_t port) {
    record("Tvin_GetHdmiPortIdBySourcePort", vyrsoc::sim::hex(static_cast<unsigned>(port)));
    if (port >= TVIN_PORT_HDMI0 && port <= TVIN_PORT_HDMI3) {
        return static_cast<int>(port - TVIN_PORT_HDMI0) + 1;
    }
    return -1;
}

int Tvin_IsDeinterlaceFmt(tvin_sig_fmt_t fmt) {
    record("Tvin_IsDeinterlaceFmt", vyrsoc::sim::hex(static_cast<unsigned>(fmt)));
    const tvin_format_t* timing = findFormat(fmt);
    return timing != nullptr && timing->interlaced ? 1 : 0;
}

int GetTimmingInfoByFmt(tvin_sig_fmt_t fmt, tvin_format_t* timing) {
    record("GetTimmingInfoByFmt", vyrsoc::sim::hex(static_cast<unsigned>(fmt)));
    const tvin_format_t* found = findFormat(fmt);
    if (found == nullptr || timing == nullptr) {
        return -1;
    }
    *timing = *found;
    return 0;
}

int InitSourcePortMap(void) {
    record("InitSourcePortMap");
    return resultOr("InitSourcePortMap", 0);
}

int HDMIRxOpenMoudle(void) {
    record("HDMIRxOpenMoudle");
    tvin().edit([](TvinState& s) { s.hdmiRxOpen = true; });
    return resultOr("HDMIRxOpenMoudle", 0);
}

int HDMIRxCloseMoudle(void) {
    record("HDMIRxCloseMoudle");
    tvin().edit([](TvinState& s) { s.hdmiRxOpen = false; });
    return resultOr("HDMIRxCloseMoudle", 0);
}

int SetHdmiPortCecPhysicAddr(void) {
    record("SetHdmiPortCecPhysicAddr");
    return resultOr("SetHdmiPortCecPhysicAddr", 0);
}

}  // extern "C"
