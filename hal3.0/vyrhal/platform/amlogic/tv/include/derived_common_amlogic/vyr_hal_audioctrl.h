#ifndef VYR_HAL_AUDIOCTRL_H
#define VYR_HAL_AUDIOCTRL_H
// The audio controller's mute requests, output devices and the headphone
// state it shares with the device controller.
#include <atomic>

#include "vyr_type.h"

// Mute requests: the low bit is on (1) or off (0), the rest names the path.
typedef enum : int {
    E_AUDIO_USER_MUTEOFF = 0,
    E_AUDIO_USER_MUTEON = 1,
    E_AUDIO_TRACK_MUTEOFF = 16,
    E_AUDIO_TRACK_MUTEON = 17,
    E_AUDIO_SIGNAL_MUTEOFF = 32,
    E_AUDIO_SIGNAL_MUTEON = 33,
    E_AUDIO_APP_MUTEOFF = 48,
    E_AUDIO_APP_MUTEON = 49,
    E_AUDIO_AMP_MUTEOFF = 64,
    E_AUDIO_AMP_MUTEON = 65,
    E_AUDIO_ARC_MUTEOFF = 80,
    E_AUDIO_ARC_MUTEON = 81,
    E_AUDIO_HP_MUTEOFF = 96,
    E_AUDIO_HP_MUTEON = 97,
    E_AUDIO_MIC_MUTEOFF = 112,
    E_AUDIO_MIC_MUTEON = 113,
    E_AUDIO_SPDIF_MUTEOFF = 128,
    E_AUDIO_SPDIF_MUTEON = 129,
    E_AUDIO_ALL_TRACK_MUTEOFF = 144,
    E_AUDIO_ALL_TRACK_MUTEON = 145,
} AUDIOMUTETYPE;

typedef enum : int {
    E_AUDIO_DEVICE_MIC = 0,
    E_AUDIO_DEVICE_HP,
    E_AUDIO_DEVICE_NONE,
    E_AUDIO_DEVICE_BUTT,
} AUDIODEVICETYPE;

// The headphone state the device controller saw last (0 at load); the audio
// controller reads it on other threads.
extern std::atomic<VYR_BOOL> oLdHeadPhoneStatus;

#endif  // VYR_HAL_AUDIOCTRL_H
