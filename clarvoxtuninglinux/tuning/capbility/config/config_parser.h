#pragma once
// Parsers of the global configuration and the sound-effect list (plain JSON
// or the enciphered envelope). Keys are matched case-sensitively and count
// only when they hold a JSON number.
#include "KaraokeConfig.h"

struct cJSON;

// Fills `dst` only when every section parses; 0 or -1.
int parseConfigFromJsonString(KaraokeConfig* dst, char* text);
// Fills the slots (at most QV_SOUND_EFFECT_SLOTS) entry by entry; a broken
// entry leaves its slot as it was. 0, or -1 for null or non-JSON text.
int parseEffectConfigFromJsonString(SoundEffectConfig* slots, char* text);
// Reads a file of at most 4095 bytes and parses it as the global configuration.
int parseConfigFromJsonFile(KaraokeConfig* dst, const char* path);

// Sections of the global configuration; 0, or -1 after logging.
int parseBasicParams(cJSON* root, KaraokeConfig* cfg);
int parseEqListParams(cJSON* root, AefParamEQ* eq);
int parseEchoParams(cJSON* root, AefParamEcho* echo);
int parseReverbParams(cJSON* root, AefParamReverb* reverb);
int parseCompressorParams(cJSON* root, AefParamCompress* compress);
int parseVolumeCurveParams(cJSON* root, AefParamSystemVolume* curve);
int parseVolumeCurveParamFor(cJSON* root, const char* key, float* points, int* size);
// Groups of one entry of the sound-effect list.
int parseSoundEftEchoParams(cJSON* entry, AefParamEcho* echo);
int parseSoundEftReverbParams(cJSON* entry, AefParamReverb* reverb);
