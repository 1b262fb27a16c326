#pragma once
// Records and enums of the TV middleware: station table, player, SI helpers.
// U8 to S64 and ETvDeliverType are the ones the HAL and the TV base client use.
#include <stdint.h>

#include "vyr_common_type.h"

enum ETvMode {
    TV_MODE = 1,
    RADIO_MODE = 2,
};

// Front-end receive mode of a network; 0 when nothing is known.
enum FeReceiveMode {
    FE_RECEIVE_NONE = 0,
    FE_RECEIVE_DVBT = 1,
    FE_RECEIVE_DVBC = 2,
    FE_RECEIVE_DVBS = 3,
    FE_RECEIVE_DVBT2 = 4,
    FE_RECEIVE_DVBS2 = 5,
    FE_RECEIVE_DVBC2 = 6,
};

struct SNETWORK_INFO {
    FeReceiveMode receiveMode;
    U16 transportstreamId;
    U16 originalNetworkId;
    U16 networkID;
    int dvbFrequency;
};

struct SSERVICE_INFO {
    char logoString[80];
    U16 networkNodeNr;
    U16 serviceId;
    U16 progNo;
};
typedef SSERVICE_INFO STV_SERVICE_INFO;
typedef SSERVICE_INFO SRD_SERVICE_INFO;

struct T_ServiceInfo {
    U16 serviceID;
    char logoString[80];
    U8 serviceType;
    U16 onid;
    U16 tsid;
    U16 networkid;
    int frequency;
    U16 progNo;
};

enum EDvbAudioFormat {
    DVB_AUDIO_MPEG = 0,
    DVB_AUDIO_AC3 = 1,
    DVB_AUDIO_EAC3 = 2,
    DVB_AUDIO_AAC = 3,
    DVB_AUDIO_HEAAC = 4,
};

enum EDvbAudioType {
    DVB_AUDIO_TYPE_UNDEFINED = 0,
    DVB_AUDIO_TYPE_CLEAN_EFFECTS = 1,
    DVB_AUDIO_TYPE_HEARING_IMPAIRED = 2,
    DVB_AUDIO_TYPE_VISUAL_IMPAIRED_COMMENTARY = 3,
    DVB_AUDIO_TYPE_RESERVED = 255,
};

struct SAudioLanguageInfo {
    U8 u8Index;
    EDvbAudioFormat eFormat;
    int eLang;
    bool bAdFlag;
    EDvbAudioType eAudType;
    U16 pid;
};

enum ESubtType {
    DTV_SUBT = 1,
    TTX_SUBT = 2,
    TTX_SUBT_HIP = 5,
};

struct EDtvSubtInfo {
    int subtLang;
    int subtDefinition;
    U16 subtPid;
    U8 substitlingType;
    U16 compositionPageId;
    U16 ancillaryPageId;
};

struct STtxSubtInfo {
    int ttxSubtLang;
    U8 ttxSubtType;
    U16 ttxSubtPid;
    U8 ttxSubtMagazineNum;
    U8 ttxSubtPageNum;
};

constexpr int kMaxSubtEntries = 10;

struct _SSubtDetailInfos {
    ESubtType subtType;
    S32 subtNum;
    union {
        EDtvSubtInfo dtv[kMaxSubtEntries];
        STtxSubtInfo ttx[kMaxSubtEntries];
    };
};

struct _SSubtInfo {
    ESubtType subtType;
    int subtLang;
    U16 subtPid;
    int ttxSubtLang;
    U8 ttxSubtType;
    U8 ttxSubtMagazineNum;
    U8 ttxSubtPageNum;
};

struct SDvbSigPropertyInfo {
    int sigLocked;
    S32 sigStrength;
    S32 sigQuality;
    S32 sigBer;
    S32 sigSnr;
};

// Payload of the programme-information event (320 bytes).
struct STvProgDetailInfo {
    U16 progNo;
    U16 originalNetworkId;
    U16 transportstreamId;
    U16 serviceId;
    char progName[64];
    U8 ttxExist;
    U8 subtExist;
    U16 reserved0;
    struct {
        U32 width;
        U32 height;
        U32 frameRate;
        U32 interlaced;
    } pictureTiming;
    U8 reserved[320 - 8 - 64 - 4 - 16];
};
static_assert(sizeof(STvProgDetailInfo) == 320, "programme record is 320 bytes");

struct SParentalRating {
    char countryCode[4];
    int rating;
};

constexpr int kMaxParentalRatings = 16;

// Payload of the now/next event (2080 bytes).
struct SNowNextProgInfo {
    int eventKind;
    int progNo;
    int mode;
    char language[4];
    int freeCAMode;
    U16 year;
    U8 month;
    U8 day;
    U8 hour;
    U8 minute;
    U8 second;
    U8 reserved0;
    U32 duration;
    char title[256];
    char shortText[512];
    char longText[1024];
    int NoOfParentalRatings;
    SParentalRating ratings[kMaxParentalRatings];
    U8 reserved[124];
};
static_assert(sizeof(SNowNextProgInfo) == 2080, "now/next record is 2080 bytes");

// Payload of the forced-switch event (208 bytes).
struct SProgramInfo {
    char name[200];
    int mode;
    int progNo;
};
static_assert(sizeof(SProgramInfo) == 208, "programme info is 208 bytes");

struct SAVFormatInfo {
    S32 videoHdrType;
    S32 dtvAudioFormat;
    S32 formatHDMI;
    S32 audioStreamType;
    S32 audioEffectType;
};

// Player events given to the listener.
enum VYR_EM_TYPE_PCMP_E {
    VYR_TV_PCMP_SWITCH_PROG_STATE = 0xD0002,
    VYR_TV_PCMP_NO_SIGNAL = 0xD0003,
    VYR_TV_PCMP_SIGNAL_SUPPORT = 0xD0004,
    VYR_TV_PCMP_PROGINFO_UPDATE = 0xD0005,
    VYR_TV_PCMP_PFINFO_UPDATE = 0xD0006,
    VYR_TV_PCMP_PROG_SCRAMBLED = 0xD0007,
    VYR_TV_PCMP_PROG_RELEASE = 0xD0008,
    VYR_TV_PCMP_PROG_EWS_START = 0xD0009,
    VYR_TV_PCMP_PROG_EWS_END = 0xD000A,
    VYR_TV_PCMP_SERVICE_INVALID = 0xD000B,
    VYR_TV_PCMP_SERVICE_UNSUPPORT = 0xD000C,
    VYR_TV_PCMP_PROG_LIST_UPDATE = 0xD000D,
    VYR_TV_PCMP_PROG_TDT_UPDATE = 0xD000E,
    VYR_TV_PCMP_PROG_FORCE_SWITCH = 0xD000F,
    VYR_TV_PCMP_PROG_AVFORMAT_UPDATE = 0xD0010,
    VYR_TV_PCMP_RESERVED_11 = 0xD0011,
    VYR_TV_PCMP_STATE_UPDATE = 0xD0012,
    VYR_TV_PCMP_DVBPROG_NOT_FOUND = 0xD0013,
    VYR_TV_PCMP_RESERVED_14 = 0xD0014,
    VYR_TV_PCMP_RESERVED_15 = 0xD0015,
    VYR_TV_PVR_START_PARKPROG = 0xD0016,
    VYR_TV_PVR_FINISH_PARKPROG = 0xD0017,
    VYR_TV_PCMP_RESERVED_18 = 0xD0018,
    VYR_TV_PVR_PLAYBACK_FINISH = 0xD0019,
    VYR_TV_PCMP_MAX = 0xD001A,
};

// Results of a programme switch.
enum {
    PLAYER_RET_SAME_PROG = -7113,
    PLAYER_RET_SWITCH_PROG_IN_PROGRESS = -7114,
    PLAYER_RET_SWITCH_PROG_FAILED = -7115,
    PLAYER_RET_NO_SIGNAL_PROG = -7116,
};
