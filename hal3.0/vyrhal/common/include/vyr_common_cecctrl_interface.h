#ifndef VYRCOMMONCECCTRLINTERFACE_H
#define VYRCOMMONCECCTRLINTERFACE_H
// CEC controller: the abstract interface the factory hands out.
#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

typedef enum : int {
    E_ARC_TX_STATE_IDLE_1 = 0,
    E_ARC_TX_STATE_IDLE_2 = 1,
    E_ARC_TX_STATE_DISC1 = 2,
    E_ARC_TX_STATE_DISC2 = 3,
    E_ARC_TX_STATE_EARC = 4,
    E_ARC_TX_STATE_H14B_ARC = 5,
    E_ARC_TX_STATE_BUTT = 6,
} E_ARC_TX_STATE_TYPE_E;

// A CEC event for the middleware: the frame and the registrant's data.
typedef S32 (*VYR_MW_CEC_CALLBACK)(VYR_MW_CEC_MsgInfo_t* pstCecMsg, void* pPrivateData);

typedef struct {
    VYR_MW_CEC_CALLBACK pfnEventCallback;
    void* pPrivateData;
} VYR_MW_CEC_CALLBACK_FUNC_S;

class VyrCommonCecCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 initCEC() = 0;
    virtual S32 deinitCEC() = 0;
    virtual S32 setCECEnable(VYR_BOOL bEnable) = 0;
    virtual S32 getCECEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setDeviceAutoPowerOff(VYR_BOOL onOff) = 0;
    virtual S32 getDeviceAutoPowerOff(VYR_BOOL* onOff) = 0;
    virtual S32 setTVAutoPowerOn(VYR_BOOL onOff) = 0;
    virtual S32 getTVAutoPowerOn(VYR_BOOL* onOff) = 0;
    virtual S32 getDevicePowerStatus(VYR_BOOL* power) = 0;
    virtual S32 getSystemInfo(CHAR* info) = 0;
    virtual S32 getLinkedDeviceList(CHAR** pszName, U32* count) = 0;
    virtual S32 setAmpEnable(VYR_BOOL bEnable) = 0;
    virtual S32 getAmpEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setLogicalAddr(VYR_MW_CEC_DeviceLA_e enAddr) = 0;
    virtual S32 pollingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr,
                                VYR_MW_CEC_ErrorCode_e* penResErrCode) = 0;
    virtual S32 sendTxMsg(MW_CEC_MsgInfo_s stCecMsg, VYR_MW_CEC_ErrorCode_e* penResErrCode) = 0;
    virtual S32 getTxMsg(MW_CEC_MsgInfo_s* pstCecMsg) = 0;
    virtual S32 setTxMsgLen(U8 u8MsgLen) = 0;
    virtual S32 getRxMsgLen(U8* pu8MsgLen) = 0;
    virtual S32 checkCecFrame(VYR_MW_CEC_MsgTransType_e enMsgType, U8 u8Len) = 0;
    virtual S32 getRxFifoIdx(U8* pu8Fifoidx) = 0;
    virtual S32 setRxFifoIdx(U8 u8Fifoidx) = 0;
    virtual S32 getRxFifoCnt(U8* pu8FifoCnt) = 0;
    virtual S32 getRxData(U8 u8Fifoidx, U8 u8Idx, U8* psResData) = 0;
    virtual S32 setARCEnable(VYR_BOOL bEnable) = 0;
    virtual S32 set_eARCEnable(VYR_BOOL bEnable) = 0;
    virtual S32 get_eARCState(E_ARC_TX_STATE_TYPE_E* peARCState) = 0;
    virtual VYR_BOOL setShortAudioDescript(U8* pu8Parameter, U8 u8SadLen) = 0;
    virtual S32 registerCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S* pstCallback) = 0;
    virtual S32 unRegisterCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S* pstCallback) = 0;
    virtual ~VyrCommonCecCtrlInterface();
};

#endif  // VYRCOMMONCECCTRLINTERFACE_H
