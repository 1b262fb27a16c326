#pragma once
// The record every customer profile fills, and the operations the profiles
// share (karaoke start and stop, version queries, effect selection,
// microphone volume arithmetic, the event-listener record and its call-outs).
#include "DongleEngine.h"
#include "UsbManager.h"
#include "qv_usb_types.h"

#define QV_CHANNEL_NAME_SIZE 64

// The listener record the engine facade hands to the tuning interface; each
// function takes the new value.
typedef struct ITuningEventsListeners {
    int mFactoryInited;  // 1 while set
    void (*onDongleConnectionEvent)(int state);
    void (*onKaraokeEffectChangedCallback)(int effect);
    void (*onMicPowerChanged)(int power);
    void (*onMicVolumeChanged)(int volume);
} TuningEventsListeners;

typedef struct ChannelBaseTag ChannelBase;

struct ChannelBaseTag {
    char name[QV_CHANNEL_NAME_SIZE];  // "quorin" or "dunmar"
    int mFactoryInited;               // 1 once the slots are filled
    QvUsbDevInfo mUsedUsbInfo;        // the dongle held, all zero when none
    UsbPlugEventListener mUsbPlugLinsteners;

    int (*registerUsbLinsteners)();
    int (*deregisterUsbLinsteners)();
    int (*on_dongle_connection_event)(QvUsbDevInfo* device, int state);
    int (*on_usb_storage_connection_event)(QvUsbDevInfo* device, int state);
    int (*startGlobalKaraoke)(ChannelBase* channel);
    int (*stopGlobalKaraoke)(ChannelBase* channel);
    int (*getConnectedMicNumbers)(ChannelBase* channel);
    int (*getMicPowerState)(ChannelBase* channel);
    int (*getMicVersionInfo)(ChannelBase* channel, char* which, int index, char* out);
    int (*getDongleVersionInfo)(ChannelBase* channel, char* which, char* out);
    int (*setKaraokeEffect)(ChannelBase* channel, int index);
    const char* (*getEffectTypeFromInt)(ChannelBase* channel, int index);
    int (*getEffectTypeCount)(ChannelBase* channel);
    int (*setReverbEchoIntensity)(ChannelBase* channel, int intensity);
    int (*enalbeKaraokeMicPhone)(ChannelBase* channel, int on);
    int (*getEarBackMode)();
    int (*getMicPercentageVolume)();
    int (*setMicPercentageVolume)(int percent);
    int (*updateSystemVolumeInfo)(int current, int min, int max);
    int (*setupTuningEventsListeners)(ChannelBase* channel, TuningEventsListeners* listeners);
    int (*callOnMicPowerChanged)(ChannelBase* channel, int power);
    int (*callOnMicVolumeChanged)(ChannelBase* channel, int volume);
    int (*callOnDongleConnectionEvent)(ChannelBase* channel, int state);
    int (*callOnKaraokeEffectChangedCallback)(ChannelBase* channel, int effect);
    // Names of the profile's global configuration ("config%s.json") and
    // sound-effect list ("environmental_sound%s.json") for the current sound
    // output; 0, or -1 when nothing was written.
    int (*getSoundEffectConfigName)(char* buf, int size);
    int (*getEnvirEffectConfigName)(char* buf, int size);
};

// Constructors and destructors of the two profiles (one record each).
ChannelBase* getQuorinChannelInstance();
int destroyQuorinChannelInstance();
ChannelBase* getDunmarChannelInstance();
int destroyDunmarChannelInstance();

// The zero-filled record of a profile in `*slot`, allocated on first use;
// null after "failed to create <what> channel" (logged as `func`).
ChannelBase* qvChannelRecord(const char* func, ChannelBase** slot, const char* what);
// Zeroes and frees `*slot`.
void qvFreeChannelRecord(ChannelBase** slot);
// Fills the slots both profiles share.
void qvFillSharedChannelSlots(ChannelBase* channel);

// Shared operations. 1 = success for startGlobalKaraoke, stopGlobalKaraoke,
// monitorDongleKeyEvent and requestUsbHidPermissions; 0 = success elsewhere.
int startGlobalKaraoke(ChannelBase* channel);
int stopGlobalKaraoke(ChannelBase* channel);
int getConnectedMicNumbers(ChannelBase* channel);
int getMicPowerState(ChannelBase* channel);
int getMicVersionInfo(ChannelBase* channel, char* which, int index, char* out);
int getDongleVersionInfo(ChannelBase* channel, char* which, char* out);
int setKaraokeEffect(ChannelBase* channel, int index);
int setReverbEchoIntensityBase(ChannelBase* channel, int intensity);
int enalbeKaraokeMicPhoneBase(ChannelBase* channel, int on);
int getMicPercentageVolumeBase();
int setMicPercentageVolumeBase(int percent);
int updateSystemVolumeInfoBase(int current, int min, int max);
int updateMicVolumeToEarBackBase();
int changeVolumeOnMicKeyEvent(int direction);
int setupTuningEventsListeners(ChannelBase* channel, TuningEventsListeners* listeners);
int callOnMicPowerChanged(ChannelBase* channel, int power);
int callOnMicVolumeChanged(ChannelBase* channel, int volume);
int callOnDongleConnectionEvent(ChannelBase* channel, int state);
int callOnKaraokeEffectChangedCallback(ChannelBase* channel, int effect);
int monitorDongleKeyEvent(QvUsbDevInfo* device, int enable, OnDongleKeyEvent handler);
int requestUsbHidPermissions(QvUsbDevInfo* device);

// Base defaults a profile may use instead of its own.
int getEffectTypeCountBase(ChannelBase* channel);
const char* getEffectTypeFromIntBase(ChannelBase* channel, int index);
int getEffectIntFromTypeBase(ChannelBase* channel, const char* name);
int getSoundEffectConfigNameBase(char* buf, int size);
int getEnvirEffectConfigNameBase(char* buf, int size);
int initializeChannelBase(ChannelBase* channel);

// The dongle handlers both profiles share; `copyFirst` keeps the device
// before karaoke starts ("quorin") instead of after ("dunmar").
int qvOnDongleConnected(ChannelBase* channel, QvUsbDevInfo* device, bool copyFirst, OnDongleKeyEvent handler);
int qvOnDongleDisconnected(ChannelBase* channel, QvUsbDevInfo* device);
int qvOnDongleKeyEvent(ChannelBase* channel, int key, int state, bool logPower);
// The profile's plug handlers, routed to its connect and disconnect handlers.
int qvOnDongleConnectionEvent(ChannelBase* channel, QvUsbDevInfo* device, int state,
                              int (*connected)(QvUsbDevInfo*), int (*disconnected)(QvUsbDevInfo*));
int qvOnUsbStorageConnectionEvent(QvUsbDevInfo* device, int state);
// Stops the key polling of the held dongle while its connection is still
// open (before the HID layer is stopped).
void qvStopHeldDongleKeys(ChannelBase* channel);

// The profiles' name-to-index routines (unknown names: "quorin" 1, "dunmar"
// 0; a null profile or name 0) and suffix routines (the profile name, with
// "amp" for a sound box). No path of the engine calls them.
int getQuorinEffectIntFromType(ChannelBase* channel, const char* name);
int getDunmarEffectIntFromType(ChannelBase* channel, const char* name);
int getQuorinChannelSuffix(char* buf, int size);
int getDunmarChannelSuffix(char* buf, int size);
