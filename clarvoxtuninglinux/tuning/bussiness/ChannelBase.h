#pragma once
// The record every customer profile fills.

#define QV_CHANNEL_NAME_SIZE 64

typedef struct ChannelBaseTag {
    char name[QV_CHANNEL_NAME_SIZE];  // "quorin" or "dunmar"
    int mFactoryInited;               // 1 once the slots are filled
    // Names of the profile's global configuration ("config%s.json") and
    // sound-effect list ("environmental_sound%s.json") for the current sound
    // output; 0, or -1 when nothing was written.
    int (*getSoundEffectConfigName)(char* buf, int size);
    int (*getEnvirEffectConfigName)(char* buf, int size);
} ChannelBase;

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
