#pragma once
// TV input and video: input ports, the video input stage (VDIN), the analogue
// front end (AFE), decoders, the video layer and the signal record.
//
// Simulated: one input port open at a time, a decoder that runs on the open
// port, the signal record VDIN_GetSignalInfo hands out, the analogue lock
// bits, cable connection per port, the digital-TV video size and the video
// layer's blackout policy. Tests program them through vyrsoc::sim::tvin().
#include <cstdint>
#include <deque>
#include <map>

#include "vyrsoc/sim.h"

typedef enum tv_source_input_e {
    SOURCE_INVALID = -1,
    SOURCE_TV = 0,
    SOURCE_AV1,
    SOURCE_AV2,
    SOURCE_YPBPR1,
    SOURCE_YPBPR2,
    SOURCE_HDMI1,
    SOURCE_HDMI2,
    SOURCE_HDMI3,
    SOURCE_HDMI4,
    SOURCE_VGA,
    SOURCE_MPEG,
    SOURCE_DTV,
    SOURCE_SVIDEO,
    SOURCE_IPTV,
    SOURCE_DUMMY,
    SOURCE_SPDIF,
    SOURCE_ADTV,
    SOURCE_MAX,
} tv_source_input_t;

typedef enum tv_source_input_type_e {
    SOURCE_TYPE_TV = 0,
    SOURCE_TYPE_AV,
    SOURCE_TYPE_COMPONENT,
    SOURCE_TYPE_HDMI,
    SOURCE_TYPE_VGA,
    SOURCE_TYPE_MPEG,
    SOURCE_TYPE_DTV,
    SOURCE_TYPE_MAX,
} tv_source_input_type_t;

typedef enum tvin_port_e {
    TVIN_PORT_NULL = 0,
    TVIN_PORT_CVBS0 = 0x1000,  // the tuner's composite input
    TVIN_PORT_CVBS1,
    TVIN_PORT_CVBS2,
    TVIN_PORT_CVBS3,
    TVIN_PORT_HDMI0 = 0x4000,
    TVIN_PORT_HDMI1,
    TVIN_PORT_HDMI2,
    TVIN_PORT_HDMI3,
    TVIN_PORT_DTV = 0x8000,
    TVIN_PORT_MPEG0 = 0x9000,
} tvin_port_t;

typedef enum tvin_sig_fmt_e {
    TVIN_SIG_FMT_NULL = 0,
    TVIN_SIG_FMT_HDMI_640X480P_60HZ = 0x401,
    TVIN_SIG_FMT_HDMI_720X480P_60HZ = 0x402,
    TVIN_SIG_FMT_HDMI_1280X720P_60HZ = 0x403,
    TVIN_SIG_FMT_HDMI_1920X1080I_60HZ = 0x404,
    TVIN_SIG_FMT_HDMI_1440X480I_60HZ = 0x405,
    TVIN_SIG_FMT_HDMI_720X576P_50HZ = 0x411,
    TVIN_SIG_FMT_HDMI_1280X720P_50HZ = 0x412,
    TVIN_SIG_FMT_HDMI_1920X1080I_50HZ = 0x413,
    TVIN_SIG_FMT_HDMI_1440X576I_50HZ = 0x414,
    TVIN_SIG_FMT_HDMI_1920X1080P_60HZ = 0x40a,
    TVIN_SIG_FMT_HDMI_1920X1080P_50HZ = 0x41f,
    TVIN_SIG_FMT_HDMI_1920X1080P_24HZ = 0x420,
    TVIN_SIG_FMT_HDMI_3840_2160_00HZ = 0x445,
    TVIN_SIG_FMT_HDMI_4096_2160_00HZ = 0x446,
    TVIN_SIG_FMT_CVBS_NTSC_M = 0x601,
    TVIN_SIG_FMT_CVBS_NTSC_443 = 0x602,
    TVIN_SIG_FMT_CVBS_PAL_I = 0x603,
    TVIN_SIG_FMT_CVBS_PAL_M = 0x604,
    TVIN_SIG_FMT_CVBS_PAL_60 = 0x605,
    TVIN_SIG_FMT_CVBS_PAL_CN = 0x606,
    TVIN_SIG_FMT_CVBS_SECAM = 0x607,
    TVIN_SIG_FMT_MAX = 0x800,
} tvin_sig_fmt_t;

typedef enum tvin_trans_fmt {
    TVIN_TFMT_2D = 0,
    TVIN_TFMT_3D_LRH_OLOR,
    TVIN_TFMT_3D_TB,
    TVIN_TFMT_3D_FA,
    TVIN_TFMT_3D_MAX,
} tvin_trans_fmt_t;

typedef enum tvin_sig_status_e {
    TVIN_SIG_STATUS_NULL = 0,
    TVIN_SIG_STATUS_NOSIG,
    TVIN_SIG_STATUS_UNSTABLE,
    TVIN_SIG_STATUS_NOTSUP,
    TVIN_SIG_STATUS_STABLE,
} tvin_sig_status_t;

typedef enum tvin_color_fmt_e {
    TVIN_RGB444 = 0,
    TVIN_YUV422,
    TVIN_YUV444,
    TVIN_YUYV422,
    TVIN_YVYU422,
    TVIN_UYVY422,
    TVIN_VYUY422,
    TVIN_NV12,
    TVIN_NV21,
    TVIN_BGGR,
    TVIN_RGGB,
    TVIN_GBRG,
    TVIN_GRBG,
    TVIN_COLOR_FMT_MAX,
} tvin_color_fmt_t;

typedef enum is_3d_type_e {
    INDEX_3D_INVALID = -1,
    INDEX_2D = 0,
    INDEX_3D,
} is_3d_type_t;

// The signal record of the video input stage.
typedef struct tvin_info_s {
    tvin_trans_fmt_t trans_fmt;
    tvin_sig_fmt_t fmt;
    tvin_sig_status_t status;
    tvin_color_fmt_t cfmt;
    unsigned int fps;
    unsigned int is_dvi;
    unsigned int signal_type;
    unsigned int aspect_ratio;
} tvin_info_t;

// Timing of a signal format (GetTimmingInfoByFmt).
typedef struct tvin_format_s {
    unsigned short h_active;
    unsigned short v_active;
    unsigned short h_total;
    unsigned short v_total;
    unsigned short frame_rate;  // Hz
    unsigned short interlaced;  // 1 for an interlaced format
} tvin_format_t;

extern "C" {
// Input path.
int AML_HAL_Tvin_Init(void);
int AML_HAL_Tvin_Uninit(void);
int AML_HAL_Tvin_OpenPort(tvin_port_t port);
int AML_HAL_Tvin_ClosePort(void);
int AML_HAL_Tvin_StartDecoder(tvin_port_t port);
int AML_HAL_Tvin_StopDecoder(void);
int AML_HAL_Tvin_is50HzFrameRateFmt(tvin_sig_fmt_t fmt);
int AML_HAL_Tvin_GetConnectStatus(tvin_port_t port);
int AML_HAL_Tvin_GetDtvInfo(int* width, int* height, int* rate, int flag);
int Aml_HAl_Tvin_CheckPathActive(void);
int AML_HAL_VDIN_OpenHDMIPinMuxOn(int on);
int AML_HAL_VDIN_SetDisplayVFreq(int freq);
int VDIN_GetSignalInfo(tvin_info_t* info);
int AML_HAL_Afe_GetCVBSLockStatus(int* status);
int AML_HAL_Afe_SetColorSysterm(tvin_sig_fmt_t fmt);
// Video layer.
int AML_HAL_Video_Blackoutpolicy(int on);
int AML_HAL_Video_SetTestPattern(int en, int r, int g, int b);
// Source and port maps, format tables, HDMI receiver.
tvin_port_t SourceInputToSourcePort(tv_source_input_t source);
int Tvin_GetHdmiPortIdBySourcePort(tvin_port_t port);
int Tvin_IsDeinterlaceFmt(tvin_sig_fmt_t fmt);
int GetTimmingInfoByFmt(tvin_sig_fmt_t fmt, tvin_format_t* timing);
int InitSourcePortMap(void);
int HDMIRxOpenMoudle(void);
int HDMIRxCloseMoudle(void);
int SetHdmiPortCecPhysicAddr(void);
}

namespace vyrsoc::sim {

struct TvinState {
    bool initialised = false;
    bool hdmiRxOpen = false;
    tvin_port_t openPort = TVIN_PORT_NULL;
    bool decoderRunning = false;
    tvin_port_t decoderPort = TVIN_PORT_NULL;
    tvin_info_t signal{};              // what VDIN_GetSignalInfo hands out
    int cvbsLock = 0;                  // the analogue lock bits
    std::deque<int> cvbsLockSequence;  // read first, one value per call
    std::map<int, int> connected;      // port -> cable connected
    int dtvWidth = 0, dtvHeight = 0, dtvRate = 0;
    bool pathActive = false;
    int blackoutPolicy = 1;
    int displayVFreq = 60;
    int hdmiPinMux = 0;
    tvin_sig_fmt_t colorSystem = TVIN_SIG_FMT_NULL;  // last AML_HAL_Afe_SetColorSysterm
    struct {
        int en = 0, r = 0, g = 0, b = 0;
    } testPattern;
};

Family<TvinState>& tvin();

}  // namespace vyrsoc::sim

// The decoder path between the video input stage and the picture core:
// `mode` 1 asks for the path of `index`, 0 keeps the default one. Logged;
// 0 unless a result is programmed (the state keeps no path).
extern "C" int AML_HAL_Tvin_SetVideoPath(int mode, int index);
