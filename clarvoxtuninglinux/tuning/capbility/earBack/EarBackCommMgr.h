#pragma once
// The engine's one entry for everything that goes to the ear-back mixer
// (karaoke and microphone switches, gain, feedback cancellation, echo and
// reverb, audio parameters), routed to the backend of the chosen mode.
#include "KaraokeConfig.h"

// Called (on the backend's own thread) when the ear-back side lost its state.
typedef int (*onEarBackCommunicationResetCB)();

enum EarBackSwitchTag {
    EAR_BACK_SWITCH_KARAOKE = 0,
    EAR_BACK_ENABLE_MIC = 1,
    EAR_BACK_SWITCH_COUNT = 2,
};

// Ear-back modes.
#define EAR_BACK_MODE_SOCKET 0
#define EAR_BACK_MODE_KERNEL 1

// Every slot answers -1 while no mode is chosen.
typedef struct EarBackCommMgrTag {
    int mFactoryInited;
    int (*startEarBackCommRoutine)();
    int (*stopEarBackCommRoutine)();
    int (*setEarBackMode)(int mode);
    int (*setupEBCommunicationResetListener)(onEarBackCommunicationResetCB cb);
    int (*startKaraoke)(int on);
    int (*setFBCLevel)(int level);
    // `gain` as calculateMicVolume() gives it (256 = unity).
    int (*setMicVolume)(int gain);
    int (*setRvbEchoByIntensity)(int intensity, int echo, int reverb);
    int (*enableMicphoneUsage)(int on);
    int (*setGlobalEffectConfig)(KaraokeConfig* config);
    int (*setSoundEffectConfig)(SoundEffectConfig* effect);
} EarBackCommMgr;

EarBackCommMgr* getEarBackCommMgr();
// The echo and reverb intensity the mixer runs with: 50 (as configured) after
// a sound-effect configuration went out, then the last intensity it took;
// -1 before either and after a global configuration without an effect.
int getRvbEchoIntensityOfEarBack();
