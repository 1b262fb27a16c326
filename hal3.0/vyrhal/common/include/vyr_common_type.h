#ifndef VYR_COMMON_TYPE_H
#define VYR_COMMON_TYPE_H
// Input ports, broadcast kinds and picture/sound settings shared by the
// hardware layer and the TV base client. The _MAX enumerators of the input
// enumerations name the last valid value, not a count.
#include "vyr_type.h"

typedef enum VYR_ENUM_INT {
    TV_DELIVER_ANALOGUE = 1,
    TV_DELIVER_CABLE,
    TV_DELIVER_TERRESTRIAL,
    TV_DELIVER_SATELLITE,
    TV_DELIVER_ALL,
} ETvDeliverType;

typedef enum VYR_ENUM_INT {
    INPUT_DEV_CVBS1 = 1,
    INPUT_DEV_CVBS2,
    INPUT_DEV_CVBS3,
    INPUT_DEV_CVBS_MAX = 3,
} ECvbsInput;

typedef enum VYR_ENUM_INT {
    INPUT_DEV_YPBPR1 = 1,
    INPUT_DEV_YPBPR2,
    INPUT_DEV_YPBPR_MAX = 2,
} EYpbprInput;

typedef enum VYR_ENUM_INT {
    INPUT_DEV_HDMI1 = 1,
    INPUT_DEV_HDMI2,
    INPUT_DEV_HDMI3,
    INPUT_DEV_HDMI4,
    INPUT_DEV_HDMI_MAX = 4,
} EHdmiInput;

typedef enum VYR_ENUM_INT {
    INPUT_DEV_SCART1 = 1,
    INPUT_DEV_SCART2,
    INPUT_DEV_SCART_MAX = 2,
} EScartInput;

typedef enum VYR_ENUM_INT {
    INPUT_PORT_NONE = 0,
    INPUT_PORT_TV,
    INPUT_PORT_CVBS,
    INPUT_PORT_VGA,
    INPUT_PORT_YPBPR,
    INPUT_PORT_HDMI,
    INPUT_PORT_SCART,
    INPUT_PORT_MAX = 6,
} EInputPortType;

typedef enum VYR_ENUM_INT {
    MODULATION_ANALOG = 0,
    MODULATION_ATSC,
    MODULATION_DVB_C,
    MODULATION_QAM_B,
    MODULATION_QAM_C,
    MODULATION_ATSC_MH,
    MODULATION_DVB_T,
    MODULATION_DVB_T2,
    MODULATION_T2_MI,
    MODULATION_ISDB_T,
    MODULATION_ADTB_T,
    MODULATION_DMB_T_H,
    MODULATION_CMMB,
    MODULATION_DAB,
    MODULATION_DTMB,
    MODULATION_DVB_H,
    MODULATION_DVB_S,
    MODULATION_MAX,
} EModulationType;

typedef enum VYR_ENUM_INT {
    BIT_TV = 1,
    BIT_RD = 2,
    BIT_AV = 4,
    BIT_PB_TV = 8,
    BIT_PB_RD = 16,
    BIT_PROG_MASK = 31,
} EBitProg;

typedef enum VYR_ENUM_INT {
    BIT_ATV = 256,
    BIT_DVB_T = 512,
    BIT_DVB_C = 1024,
    BIT_DVB_S = 2048,
    BIT_ISDB_T = 4096,
    BIT_QAM_B = 8192,
    BIT_ATSC = 16384,
    BIT_RM_MASK = 32512,
} EBitProgReceiveMode;

typedef enum VYR_ENUM_INT {
    BIT_ANALOGUE = 0x100000,
    BIT_CABLE = 0x200000,
    BIT_TERRESTIRAL = 0x400000,
    BIT_SATELLITE = 0x800000,
    BIT_DELIVER_MASK = 0xF00000,
} EBitDeliver;

typedef enum VYR_ENUM_INT {
    MIN_PICTURE_FORMAT = 0,
    PICT_AUTO = 0,
    PICT_4_3,
    PICT_16_9,
    PICT_NATIVE,
    PICT_FULL_PC,
    PICT_PANO,
    MAX_PICTURE_FORMAT = 6,
} EPictureFormat;

typedef enum VYR_ENUM_INT {
    MIN_DEINTERLACING = 0,
    DEINTERLACING_AUTO = 0,
    DEINTERLACING_VIDEO,
    MAX_DEINTERLACING = 2,
} EDeinterlacingMode;

typedef enum VYR_ENUM_INT {
    MIN_COLOR_STANDARD = 0,
    COLOR_STANDARD_AUTO = 0,
    COLOR_STANDARD_PAL,
    COLOR_STANDARD_SECAM,
    COLOR_STANDARD_NTSC,
    COLOR_STANDARD_NTSC44,
    COLOR_STANDARD_PAL60,
    COLOR_STANDARD_PALM,
    COLOR_STANDARD_PALN,
    MAX_COLOR_STANDARD = 8,
} EColorNorm;

typedef enum VYR_ENUM_INT {
    E_VYR_LOCK_MUTE_LEVE_NONE = 0,
    E_VYR_LOCK_MUTE_LEVE_PARENTAL_LOCK = 1,
    E_VYR_LOCK_MUTE_LEVE_CHANNEL_LOCK = 2,
    E_VYR_LOCK_MUTE_LEVE_TIME_LOCK = 4,
    E_VYR_LOCK_MUTE_LEVE_SOURCE_LOCK = 8,
    E_VYR_LOCK_MUTE_LEVE_MAX = 9,
} ELockMuteLevel;

typedef enum VYR_ENUM_INT {
    AUDIO_CHANNEL_MIX = 0,
    AUDIO_CHANNEL_RIGHT,
    AUDIO_CHANNEL_LEFT,
    AUDIO_CHANNEL_STER,
    AUDIO_CHANNEL_NB_OF,
} EAudChannel;

// The member of inputDev that is valid is the one inputPort selects
// (TV, CVBS, YPbPr, HDMI, SCART; VGA and NONE use none).
typedef struct _SInputPortInfo {
    EInputPortType inputPort;
    union {
        ETvDeliverType tvInput;
        ECvbsInput cvbsInput;
        EYpbprInput ypbprInput;
        EHdmiInput hdmiInput;
        EScartInput scartInput;
    } inputDev;
} SInputPortInfo;

typedef struct _SExtPortPlugInOutInfo {
    SInputPortInfo externalPort;
    VYR_BOOL plugState;  // VYR_TRUE: plugged in
} SExtPortPlugInOutInfo;

#ifdef __cplusplus
#include <string>

// One entry of a sorted CEC device list; the record owns its strings.
typedef struct {
    unsigned int logAddr;
    unsigned int hdmiDevPort;
    std::string phyAddr;
    std::string deVName;
    std::string hdmiListText;
} VYR_TV_CEC_DEVICE_INFO_SORTED_S;
#endif

#endif  // VYR_COMMON_TYPE_H
