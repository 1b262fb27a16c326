#ifndef VYR_HAL_VBI_H
#define VYR_HAL_VBI_H
// Analogue teletext for the TV middleware: one capture thread reads sliced
// lines from the SoC's VBI device and hands each line's 42 data bytes, in
// transmission bit order, to the one registered callback.
#include "vyr_type.h"

typedef enum {
    VYR_VBI_TYPE_CC_VCHIP = 1,
    VYR_VBI_TYPE_TTX = 2,
    VYR_VBI_TYPE_WSS = 4,
    VYR_VBI_TYPE_VPS = 8,
    VYR_VBI_TYPE_BUTT = 9,
} VYR_VBI_SIG_TYPE_E;

typedef enum {
    VYR_VBI_SRC_TYPE_HDDEC = 0,
    VYR_VBI_SRC_TYPE_TVD = 1,
    VYR_VBI_SRC_TYPE_BUTT = 2,
} VYR_VBI_SRC_TYPE_E;

typedef struct {
    U32 u32Type;  // a VYR_VBI_SIG_TYPE_E value
    VYR_VBI_SRC_TYPE_E enSrcType;
} VYR_VBI_SRC_ATTR_S;

typedef struct {
    U32 uLength;
    U8* pData;
} VYR_VBI_ParamsData_s;

typedef void (*VYR_VBICallback_f)(VYR_VBI_SIG_TYPE_E type, void* data);

typedef struct {
    VYR_VBI_SIG_TYPE_E enVbiType;
    union {
        struct {
            U8 bOddEvenFlag;
            U16 u16VbiData;
        } stCCData;
        struct {
            U8 bOddEvenFlag;
            U32 u32VbiData[4];
        } stWSSData;
        struct {
            U8 bOddEvenFlag;
            U32 u32VbiData[4];
        } stVPSData;
    } unSignalInfo;
} VYR_VBI_SIGNALINFO_S;

#ifdef __cplusplus
extern "C" {
#endif
// Bit-reversal table: entry i is i with its eight bits reversed.
extern U8 invtab[256];

// Teletext (type 2) starts the capture thread once; other types do nothing.
// 0, or -1 for a null attribute or a thread that cannot start.
S32 VYR_VBI_Connect(VYR_VBI_SRC_ATTR_S* attr);
// Stops and joins the capture thread; 0.
S32 VYR_VBI_DisConnect();
S32 VYR_VBIRegisterCallback(VYR_VBICallback_f callback);
S32 VYR_VBIUnRegisterCallback(VYR_VBICallback_f callback);
S32 VYR_VBI_Init();
S32 VYR_VBI_DeInit();
S32 VYR_VBI_Reset();
S32 VYR_VBI_GetSignalInfo(U32 u32AcquireNum, U32* pu32AcquiredNum, VYR_VBI_SIGNALINFO_S** ppstVbiInfo);
S32 VYR_VBI_AcquireTtxBuf(U32 u32AcquireNum, U32* pu32AcquiredNum, U8* pu8Data);
S32 VYR_VBI_SetDataInvEn(VYR_VBI_SIG_TYPE_E type, bool bDataInvEn, bool bByteInvEn);
S32 VYR_VBI_GetDataInvEn(VYR_VBI_SIG_TYPE_E type, bool* bDataInvEn, bool* bByteInvEn);
S32 VYR_VBI_SetQtcEn(bool enable);
S32 VYR_VBI_GetQtcEn(bool* enable);
// One sliced line of `fd`: its 42 data bytes into pu8Data and 42, or 0 when
// nothing came within 15 ms or the record was short.
int PLAT_VBI_GetData(int fd, U8* pu8Data, U32 u32AcquireSize);
#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VYR_HAL_VBI_H
