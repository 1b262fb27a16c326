// The module record the outside HAL loader finds as `HMI`, and the vbi
// device it opens: the header and the 13 slots.
#include <cstdlib>

#include "aml_vbi.h"
#include "vyrsoc/vbi.h"

extern "C" {

VBI_DEVICE_S* g_pstVbiDevice = nullptr;
vbi_state_e vbi_state_t = VBI_STATE_FREE;

static int vbi_device_close(struct hw_device_t* device) {
    if (device != nullptr) {
        std::free(device);
        g_pstVbiDevice = nullptr;
    }
    return SUCCESS;
}

int vbi_device_open(const struct hw_module_t* module, const char* name, struct hw_device_t** device) {
    if (name == nullptr || module == nullptr || device == nullptr) {
        return ERROR_INVALID_PARAM;
    }
    auto* dev = static_cast<VBI_DEVICE_S*>(std::malloc(sizeof(VBI_DEVICE_S)));
    if (dev == nullptr) {
        return ERROR_NO_MEMORY;
    }
    dev->stCommon.tag = HAL_HARDWARE_DEVICE_TAG;
    dev->stCommon.version = 0;
    dev->stCommon.module = const_cast<struct hw_module_t*>(module);
    dev->stCommon.close = vbi_device_close;
    dev->vbi_init = vbi_init;
    dev->vbi_term = vbi_term;
    dev->vbi_connect = vbi_connect;
    dev->vbi_disconnect = vbi_disconnect;
    dev->vbi_reset = vbi_reset;
    dev->vbi_get_signal_info = vbi_get_signal_info;
    dev->vbi_acquire_ttx_buf = vbi_acquire_ttx_buf;
    dev->vbi_set_data_inv_en = vbi_set_data_inv_en;
    dev->vbi_get_data_inv_en = vbi_get_data_inv_en;
    dev->vbi_set_qtc_en = vbi_set_qtc_en;
    dev->vbi_get_qtc_en = vbi_get_qtc_en;
    dev->vbi_register_callback = vbi_register_callback;
    dev->vbi_unregister_callback = vbi_unregister_callback;
    *device = &dev->stCommon;
    g_pstVbiDevice = dev;
    return SUCCESS;
}

static struct hw_module_methods_t vbi_module_methods = {vbi_device_open};

VBI_MODULE_S HMI = {{
    HAL_HARDWARE_MODULE_TAG,
    1,  // module_api_version
    0,  // hal_api_version
    VBI_HARDWARE_MODULE_ID,
    VBI_HARDWARE_VBI0,
    "Orvell",
    &vbi_module_methods,
    nullptr,
    {0},
}};
}
