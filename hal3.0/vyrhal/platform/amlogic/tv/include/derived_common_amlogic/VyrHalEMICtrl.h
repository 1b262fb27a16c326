#ifndef VYRHALEMICTRL_H
#define VYRHALEMICTRL_H
// EMI controller of the SoC: only the DDR spread ratio reaches the hardware
// (the energy library has no separate enable); the other switches do nothing.
#include "VyrCommonEMICtrlBase.h"
#include "vyr_mw_mutex.h"

class VyrHalEMICtrl : public VyrCommonEMICtrlBase {
public:
    static VyrHalEMICtrl* instance();

    S32 setDdrSpreadEnable(VYR_BOOL onOff) override;
    S32 setDdrSpreadRatio(U32 ratio) override;
    S32 setDdrSpreadFreq(U32 freq) override;
    S32 setGMACEnable(VYR_BOOL onOff) override;
    S32 setGMACSpreadEnable(VYR_BOOL onOff) override;
    S32 setGMACSpreadRatio(U32 ratio) override;
    S32 setGMACSpreadFreq(U32 freq) override;
    S32 setCIEnable(VYR_BOOL enable) override;
    ~VyrHalEMICtrl() override;

private:
    VyrHalEMICtrl();

    static VyrHalEMICtrl* mEMICtrl;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALEMICTRL_H
