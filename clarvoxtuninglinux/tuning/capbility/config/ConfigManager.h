#pragma once
// Everything the engine knows about the karaoke sound: the global
// configuration, up to ten named sound effects, and the hot parameters that
// change while the engine runs.
#include "KaraokeConfig.h"

struct cJSON;

typedef struct HotParamsTag {
    int init;  // 1 once set up
    int micPower;
    int micVolume;  // 0..100
    int sysVolume;
    int sysMinVolume;
    int sysMaxVolume;
    int effectType;  // current effect index
} HotParams;

typedef struct ConfigManagerTag {
    int mFactoryInited;
    HotParams mHotParams;
    KaraokeConfig mKaraokeConfig;
    SoundEffectConfig mSoundEffects[QV_SOUND_EFFECT_SLOTS];

    int (*tryLoadBasicConfig)();
    int (*tryLoadGlobalConfigFromAssets)();
    int (*tryLoadEffectConfigFromAssets)();
    int (*tryLoadGlobalConfigFromSDCard)(const char* dir);
    int (*tryLoadEffectConfigFromSDCard)(const char* dir);
    // Parsed document of `text`, unwrapped from the envelope (cJSON_Delete it), or null.
    cJSON* (*tryParseConfigFromString)(char* text);
    int (*getEffectType)();
    HotParams* (*getHotParams)();
    int (*calculateMicVolume)();
    KaraokeConfig* (*getGlobalKaraokeConfig)();
    SoundEffectConfig* (*getSoundEffectConfig)(char* name);
    int (*printSolutionVersionInfo)();
} ConfigManager;

ConfigManager* getConfigManager();

// Default file names of a profile's configuration folder and of a USB disk.
#define QV_GLOBAL_CONFIG_FILE "config.json"
#define QV_EFFECT_CONFIG_FILE "environmental_sound.json"
