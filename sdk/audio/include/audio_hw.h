#pragma once
// Audio HAL loader: hands out the SoC's audio HAL device.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct hw_module_t {
    uint16_t module_api_version;
    uint16_t hal_api_version;
    const char* id;
    const char* name;
};

struct hw_device_t {
    uint32_t version;
    struct hw_module_t* module;
};

struct audio_hw_device {
    struct hw_device_t common;
    // Optional (may be null): bit mask of the devices the HAL drives.
    uint32_t (*get_supported_devices)(const struct audio_hw_device* dev);
    // 0 when the device is ready.
    int (*init_check)(const struct audio_hw_device* dev);
    // "key=value;key=value" text; 0 on success.
    int (*set_parameters)(struct audio_hw_device* dev, const char* kv_pairs);
};

// 0 and *dev set on success.
int audio_hw_load_interface(struct audio_hw_device** dev);
void audio_hw_unload_interface(struct audio_hw_device* dev);

#ifdef __cplusplus
}
#endif
