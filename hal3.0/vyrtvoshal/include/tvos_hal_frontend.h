#pragma once
// The frontend device: the common header, then 48 operation slots in the
// order the outside host binds to. Every slot takes the device first.
#include "tvos_hal_frontend_type.h"

#define FRONTEND_HARDWARE_MODULE_ID "frontend"
#define FRONTEND_HARDWARE_FRONTEND0 "frontend0"

#ifdef __cplusplus
extern "C" {
#endif

// Lock-status callback: handle, recorded status, new status, user data.
typedef void (*FRONTEND_LOCKSTATUS_CALLBACK_PFN)(U32 u32Handle, FRONTEND_FE_STATUS_E enOldStatus,
                                                 FRONTEND_FE_STATUS_E enNewStatus, U32 u32UserData);
// ISDB-T TMCC callback: handle, the new TMCC information, user data.
typedef void (*FRONTEND_ISDBT_TMCC_CALLBACK_PFN)(U32 u32Handle, FRONTEND_ISDBT_TMCC_INFO_S* pstTmcc,
                                                 U32 u32UserData);

struct _FRONTEND_DEVICE_S;

typedef struct _FRONTEND_DEVICE_S {
    struct hw_device_t stCommon;
    S32 (*frontend_init)(struct _FRONTEND_DEVICE_S* pstDev, const FRONTEND_INIT_PARAMS_S* pstInitParams);
    S32(*frontend_open)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE* phFrontend, const FRONTEND_OPEN_PARAMS_S* pstOpenParams);
    S32 (*frontend_close)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32 (*frontend_open_input_channel)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE* phFrontend);
    S32 (*frontend_close_input_channel)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32 (*frontend_get_handle)(struct _FRONTEND_DEVICE_S* pstDev, U32 u32FrontendIndex, HANDLE* phFrontend);
    S32 (*frontend_term)(struct _FRONTEND_DEVICE_S* pstDev, const FRONTEND_TERM_PARAMS_S* pstTermParams);
    S32(*frontend_get_scan_info)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_SCAN_INFO_S* pstScanInfo);
    S32(*frontend_sat_config_lnb)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, const FRONTEND_SAT_CONFIG_S* pstSatConfig);
    S32(*frontend_sat_init_lnb)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, const FRONTEND_SAT_LNB_CONFIG_S* pstLnbConfig);
    S32(*frontend_sat_config_antenna)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ANTENNA_CMD_TYPE_E enCmd, void* pParam);
    S32(*frontend_get_lnb_pwr_status)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_LNB_PWR_STATUS_E* penStatus);
    S32(*frontend_start_scan)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, const FRONTEND_SCAN_INFO_S* pstScanParams,
     U8 bSynch, U32 u32TimeOut);
    S32 (*frontend_abort)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32(*frontend_register_callback)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, const FRONTEND_REG_CALLBACK_PARAMS_S* pstRegParams);
    S32(*frontend_config_callback)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, void* pCallback,
     FRONTEND_CFG_CALLBACK_E enCallbackCfg);
    S32 (*frontend_lock)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32 (*frontend_get_bert)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, float* pfBer);
    S32 (*frontend_get_signal_quality)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32* pu32Quality);
    S32(*frontend_get_signal_strength)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32* pu32Strength);
    S32(*frontend_get_atvsignalinfo)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_SIGNALINFO_S* pstSignalInfo);
    S32(*frontend_get_connect_status)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_FE_STATUS_E* penStatus);
    S32(*frontend_get_tuner_status)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_TUNER_STATUS_E* penStatus);
    S32 (*frontend_get_info)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_INFO_S* pstInfo);
    S32 (*frontend_get_capability)(struct _FRONTEND_DEVICE_S* pstDev, FRONTEND_CAPABILITY_S* pstCapability);
    S32 (*frontend_get_channel_num)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8* pu8ChannelNum);
    S32(*frontend_get_channel_info)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8 u8ChannelIndex,
     FRONTEND_G2_CHANNEL_INFO_S* pstChannelInfo, U32 u32Timeout);
    S32(*frontend_config_channel)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U8 u8ChannelIndex,
     const FRONTEND_G2_REQ_PARAMS_S* pstReq, FRONTEND_G2_RPN_PARAMS_S* pstRpn, U32 u32Timeout);
    S32(*frontend_config_tsout)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_TSOUT_CMD_TYPE_E enCmd, void* pParam);
    S32(*frontend_atv_get_lock_status)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_LOCK_STATUS_E* penLockStatus);
    S32 (*frontend_atv_fineTune)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, S32 s32Offset);
    S32 (*frontend_standby)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32 (*frontend_wakeup)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend);
    S32(*frontend_switch_work_mode)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_FE_TYPE_E enFeType,
     FRONTEND_SAT_SWITCH_CTRL_E enSwitch);
    S32(*frontend_atv_get_band)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32Freq, FRONTEND_ATV_BAND* penAtvBand);
    S32(*frontend_atv_set_step)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_TUNER_STEP enStep);
    S32(*frontend_atv_get_color_system)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_CLRSYS* penColorSys);
    S32(*frontend_atv_set_color_system)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_CLRSYS enColorSys);
    S32(*frontend_atv_get_sound_system)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_AUDSYS* penAudioSys);
    S32(*frontend_atv_set_sound_system)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_AUDSYS enAudioSys);
    S32(*frontend_atv_get_sif_out_mode_list)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_SIF_OUTMODE* pSifOutMode, int* length);
    S32(*frontend_atv_set_sif_out_mode)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_SIF_OUTMODE enSifOutMode);
    S32(*frontend_atv_get_sif_out_mode)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_ATV_SIF_OUTMODE* pSifOutMode);
    S32 (*frontend_atv_set_topAdjustment)(struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32Top);
    S32(*frontend_atv_get_lock_times)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, S32* ps32LockTimeMs);
    S32(*frontend_get_dvbc_tune_info)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, FRONTEND_CABLE_TUNE_INFO_S* pstDvbcTuneInfo);
    S32(*frontend_set_dvbc_auto_symbol_limit)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend, U32 u32SymLowerLimit, U32 u32SymUpperLimit);
    S32(*frontend_blind_scan_init)
    (struct _FRONTEND_DEVICE_S* pstDev, HANDLE hFrontend,
     const FRONTEND_BLINDSCAN_INIT_PARAMS_S* pstInitParams);
} FRONTEND_DEVICE_S;

typedef struct _FRONTEND_MODULE_S {
    struct hw_module_t stCommon;
} FRONTEND_MODULE_S;

#ifdef __cplusplus
}
#endif

#if UINTPTR_MAX == 0xFFFFFFFFU
TVOS_HAL_STATIC_ASSERT(sizeof(FRONTEND_DEVICE_S) == 256, "frontend device is 256 bytes");
#endif
TVOS_HAL_STATIC_ASSERT(sizeof(FRONTEND_DEVICE_S) == sizeof(struct hw_device_t) + 48 * sizeof(void (*)(void)),
                       "48 slots follow the header");
