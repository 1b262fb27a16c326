// The module record the outside HAL loader finds as `HMI`, and the frontend
// device it opens: the header and the 48 slots.
#include <cstdlib>
#include <cstring>

#include "aml_frontend.h"
#include "frontend_log.h"

static int frontend_device_close(struct hw_device_t* device);

static int frontend_device_open(const struct hw_module_t* module, const char* name,
                                struct hw_device_t** device) {
    if (module == nullptr) {
        FE_DBG("[%s][%d] module is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    if (device == nullptr) {
        FE_DBG("[%s][%d] device is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    if (name == nullptr || std::strcmp(name, FRONTEND_HARDWARE_FRONTEND0) != 0) {
        FE_DBG("[%s:%d]", __FUNCTION__, __LINE__);
        FE_DBG("%s", FRONTEND_HARDWARE_FRONTEND0);
        return FAILURE;
    }
    auto* dev = static_cast<FRONTEND_DEVICE_S*>(std::malloc(sizeof(FRONTEND_DEVICE_S)));
    if (dev == nullptr) {
        FE_DBG("[%s:%d]", __FUNCTION__, __LINE__);
        FE_DBG("Frontend Stub: failed to alloc space");
        return FAILURE;
    }
    std::memset(dev, 0, sizeof(FRONTEND_DEVICE_S));
    dev->stCommon.tag = HAL_HARDWARE_DEVICE_TAG;
    dev->stCommon.version = 0;
    dev->stCommon.module = const_cast<struct hw_module_t*>(module);
    dev->stCommon.close = frontend_device_close;
    dev->frontend_init = aml_frontend_init;
    dev->frontend_open = aml_frontend_open;
    dev->frontend_close = aml_frontend_close;
    dev->frontend_open_input_channel = aml_frontend_open_input_channel;
    dev->frontend_close_input_channel = aml_frontend_close_input_channel;
    dev->frontend_get_handle = aml_frontend_get_handle;
    dev->frontend_term = aml_frontend_term;
    dev->frontend_get_scan_info = aml_frontend_get_scan_info;
    dev->frontend_sat_config_lnb = aml_frontend_sat_config_lnb;
    dev->frontend_sat_init_lnb = aml_frontend_sat_init_lnb;
    dev->frontend_sat_config_antenna = aml_frontend_sat_config_antenna;
    dev->frontend_get_lnb_pwr_status = aml_frontend_get_lnb_pwr_status;
    dev->frontend_start_scan = aml_frontend_start_scan;
    dev->frontend_abort = aml_frontend_abort;
    dev->frontend_register_callback = aml_frontend_register_callback;
    dev->frontend_config_callback = aml_frontend_config_callback;
    dev->frontend_lock = aml_frontend_lock;
    dev->frontend_get_bert = aml_frontend_get_bert;
    dev->frontend_get_signal_quality = aml_frontend_get_signal_quality;
    dev->frontend_get_signal_strength = aml_frontend_get_signal_strength;
    dev->frontend_get_atvsignalinfo = aml_frontend_get_atvsignalinfo;
    dev->frontend_get_connect_status = aml_frontend_get_connect_status;
    dev->frontend_get_tuner_status = aml_frontend_get_tuner_status;
    dev->frontend_get_info = aml_frontend_get_info;
    dev->frontend_get_capability = aml_frontend_get_capability;
    dev->frontend_get_channel_num = aml_frontend_get_channel_num;
    dev->frontend_get_channel_info = aml_frontend_get_channel_info;
    dev->frontend_config_channel = aml_frontend_config_channel;
    dev->frontend_config_tsout = aml_frontend_config_tsout;
    dev->frontend_atv_get_lock_status = aml_frontend_atv_get_lock_status;
    dev->frontend_atv_fineTune = aml_frontend_atv_fineTune;
    dev->frontend_standby = aml_frontend_standby;
    dev->frontend_wakeup = aml_frontend_wakeup;
    dev->frontend_switch_work_mode = aml_frontend_switch_work_mode;
    dev->frontend_atv_get_band = aml_frontend_atv_get_band;
    dev->frontend_atv_set_step = aml_frontend_atv_set_step;
    dev->frontend_atv_get_color_system = aml_frontend_atv_get_color_system;
    dev->frontend_atv_set_color_system = aml_frontend_atv_set_color_system;
    dev->frontend_atv_get_sound_system = aml_frontend_atv_get_sound_system;
    dev->frontend_atv_set_sound_system = aml_frontend_atv_set_sound_system;
    dev->frontend_atv_get_sif_out_mode_list = aml_frontend_atv_get_sif_out_mode_list;
    dev->frontend_atv_set_sif_out_mode = aml_frontend_atv_set_sif_out_mode;
    dev->frontend_atv_get_sif_out_mode = aml_frontend_atv_get_sif_out_mode;
    dev->frontend_atv_set_topAdjustment = aml_frontend_atv_set_topAdjustment;
    dev->frontend_atv_get_lock_times = aml_frontend_atv_get_lock_times;
    dev->frontend_get_dvbc_tune_info = aml_frontend_get_dvbc_tune_info;
    dev->frontend_set_dvbc_auto_symbol_limit = aml_frontend_set_dvbc_auto_symbol_limit;
    dev->frontend_blind_scan_init = aml_frontend_blind_scan_init;
    *device = &dev->stCommon;
    return SUCCESS;
}

static int frontend_device_close(struct hw_device_t* device) {
    if (device == nullptr) {
        FE_DBG("[%s][%d] device is NULL", __FUNCTION__, __LINE__);
        return ERROR_NULL_PTR;
    }
    std::free(device);
    return SUCCESS;
}

static struct hw_module_methods_t frontend_module_methods = {frontend_device_open};

extern "C" {
FRONTEND_MODULE_S HMI = {{
    HAL_HARDWARE_MODULE_TAG,
    1,  // module_api_version
    0,  // hal_api_version
    FRONTEND_HARDWARE_MODULE_ID,
    "frontend0",
    "Tesmo",
    &frontend_module_methods,
    nullptr,
    {0},
}};
}
