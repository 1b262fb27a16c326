#include "VyrCommonCecCtrlBase.h"

#include "vyrhal_report.h"

VyrCommonCecCtrlInterface::~VyrCommonCecCtrlInterface() = default;

VyrCommonCecCtrlBase::VyrCommonCecCtrlBase() = default;
VyrCommonCecCtrlBase::~VyrCommonCecCtrlBase() = default;

S32 VyrCommonCecCtrlBase::initCEC() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::deinitCEC() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setCECEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getCECEnable(VYR_BOOL* onOff) {
    VYRHAL_CHECK_PTR(onOff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setDeviceAutoPowerOff(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getDeviceAutoPowerOff(VYR_BOOL* onOff) {
    VYRHAL_CHECK_PTR(onOff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setTVAutoPowerOn(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getTVAutoPowerOn(VYR_BOOL* onOff) {
    VYRHAL_CHECK_PTR(onOff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getDevicePowerStatus(VYR_BOOL* power) {
    VYRHAL_CHECK_PTR(power);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getSystemInfo(CHAR* info) {
    VYRHAL_CHECK_PTR(info);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getLinkedDeviceList(CHAR** pszName, U32* count) {
    VYRHAL_CHECK_PTR(pszName);
    VYRHAL_CHECK_PTR(count);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setAmpEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getAmpEnable(VYR_BOOL* onOff) {
    VYRHAL_CHECK_PTR(onOff);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setLogicalAddr(VYR_MW_CEC_DeviceLA_e) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::pollingTxDevice(VYR_MW_CEC_DeviceLA_e, VYR_MW_CEC_DeviceLA_e,
                                          VYR_MW_CEC_ErrorCode_e* penResErrCode) {
    VYRHAL_CHECK_PTR(penResErrCode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::sendTxMsg(MW_CEC_MsgInfo_s, VYR_MW_CEC_ErrorCode_e* penResErrCode) {
    VYRHAL_CHECK_PTR(penResErrCode);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getTxMsg(MW_CEC_MsgInfo_s* pstCecMsg) {
    VYRHAL_CHECK_PTR(pstCecMsg);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setTxMsgLen(U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getRxMsgLen(U8* pu8MsgLen) {
    VYRHAL_CHECK_PTR(pu8MsgLen);
    return -2;
}

S32 VyrCommonCecCtrlBase::checkCecFrame(VYR_MW_CEC_MsgTransType_e, U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getRxFifoIdx(U8* pu8Fifoidx) {
    VYRHAL_CHECK_PTR(pu8Fifoidx);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setRxFifoIdx(U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getRxFifoCnt(U8* pu8FifoCnt) {
    VYRHAL_CHECK_PTR(pu8FifoCnt);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::getRxData(U8, U8, U8* psResData) {
    VYRHAL_CHECK_PTR(psResData);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::setARCEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::set_eARCEnable(VYR_BOOL bEnable) {
    ::vyrhal::printLine("[I:ATVMW@%s]function: %s ,line %d,bEnable=%d\n\n", kDefaultTag, __func__, __LINE__,
                        bEnable);
    return -2;
}

S32 VyrCommonCecCtrlBase::get_eARCState(E_ARC_TX_STATE_TYPE_E* peARCState) {
    VYRHAL_CHECK_PTR(peARCState);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

VYR_BOOL VyrCommonCecCtrlBase::setShortAudioDescript(U8*, U8) {
    ::vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    return VYR_FALSE;
}

S32 VyrCommonCecCtrlBase::registerCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonCecCtrlBase::unRegisterCECCallbackFunc(VYR_MW_CEC_CALLBACK_FUNC_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
