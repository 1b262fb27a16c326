#ifndef VYRCOMMONCECCTRLBASE_H
#define VYRCOMMONCECCTRLBASE_H
// CEC controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h), but
// getRxMsgLen, which answers without a line, and setShortAudioDescript,
// which answers VYR_FALSE.
#include "vyr_common_cecctrl_interface.h"

class VyrCommonCecCtrlBase : public VyrCommonCecCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_CEC";

    VyrCommonCecCtrlBase();
    S32 initCEC() override;
    S32 deinitCEC() override;
    S32 setCECEnable(VYR_BOOL bEnable) override;
    S32 getCECEnable(VYR_BOOL* onOff) override;
    S32 setDeviceAutoPowerOff(VYR_BOOL onOff) override;
    S32 getDeviceAutoPowerOff(VYR_BOOL* onOff) override;
    S32 setTVAutoPowerOn(VYR_BOOL onOff) override;
    S32 getTVAutoPowerOn(VYR_BOOL* onOff) override;
    S32 getDevicePowerStatus(VYR_BOOL* power) override;
    S32 getSystemInfo(CHAR* info) override;
    S32 getLinkedDeviceList(CHAR** pszName, U32* count) override;
    S32 setAmpEnable(VYR_BOOL bEnable) override;
    S32 getAmpEnable(VYR_BOOL* onOff) override;
    S32 setLogicalAddr(VYR_MW_CEC_DeviceLA_e enAddr) override;
    S32 pollingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr,
                        VYR_MW_CEC_ErrorCode_e* penResErrCode) override;
    S32 sendTxMsg(MW_CEC_MsgInfo_s stCecMsg, VYR_MW_CEC_ErrorCode_e* penResErrCode) override;
    S32 getTxMsg(MW_CEC_MsgInfo_s* pstCecMsg) override;
    S32 setTxMsgLen(U8 u8MsgLen) override;
    S32 getRxMsgLen(U8* pu8MsgLen) override;
    S32 checkCecFrame(VYR_MW_CEC_MsgTransType_e enMsgType, U8 u8Len) override;
    S32 getRxFifoIdx(U8* pu8Fifoidx) override;
    S32 setRxFifoIdx(U8 u8Fifoidx) override;
    S32 getRxFifoCnt(U8* pu8FifoCnt) override;
    S32 getRxData(U8 u8Fifoidx, U8 u8Idx, U8* psResData) override;
    S32 setARCEnable(VYR_BOOL bEnable) override;
    S32 set_eARCEnable(VYR_BOOL bEnable) override;
    S32 get_eARCState(E_ARC_TX_STATE_TYPE_E* peARCState) override;
    VYR_BOOL setShortAudioDescript(U8* pu8Parameter, U8 u8SadLen) override;
    S32 registerCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S* pstCallback) override;
    S32 unRegisterCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S* pstCallback) override;
    ~VyrCommonCecCtrlBase() override;
};

#endif  // VYRCOMMONCECCTRLBASE_H
