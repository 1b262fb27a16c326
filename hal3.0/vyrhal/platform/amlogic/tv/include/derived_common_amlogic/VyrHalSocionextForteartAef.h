#ifndef VYRHALSOCIONEXTFORTEARTAEF_H
#define VYRHALSOCIONEXTFORTEARTAEF_H
// Socionext Forteart: not fitted on this SoC; every setting is logged and accepted.
#include "VyrCommonSocionextForteartAefBase.h"
#include "vyr_mw_mutex.h"

class VyrHalSocionextForteartAef : public VyrCommonSocionextForteartAefBase {
public:
    static VyrHalSocionextForteartAef* instance();

    S32 init() override;
    S32 deInit() override;
    S32 setAefEnable(VYR_BOOL onoff) override;
    S32 setSurroundEnable(VYR_BOOL onoff) override;
    S32 setSurroundBassEnable(VYR_BOOL onoff) override;
    S32 setSurroundBassLevel(U32 level) override;
    S32 setSurroundTrebleEnable(VYR_BOOL onoff) override;
    S32 setSurroundTrebleLevel(U32 level) override;
    S32 setSurroundClarityDlgEnable(VYR_BOOL onoff) override;
    S32 setSurroundClarityDlgLevel(U32 level) override;
    S32 setSurroundLoudnessEnable(VYR_BOOL onoff) override;
    S32 setSurroundLoudnessLevel(U32 level) override;
    S32 setAudioWallMode(VYR_BOOL onoff) override;
    S32 setAVCEnable(VYR_BOOL onoff) override;
    ~VyrHalSocionextForteartAef() override;

private:
    VyrHalSocionextForteartAef();

    void* mSocionextForteartAefOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalSocionextForteartAef* mSocionextForteartAef;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALSOCIONEXTFORTEARTAEF_H
