#pragma once
// The two record pairs an ear-back backend fills: common controls and audio
// parameter controls. Mode 0 is the HAL server socket, mode 1 the kernel nodes.
#include "EarBackCommMgr.h"

typedef struct EarBackCommonCtrlTag {
    int mFactoryInitialized;
    int (*startCommunication)();
    int (*stopCommunication)();
    int (*sendMicVolumeControl)(int gain);
    int (*sendFBCLevelControl)(int level);
    int (*sendRvbEchoIntensityControl)(int intensity, int echo, int reverb);
    int (*sendSwitchControls)(int type, int on);
    int (*setupCommResetListener)(onEarBackCommunicationResetCB cb);
} EarBackCommonCtrl;

typedef struct EarBackEffectsCtrlTag {
    int mFactoryInitialized;
    int (*sendGlobalConfigControl)(KaraokeConfig* config);
    int (*sendSoundEffectConfigControl)(SoundEffectConfig* effect);
} EarBackEffectsCtrl;

EarBackCommonCtrl* getKernelEarBackCommonCtrl();
EarBackEffectsCtrl* getKernelEarBackEffectsCtrl();
EarBackCommonCtrl* getSocketEarBackCommonCtrl();
EarBackEffectsCtrl* getSocketEarBackEffectsCtrl();
