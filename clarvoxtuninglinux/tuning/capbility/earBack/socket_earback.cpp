// Ear-back mode 0: every control becomes a frame queued for the HAL server's
// client thread; the control answers whether the frame was queued.
#include <cstdio>
#include <cstring>

#include "LocalSocketClient.h"
#include "earback_backend.h"
#include "earback_param_fields.h"
#include "eb_protocol.h"
#include "qv_platform.h"

namespace {

extern EarBackCommonCtrl gCommon;
extern EarBackEffectsCtrl gEffects;

const ParamField kEchoKeys[] = {
    QV_FIELD("ECHO_TYPE", AefParamEcho, echoType),   QV_FIELD("ECHO_TIME", AefParamEcho, echoTime),
    QV_FIELD("ECHO_VOL", AefParamEcho, echoVol),     QV_FIELD("ECHO_FEEDBACK", AefParamEcho, echoFbk),
    QV_FIELD("ECHO_HIGHCUT", AefParamEcho, highCut), QV_FIELD("ECHO_LOWCUT", AefParamEcho, lowCut),
    QV_FIELD("ECHO_STWIDE", AefParamEcho, stWide),   QV_FIELD("ECHO_ON_OFF", AefParamEcho, enableFlag),
};

const ParamField kReverbKeys[] = {
    QV_FIELD("REV_TYPE", AefParamReverb, rvbType),    QV_FIELD("REV_TIME", AefParamReverb, rvbTime),
    QV_FIELD("REV_VOL", AefParamReverb, rvbVol),      QV_FIELD("REV_HIGHDAMP", AefParamReverb, hiDamp),
    QV_FIELD("REV_HIGHCUT", AefParamReverb, highCut), QV_FIELD("REV_LOWCUT", AefParamReverb, lowCut),
    QV_FIELD("REV_STWIDE", AefParamReverb, stWide),   QV_FIELD("REV_ON_OFF", AefParamReverb, enableFlag),
};

// The server takes the pre-gain as the compressor's volume as well.
const ParamField kCompressKeys[] = {
    QV_FIELD("COMP_THRES", AefParamCompress, compressThreshold),
    QV_FIELD("COMP_PREGAIN", AefParamCompress, compressPregain),
    QV_FIELD("COMP_ATTACK", AefParamCompress, compressAttack),
    QV_FIELD("COMP_RELEASE", AefParamCompress, compressRelease),
    QV_FIELD("COMP_RATIO", AefParamCompress, compressRatio),
    QV_FIELD("COMP_VOLUME", AefParamCompress, compressPregain),
};

int queueFrame(char* frame, int len) {
    return len < 0 ? -1 : getLocalSocketClient()->sendMessageAsync(frame, len);
}

// A control frame of one "name=value;" pair.
int queueControl(const char* name, const char* value) {
    char payload[EB_CTRL_MESSAGE_CAPACITY];
    int n = snprintf(payload, sizeof payload, "%s=%s;", name, value);
    if (n < 0 || n >= static_cast<int>(sizeof payload)) {
        return -1;
    }
    char frame[EB_CTRL_MESSAGE_CAPACITY];
    return queueFrame(frame, composeMessage(EB_PROTOCOL_CATEGORY_CTRL, MSG_AEF_SUB_CMD_SWITCH, payload, n,
                                            frame, sizeof frame));
}

int queueControl(const char* name, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    return queueControl(name, text);
}

int queueParams(int sceneId, const char* list) {
    char frame[EB_PARAMS_MESSAGE_CAPACITY];
    return queueFrame(frame, packageParamsMessage(sceneId, list, frame, sizeof frame));
}

int queueGroup(int sceneId, const char* what, const void* record, const ParamField* fields, size_t count) {
    char list[EB_PARAMS_LIST_SIZE] = {0};
    for (size_t i = 0; i < count; ++i) {
        appendParam(list, sizeof list, fields[i].name, paramFieldValue(record, fields[i]));
    }
    QVLOGD("[%s]%s: package %s params %s\n", what, list);
    return queueParams(sceneId, list);
}

int queueEqParams(const AefParamEQ& eq) {
    char list[EB_PARAMS_LIST_SIZE] = {0};
    appendParam(list, sizeof list, "GLOBAL_EQ_ON_OFF", eq.enableFlag);
    // The server counts bands from 1.
    for (int b = 1; b <= LST_VAL_EQ_CNT; ++b) {
        const struct {
            const char* format;
            int value;
        } pairs[] = {{"GLOBAL_EQ_FC%d", eq.frequency[b - 1]},
                     {"GLOBAL_EQ_TYPE%d", eq.type[b - 1]},
                     {"GLOBAL_EQ_GAIN%d", eq.gain[b - 1]},
                     {"GLOBAL_EQ_Q%d", eq.q[b - 1]}};
        for (const auto& p : pairs) {
            char name[32];
            snprintf(name, sizeof name, p.format, b);
            appendParam(list, sizeof list, name, p.value);
        }
    }
    QVLOGD("[%s]%s: package eq params %s\n", list);
    return queueParams(EB_SCENE_GLOBAL, list);
}

int queueEchoParams(int sceneId, const AefParamEcho& echo) {
    return queueGroup(sceneId, "echo", &echo, kEchoKeys, sizeof kEchoKeys / sizeof kEchoKeys[0]);
}

int queueReverbParams(int sceneId, const AefParamReverb& reverb) {
    return queueGroup(sceneId, "reverb", &reverb, kReverbKeys, sizeof kReverbKeys / sizeof kReverbKeys[0]);
}

bool initialized(int flag) {
    if (!flag) {
        QVLOGE("[%s]%s: not factory initialized\n");
    }
    return flag != 0;
}

int startCommunication() {
    return initialized(gCommon.mFactoryInitialized) ? getLocalSocketClient()->startRoutine() : -1;
}

int stopCommunication() {
    return initialized(gCommon.mFactoryInitialized) ? getLocalSocketClient()->stopRoutine() : -1;
}

int setupCommResetListener(onEarBackCommunicationResetCB cb) {
    return initialized(gCommon.mFactoryInitialized) ? getLocalSocketClient()->setupLSockEBCommListener(cb)
                                                    : -1;
}

int sendMicVolumeControl(int gain) {
    return initialized(gCommon.mFactoryInitialized) ? queueControl("setMicVolume", gain) : -1;
}

int sendFBCLevelControl(int level) {
    return initialized(gCommon.mFactoryInitialized) ? queueControl("setFBCLevel", level) : -1;
}

int sendRvbEchoIntensityControl(int, int, int) {
    if (!initialized(gCommon.mFactoryInitialized)) {
        return -1;
    }
    // The server has no such control: the caller must not take it as applied.
    QVLOGW("[%s]%s: not implemented\n");
    return -1;
}

int sendSwitchControls(int type, int on) {
    if (!initialized(gCommon.mFactoryInitialized)) {
        return -1;
    }
    if (type != EAR_BACK_SWITCH_KARAOKE) {
        QVLOGE("[%s]%s: switch %d not available\n", type);
        return -1;
    }
    return queueControl("startKaraoke", on ? "true" : "false");
}

int sendGlobalConfigControl(KaraokeConfig* config) {
    if (!initialized(gEffects.mFactoryInitialized)) {
        return -1;
    }
    int r = queueEqParams(config->aefParamEQ);
    r |= queueEchoParams(EB_SCENE_GLOBAL, config->aefParamEcho);
    r |= queueReverbParams(EB_SCENE_GLOBAL, config->aefParamReverb);
    const AefParamCompress& comp = config->aefParamCompress;
    r |= queueGroup(EB_SCENE_GLOBAL, "compress", &comp, kCompressKeys,
                    sizeof kCompressKeys / sizeof kCompressKeys[0]);
    return r;
}

int sendSoundEffectConfigControl(SoundEffectConfig* effect) {
    if (!initialized(gEffects.mFactoryInitialized)) {
        return -1;
    }
    int r = queueEchoParams(EB_SCENE_EFFECT, effect->aefParamEcho);
    r |= queueReverbParams(EB_SCENE_EFFECT, effect->aefParamReverb);
    return r;
}

// Filled before first use: the records hold only constants.
EarBackCommonCtrl gCommon = {
    1,
    startCommunication,
    stopCommunication,
    sendMicVolumeControl,
    sendFBCLevelControl,
    sendRvbEchoIntensityControl,
    sendSwitchControls,
    setupCommResetListener,
};
EarBackEffectsCtrl gEffects = {1, sendGlobalConfigControl, sendSoundEffectConfigControl};

}  // namespace

EarBackCommonCtrl* getSocketEarBackCommonCtrl() {
    return &gCommon;
}

EarBackEffectsCtrl* getSocketEarBackEffectsCtrl() {
    return &gEffects;
}
