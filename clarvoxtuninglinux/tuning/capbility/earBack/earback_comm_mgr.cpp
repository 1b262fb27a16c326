#include <atomic>

#include "EarBackCommMgr.h"
#include "earback_backend.h"
#include "qv_platform.h"

namespace {

// The selected pair; callers run on several threads and a later
// setEarBackMode may switch it.
std::atomic<EarBackCommonCtrl*> gCommon{nullptr};
std::atomic<EarBackEffectsCtrl*> gEffects{nullptr};
// What the mixer's echo and reverb run at: an effect configuration brings
// back its own values (50), an intensity that went out scales them; the
// global configuration's values are no effect's (-1).
constexpr int kConfiguredIntensity = 50;
std::atomic<int> gIntensity{-1};

int setEarBackMode(int mode) {
    if (mode != EAR_BACK_MODE_SOCKET && mode != EAR_BACK_MODE_KERNEL) {
        QVLOGE("[%s]%s: invalid earback mode %d\n", mode);
        return -1;
    }
    QVLOGI("[%s]%s: applying earback mode %d\n", mode);
    bool socket = mode == EAR_BACK_MODE_SOCKET;
    gEffects = socket ? getSocketEarBackEffectsCtrl() : getKernelEarBackEffectsCtrl();
    gCommon = socket ? getSocketEarBackCommonCtrl() : getKernelEarBackCommonCtrl();
    gIntensity = -1;
    return 0;
}

int startEarBackCommRoutine() {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->startCommunication() : -1;
}

int stopEarBackCommRoutine() {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->stopCommunication() : -1;
}

int setupEBCommunicationResetListener(onEarBackCommunicationResetCB cb) {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->setupCommResetListener(cb) : -1;
}

int startKaraoke(int on) {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->sendSwitchControls(EAR_BACK_SWITCH_KARAOKE, on) : -1;
}

int enableMicphoneUsage(int on) {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->sendSwitchControls(EAR_BACK_ENABLE_MIC, on) : -1;
}

int setFBCLevel(int level) {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->sendFBCLevelControl(level) : -1;
}

int setMicVolume(int gain) {
    EarBackCommonCtrl* c = gCommon;
    return c != nullptr ? c->sendMicVolumeControl(gain) : -1;
}

int setRvbEchoByIntensity(int intensity, int echo, int reverb) {
    EarBackCommonCtrl* c = gCommon;
    if (c == nullptr) {
        return -1;
    }
    QVLOGI("[%s]%s: intensity %d echo %d reverb %d\n", intensity, echo, reverb);
    int r = c->sendRvbEchoIntensityControl(intensity, echo, reverb);
    if (r == 0) {
        gIntensity = intensity;
    }
    return r;
}

int setGlobalEffectConfig(KaraokeConfig* config) {
    EarBackEffectsCtrl* e = gEffects;
    if (config == nullptr || e == nullptr) {
        return -1;
    }
    setFBCLevel(config->fbcLevel);
    int r = e->sendGlobalConfigControl(config);
    if (r == 0) {
        // Its own echo and reverb, which no intensity scales until an effect follows.
        gIntensity = -1;
    }
    return r;
}

int setSoundEffectConfig(SoundEffectConfig* effect) {
    EarBackEffectsCtrl* e = gEffects;
    if (effect == nullptr || e == nullptr) {
        return -1;
    }
    int r = e->sendSoundEffectConfigControl(effect);
    if (r == 0) {
        gIntensity = kConfiguredIntensity;
    }
    return r;
}

// Filled before first use: the record holds only constants.
EarBackCommMgr gEarBackCommMgr = {
    1,
    startEarBackCommRoutine,
    stopEarBackCommRoutine,
    setEarBackMode,
    setupEBCommunicationResetListener,
    startKaraoke,
    setFBCLevel,
    setMicVolume,
    setRvbEchoByIntensity,
    enableMicphoneUsage,
    setGlobalEffectConfig,
    setSoundEffectConfig,
};

}  // namespace

EarBackCommMgr* getEarBackCommMgr() {
    return &gEarBackCommMgr;
}

int getRvbEchoIntensityOfEarBack() {
    return gIntensity;
}
