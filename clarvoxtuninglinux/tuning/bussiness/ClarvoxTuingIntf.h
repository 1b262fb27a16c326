#pragma once
// The flat tuning interface: one function per facade request, each forwarded
// to the active customer profile (-1 and "channel not initialized" when none
// is active), the start and stop of the whole tuning service, and the
// reloading of the configuration.
#include "ChannelBase.h"

// Creates the profile `name`, loads its configuration, sets up the ear-back
// side and starts the HID, dongle, USB and ear-back machinery; 0, or the code
// of the failing stage (the profile is then gone again and the stages this
// call started are stopped, so a later call starts afresh). Volume and effect
// replace the configured ones when >= 0.
int initializeTuningService(const char* name, int micVolume, int effectType, int micOffAtStart);
// Stops everything and destroys the profile; 1.
int deinitializeTuningService();
// Suspend and resume: stop and start the HID layer only; 1.
int deinitializedOnStrEntered();
int initializedOnStrExited();
// Re-sends the whole ear-back state (the ear-back server lost it).
int onSOProcessIdChangedCB();

int getConnectedFerrantMicNumbers();
int getMicphonePowerState();
// `index` one of the profile's effects (0 .. its effect count - 1), else -1.
int setKaraokeSoundEffect(int index);
int getKaraokeSoundEffect();
// 50 keeps the current effect's echo and reverb; -1 when it was not applied.
int setRvbEchoIntensity(int intensity);
// The intensity in force (50 after each effect change), -1 without a profile.
int getRvbEchoIntensity();
int enableKaraokeMic(int on);
// `type` "mic..." or "dongle...", `which` "firmware..." or "hardware...";
// `out` gets QV_DONGLE_VERSION_SIZE bytes.
int getDeviceVersionInfo(const char* type, const char* which, char* out);
int getMicPercentageVolume();
int setMicPercentageVolume(int percent);
int updateSystemVolumeInfo(int current, int min, int max);
// `path` is the platform's own mount path, used as it is.
int loadConfigOnNewUsbDiskMounted(const char* path);
int loadConfigOnOutpuDeviceChanged();
int setClarvoxeTuningEventsListeners(TuningEventsListeners* listeners);
