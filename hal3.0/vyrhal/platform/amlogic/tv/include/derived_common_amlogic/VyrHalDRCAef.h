#ifndef VYRHALDRCAEF_H
#define VYRHALDRCAEF_H
// Dynamic range control of the SoC, through its audio object. The audio
// controller's init calls init() first; the setters refuse to run before it.
#include "VyrCommonDRCAefBase.h"
#include "vyr_mw_mutex.h"

class CTvAudio;

class VyrHalDRCAef : public VyrCommonDRCAefBase {
public:
    static VyrHalDRCAef* instance();

    S32 init() override;
    S32 deInit() override;
    S32 setDRCEnable(VYR_MW_SND_OUTPORT_E enPort, VYR_BOOL onoff) override;
    // The threshold comes in tenths of a dB.
    S32 setDRCAttr(VYR_MW_SND_OUTPORT_E enPort, VYR_MW_SND_DRC_ATTR_S stDrcAttr) override;
    ~VyrHalDRCAef() override;

    S32 getDRCEnable(VYR_MW_SND_OUTPORT_E enPort, VYR_BOOL* onoff);
    S32 getDRCAttr(VYR_MW_SND_OUTPORT_E enPort, VYR_MW_SND_DRC_ATTR_S* pstDRCAttr);

private:
    VyrHalDRCAef();

    void* mDRCOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalDRCAef* mDRCAef;
    static VyrMutex mLockInstance;
    static CTvAudio* mCTvAudio;
};

#endif  // VYRHALDRCAEF_H
