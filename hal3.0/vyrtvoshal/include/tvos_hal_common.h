#pragma once
// The module record an outside HAL loader finds as `HMI`, the device header
// every device starts with, and the result codes of the slots.
#include <stddef.h>

#include "tvos_hal_type.h"

#define HAL_HARDWARE_MODULE_TAG 0x48574D54U  // 'H' 'W' 'M' 'T'
#define HAL_HARDWARE_DEVICE_TAG 0x48574454U  // 'H' 'W' 'D' 'T'

// Results of the slots.
#define SUCCESS 0
#define ERROR_NULL_PTR ((S32)0xFF000100U)
#define ERROR_NOT_SUPPORTED ((S32)0xFF000101U)
#define ERROR_NO_MEMORY ((S32)0xFF000102U)
#define ERROR_INVALID_PARAM ((S32)0xFF000103U)
#define ERROR_NOT_INITED ((S32)0xFF000104U)
#define ERROR_FRONTEND_CALLBACK ((S32)0xFF000903U)
#define ERROR_FRONTEND_NOT_OPEN ((S32)0xFF000906U)
#define FAILURE (-1)

#ifdef __cplusplus
extern "C" {
#endif

struct hw_module_t;
struct hw_device_t;

typedef struct hw_module_methods_t {
    int (*open)(const struct hw_module_t* module, const char* name, struct hw_device_t** device);
} hw_module_methods_t;

typedef struct hw_module_t {
    uint32_t tag;
    uint16_t module_api_version;
    uint16_t hal_api_version;
    const char* id;
    const char* name;
    const char* author;
    struct hw_module_methods_t* methods;
    void* dso;
    uint32_t reserved[25];
} hw_module_t;

typedef struct hw_device_t {
    uint32_t tag;
    uint32_t version;
    struct hw_module_t* module;
    uint32_t reserved[12];
    int (*close)(struct hw_device_t* device);
} hw_device_t;

#ifdef __cplusplus
}
#endif

// Field order binds on every host; the byte sizes hold where pointers are 32 bits.
#ifdef __cplusplus
#define TVOS_HAL_STATIC_ASSERT(cond, text) static_assert(cond, text)
#else
#define TVOS_HAL_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif
#if UINTPTR_MAX == 0xFFFFFFFFU
TVOS_HAL_STATIC_ASSERT(sizeof(hw_module_t) == 128, "module record is 128 bytes");
TVOS_HAL_STATIC_ASSERT(sizeof(hw_device_t) == 64, "device header is 64 bytes");
#endif
TVOS_HAL_STATIC_ASSERT(offsetof(hw_module_t, id) == 8, "id follows the two versions");
TVOS_HAL_STATIC_ASSERT(offsetof(hw_device_t, module) == 8, "module follows tag and version");
