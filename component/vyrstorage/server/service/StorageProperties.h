#pragma once
// Typed reads of the platform's properties, with defaults for missing or
// unreadable values, and the recording settings kept there.
#include <string>

namespace storage {
bool GetBoolProperty(const char* key, bool def);
int GetIntProperty(const char* key, int def);
std::string GetTextProperty(const char* key, const char* def);

// The property keys of the recording settings.
constexpr char kPvrRecEnableKey[] = "persist.pvr.rec.enable";
constexpr char kPvrTshiftEnableKey[] = "persist.pvr.tshift.enable";
constexpr char kPvrDeviceSizeLimitKey[] = "persist.pvr.device_size_limit";  // megabytes
constexpr char kPvrIdentityKey[] = "persist.pvr.identity.id";

struct PvrSettings {
    bool rec;              // recording enabled (default false)
    bool tshift;           // time shift enabled (default false)
    int sizeLimit;         // smallest device for recording, megabytes (default 0)
    std::string identity;  // name of the chosen device's identity file (default "no")
};
PvrSettings ReadPvrSettings();
}  // namespace storage
