#ifndef VYRHALCECCTRL_H
#define VYRHALCECCTRL_H
// CEC controller of the SoC: starts and stops the CEC device layer, queues
// the frames its receive thread reads (while CEC is enabled), sends frames
// and polling messages, switches ARC with the audio controller and passes on
// an audio system's short audio descriptors. The operations it does not
// override keep the default answer.
#include "VyrCommonCecCtrlBase.h"
#include "vyr_mw_mutex.h"

class VyrHalCecCtrl : public VyrCommonCecCtrlBase {
public:
    static VyrHalCecCtrl* instance();

    S32 initCEC() override;
    S32 deinitCEC() override;
    S32 setCECEnable(VYR_BOOL bEnable) override;
    S32 getCECEnable(VYR_BOOL* onOff) override;
    S32 pollingTxDevice(VYR_MW_CEC_DeviceLA_e enSrcAddr, VYR_MW_CEC_DeviceLA_e enDstAddr,
                        VYR_MW_CEC_ErrorCode_e* penResErrCode) override;
    S32 sendTxMsg(MW_CEC_MsgInfo_s stCecMsg, VYR_MW_CEC_ErrorCode_e* penResErrCode) override;
    // Takes the oldest received frame; -1 when none is queued.
    S32 getTxMsg(MW_CEC_MsgInfo_s* pstCecMsg) override;
    S32 getRxMsgLen(U8* pu8MsgLen) override;
    S32 setARCEnable(VYR_BOOL bEnable) override;
    // VYR_TRUE when an Enhanced AC-3 descriptor announces Atmos.
    VYR_BOOL setShortAudioDescript(U8* pu8Parameter, U8 u8SadLen) override;
    ~VyrHalCecCtrl() override;

private:
    VyrHalCecCtrl();

    static VyrHalCecCtrl* mObject;
    static VyrMutex mLockObject;
};

#endif  // VYRHALCECCTRL_H
