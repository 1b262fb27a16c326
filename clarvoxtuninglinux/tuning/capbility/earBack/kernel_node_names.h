#pragma once
// Node names of the karaoke kernel driver, each group in the order the
// backend writes it.
#include "KaraokeConfig.h"
#include "earback_param_fields.h"

#define QV_NODE_TOKEN "tt"
#define QV_NODE_ANSWER "mp"
#define QV_NODE_MIC_TOKEN "bm_com_v2"
#define QV_NODE_FBC "fbc"
#define QV_NODE_EQ_ENABLE "eq_enable"
#define QV_NODE_ECHO_GAIN "echo_gain"
#define QV_NODE_RVB_VOL "rvb_vol"
#define QV_NODE_COMP_ENABLE "comp_enable"

// Unity first, then left and right.
inline constexpr const char* kGainNodes[] = {"usb_mic_gain_sys", "usb_mic_gain_l", "usb_mic_gain_r"};
// Per band, counted from 0.
inline constexpr const char* kEqBandNodes[] = {"eq_fc_%d", "eq_type_%d", "eq_gain_%d", "eq_q_%d"};

inline const ParamField kEchoNodes[] = {
    QV_FIELD("echo_type", AefParamEcho, echoType),      QV_FIELD("echo_time", AefParamEcho, echoTime),
    QV_FIELD(QV_NODE_ECHO_GAIN, AefParamEcho, echoVol), QV_FIELD("echo_fbk", AefParamEcho, echoFbk),
    QV_FIELD("echo_hicut", AefParamEcho, highCut),      QV_FIELD("echo_lowcut", AefParamEcho, lowCut),
    QV_FIELD("echo_stwide", AefParamEcho, stWide),      QV_FIELD("echo_enable", AefParamEcho, enableFlag),
};

inline const ParamField kReverbNodes[] = {
    QV_FIELD("rvb_type", AefParamReverb, rvbType),     QV_FIELD("rvb_time", AefParamReverb, rvbTime),
    QV_FIELD(QV_NODE_RVB_VOL, AefParamReverb, rvbVol), QV_FIELD("rvb_hidamp", AefParamReverb, hiDamp),
    QV_FIELD("rvb_hicut", AefParamReverb, highCut),    QV_FIELD("rvb_lowcut", AefParamReverb, lowCut),
    QV_FIELD("rvb_stwide", AefParamReverb, stWide),    QV_FIELD("rvb_enable", AefParamReverb, enableFlag),
};

// "comp_enable" follows; it carries 1 for any enable flag of 1 or more.
inline const ParamField kCompressNodes[] = {
    QV_FIELD("comp_thres", AefParamCompress, compressThreshold),
    QV_FIELD("comp_pregain", AefParamCompress, compressPregain),
    QV_FIELD("comp_attack", AefParamCompress, compressAttack),
    QV_FIELD("comp_release", AefParamCompress, compressRelease),
    QV_FIELD("comp_ratio", AefParamCompress, compressRatio),
};
