#ifndef VYRHALPEQAEF_H
#define VYRHALPEQAEF_H
// Parametric EQ of the SoC, through its audio object. The audio controller's
// init calls init() first; the setters refuse to run before it.
#include "VyrCommonPEQAefBase.h"
#include "vyr_mw_mutex.h"

class CTvAudio;

class VyrHalPEQAef : public VyrCommonPEQAefBase {
public:
    static VyrHalPEQAef* instance();

    S32 init() override;
    S32 deInit() override;
    S32 setPEQEnable(VYR_BOOL onoff) override;
    // Programs all ten bands whatever u32BandNum says; Q comes in thousandths.
    S32 setPEQAttr(VYR_MW_SND_PEQ_ATTR_S PEQAttr) override;
    ~VyrHalPEQAef() override;

    S32 getPEQEnable(VYR_BOOL* onoff);
    S32 getPEQAttr(VYR_MW_SND_PEQ_ATTR_S* PEQAttr);

private:
    VyrHalPEQAef();

    void* mPEQAefOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalPEQAef* mPEQAef;
    static VyrMutex mLockInstance;
    static CTvAudio* mCTvAudio;
};

#endif  // VYRHALPEQAEF_H
