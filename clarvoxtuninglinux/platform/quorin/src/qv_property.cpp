#include "qv_platform.h"

#include <cstdio>
#include <cstring>

namespace {
const char kDeviceTypeProperty[] = "quorin.out.devicetype";
// SndOutputMode values that go through an external amplifier.
const int kHdmiArc = 1;
const int kSpdif = 2;
}  // namespace

int qv_property_get(const char* name, char* value, int size) {
    if (name == nullptr || value == nullptr || size < 2) {
        return -1;
    }
    // Compared over the property's length: a longer name with this prefix matches too.
    if (strncmp(name, kDeviceTypeProperty, sizeof kDeviceTypeProperty - 1) != 0) {
        return -1;
    }
    int mode = 0;
    if (!qv_platform_sound_output_mode(&mode)) {
        return -1;
    }
    const char* type = (mode == kHdmiArc || mode == kSpdif) ? "arc" : "speaker";
    snprintf(value, static_cast<size_t>(size - 1), "%s", type);
    return 0;
}
