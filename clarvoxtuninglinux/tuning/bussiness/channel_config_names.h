#pragma once
// What both profiles share to name their configuration files.

// True when the platform property `name` answers a value starting with `prefix`.
bool qvPropertyStartsWith(const char* name, const char* prefix);
// Writes `format` with "_amp" (amplified output) or "" into buf; 0, or -1
// after logging (as `func`) for a bad buffer or a name that does not fit.
int qvFormatConfigName(const char* func, char* buf, int size, const char* format, bool amplified);

#define QV_SOUND_BOX_PROPERTY "persist.hardware.sound"
#define QV_DEVICE_TYPE_PROPERTY "quorin.out.devicetype"
#define QV_GLOBAL_CONFIG_FORMAT "config%s.json"
#define QV_EFFECT_CONFIG_FORMAT "environmental_sound%s.json"
