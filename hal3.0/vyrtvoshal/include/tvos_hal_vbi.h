#pragma once
// The vbi device: the common header, then 13 operation slots in the order
// the outside host binds to. Every slot takes the device first. Only closed
// captions are served.
#include "tvos_hal_common.h"

#define VBI_HARDWARE_MODULE_ID "vbi"
#define VBI_HARDWARE_VBI0 "vbi0"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
    VBI_TYPE_CC_VCHIP = 1,
    VBI_TYPE_TTX = 2,
    VBI_TYPE_WSS = 4,
    VBI_TYPE_VPS = 8,
    VBI_TYPE_BUTT = 9,
} VBI_SIG_TYPE_E;

typedef enum {
    VBI_SRC_TYPE_HDDEC = 0,
    VBI_SRC_TYPE_TVD = 1,
    VBI_SRC_TYPE_BUTT = 2,
} VBI_SRC_TYPE_E;

typedef struct {
    U32 u32Type;  // the signal type connected
    VBI_SRC_TYPE_E enSrcType;
} VBI_SRC_ATTR_S;

// The block a callback receives: `uLength` bytes of three-byte caption
// entries (odd/even flag, first byte, second byte).
typedef struct {
    U32 uLength;
    U8* pData;
} VBI_ParamsData_S;

typedef void (*VBI_Callback_PFN)(HANDLE hVbi, VBI_SIG_TYPE_E enType, void* pData);

typedef struct {
    U8 bOddEvenFlag;
    U16 u16VbiData;
} VBI_CC_DATA_S;

typedef struct {
    U8 bOddEvenFlag;
    U32 u32VbiData[4];
} VBI_WSS_DATA_S;

typedef struct {
    U8 bOddEvenFlag;
    U32 u32VbiData[4];
} VBI_VPS_DATA_S;

typedef struct {
    VBI_SIG_TYPE_E enVbiType;
    union {
        VBI_CC_DATA_S stCCData;
        VBI_WSS_DATA_S stWSSData;
        VBI_VPS_DATA_S stVPSData;
    } unSignalInfo;
} VBI_SIGNALINFO_S;

typedef struct {
    U32 u32Dummy;
} VBI_INIT_PARAMS_S;

typedef struct {
    U32 u32Dummy;
} VBI_TERM_PARAMS_S;

struct _VBI_DEVICE_S;

typedef struct _VBI_DEVICE_S {
    struct hw_device_t stCommon;
    S32 (*vbi_init)(struct _VBI_DEVICE_S* pstDev, const VBI_INIT_PARAMS_S* pstInitParams);
    S32 (*vbi_term)(struct _VBI_DEVICE_S* pstDev, const VBI_TERM_PARAMS_S* pstTermParams);
    S32 (*vbi_connect)(struct _VBI_DEVICE_S* pstDev, HANDLE* phVbi, const VBI_SRC_ATTR_S* pstSrcAttr);
    S32 (*vbi_disconnect)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi);
    S32 (*vbi_reset)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi);
    S32(*vbi_get_signal_info)
    (struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, U32 u32AcquireNum, U32* pu32AcquiredNum,
     VBI_SIGNALINFO_S** ppstVbiInfo);
    S32(*vbi_acquire_ttx_buf)
    (struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, U32 u32AcquireNum, U32* pu32AcquiredNum, U8* pu8Data);
    S32(*vbi_set_data_inv_en)
    (struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, VBI_SIG_TYPE_E enType, U8 bDataInvEn, U8 bByteInvEn);
    S32(*vbi_get_data_inv_en)
    (struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, VBI_SIG_TYPE_E enType, U8* pbDataInvEn, U8* pbByteInvEn);
    S32 (*vbi_set_qtc_en)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, U8 bQtcEn);
    S32 (*vbi_get_qtc_en)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, U8* pbQtcEn);
    S32 (*vbi_register_callback)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, VBI_Callback_PFN pfnCallback);
    S32 (*vbi_unregister_callback)(struct _VBI_DEVICE_S* pstDev, HANDLE hVbi, VBI_Callback_PFN pfnCallback);
} VBI_DEVICE_S;

typedef struct _VBI_MODULE_S {
    struct hw_module_t stCommon;
} VBI_MODULE_S;

#ifdef __cplusplus
}
#endif

#if UINTPTR_MAX == 0xFFFFFFFFU
TVOS_HAL_STATIC_ASSERT(sizeof(VBI_DEVICE_S) == 116, "vbi device is 116 bytes");
#endif
