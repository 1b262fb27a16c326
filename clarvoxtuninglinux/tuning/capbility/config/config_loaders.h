#pragma once
// Loading of the configuration manager's records: from the active profile's
// configuration folder, from a USB disk, and the reset of the hot parameters.
struct cJSON;

int tryLoadBasicConfig();
int tryLoadGlobalConfigFromAssets();
int tryLoadEffectConfigFromAssets();
int tryLoadGlobalConfigFromSDCard(const char* dir);
int tryLoadEffectConfigFromSDCard(const char* dir);
cJSON* tryParseConfigFromString(char* text);
