// Ear-back mode 1: every control is a group of kernel node writes. A failed
// write is logged and the rest of its group is still written; the control
// answers 0 all the same, so a driver lacking a node stops nothing.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "earback_backend.h"
#include "kernel_node_names.h"
#include "kernel_nodes.h"
#include "qv_platform.h"

namespace {

extern EarBackCommonCtrl gCommon;
extern EarBackEffectsCtrl gEffects;

void writeGroup(const void* record, const ParamField* fields, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        write_node(fields[i].name, paramFieldValue(record, fields[i]));
    }
}

// value × factor, truncated toward zero and held inside int.
int scaled(int value, double factor) {
    double v = std::trunc(value * factor);
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int noOp() {
    return 0;
}

int setupCommResetListener(onEarBackCommunicationResetCB) {
    return 0;
}

int sendMicVolumeControl(int gain) {
    if (!gCommon.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    write_node(kGainNodes[0], 256);
    write_node(kGainNodes[1], gain);
    write_node(kGainNodes[2], gain);
    return 0;
}

int sendFBCLevelControl(int level) {
    if (!gCommon.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    write_node(QV_NODE_FBC, level >= 1 ? 1 : 0);
    return 0;
}

int sendRvbEchoIntensityControl(int intensity, int echo, int reverb) {
    if (!gCommon.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    // 50 keeps the configured values.
    double factor = intensity / 50.0;
    write_node(QV_NODE_RVB_VOL, scaled(reverb, factor));
    write_node(QV_NODE_ECHO_GAIN, scaled(echo, factor));
    return 0;
}

int sendSwitchControls(int type, int on) {
    if (!gCommon.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    switch (type) {
        case EAR_BACK_SWITCH_KARAOKE:
            return karaokeSwitchHandshake(on);
        case EAR_BACK_ENABLE_MIC:
            return micphoneSwitchHandshake(on);
        default:
            return 0;
    }
}

void sendEqParams(const AefParamEQ& eq) {
    write_node(QV_NODE_EQ_ENABLE, eq.enableFlag > 0 ? 1 : 0);
    for (int band = 0; band < LST_VAL_EQ_CNT; ++band) {
        const int values[] = {eq.frequency[band], eq.type[band], eq.gain[band], eq.q[band]};
        for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
            char name[32];
            snprintf(name, sizeof name, kEqBandNodes[i], band);
            write_node(name, values[i]);
        }
    }
}

void sendEchoParams(const AefParamEcho& echo) {
    QVLOGD("[%s]%s: send echo params\n");
    writeGroup(&echo, kEchoNodes, sizeof kEchoNodes / sizeof kEchoNodes[0]);
}

void sendReverbParams(const AefParamReverb& reverb) {
    QVLOGD("[%s]%s: send reverb params\n");
    writeGroup(&reverb, kReverbNodes, sizeof kReverbNodes / sizeof kReverbNodes[0]);
}

void sendCompressParams(const AefParamCompress& comp) {
    QVLOGD("[%s]%s: send compress params\n");
    writeGroup(&comp, kCompressNodes, sizeof kCompressNodes / sizeof kCompressNodes[0]);
    write_node(QV_NODE_COMP_ENABLE, comp.enableFlag >= 1 ? 1 : 0);
}

int sendGlobalConfigControl(KaraokeConfig* config) {
    if (!gEffects.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    sendEqParams(config->aefParamEQ);
    sendEchoParams(config->aefParamEcho);
    sendReverbParams(config->aefParamReverb);
    sendCompressParams(config->aefParamCompress);
    return 0;
}

int sendSoundEffectConfigControl(SoundEffectConfig* effect) {
    if (!gEffects.mFactoryInitialized) {
        QVLOGE("[%s]%s: not factory initialized\n");
        return -1;
    }
    sendEchoParams(effect->aefParamEcho);
    sendReverbParams(effect->aefParamReverb);
    return 0;
}

// Filled before first use: the records hold only constants.
EarBackCommonCtrl gCommon = {
    1,
    noOp,
    noOp,
    sendMicVolumeControl,
    sendFBCLevelControl,
    sendRvbEchoIntensityControl,
    sendSwitchControls,
    setupCommResetListener,
};
EarBackEffectsCtrl gEffects = {1, sendGlobalConfigControl, sendSoundEffectConfigControl};

}  // namespace

EarBackCommonCtrl* getKernelEarBackCommonCtrl() {
    return &gCommon;
}

EarBackEffectsCtrl* getKernelEarBackEffectsCtrl() {
    return &gEffects;
}
