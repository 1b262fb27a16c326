#ifndef VYRHALSRSAEF_H
#define VYRHALSRSAEF_H
// SRS on this SoC: the vendor surround at level 70, the vendor volume
// leveller and balance; the other SRS settings are accepted.
#include "VyrCommonSRSAefBase.h"
#include "vyr_mw_mutex.h"

class VyrHalSRSAef : public VyrCommonSRSAefBase {
public:
    static VyrHalSRSAef* instance();

    S32 init(VYR_MW_AUDIO_PARAM_S audioParam) override;
    S32 deInit() override;
    S32 setSrsAefOption(VYR_AEF_OPTION_SRS_E srsOption) override;
    S32 setSRSEnable(VYR_BOOL onoff) override;
    S32 setTruBassEnable(VYR_BOOL onoff) override;
    S32 setTruDlgEnable(VYR_BOOL onoff) override;
    S32 setAVCThreshold(FLOAT level) override;
    S32 setAVCEnable(VYR_BOOL onoff) override;
    S32 setGEQ(U32 band, FLOAT gain) override;
    S32 setAvCAttackTime(S32 utime) override;
    S32 setAvCReleaseTime(S32 utime) override;
    ~VyrHalSRSAef() override;

    S32 setBalanceEnable(VYR_BOOL onoff);
    S32 setBalanceLevel(S32 balance);
    S32 setGEQEnable(VYR_BOOL onoff);
    S32 setSRSAbsoluteEnable(VYR_BOOL onoff);
    S32 setToneEnable(VYR_BOOL onoff);
    S32 setDefEnable(VYR_BOOL onoff);
    S32 setHPFEnable(VYR_BOOL onoff);
    S32 setHDLmtEnable(VYR_BOOL onoff);
    S32 setAEQEnable(VYR_BOOL onoff);
    S32 setBasslevel(S32 level);
    S32 setTreblelevel(S32 level);
    S32 setSRSLevel(FLOAT level);
    S32 setSRSTrueSurroundLevel(FLOAT level);
    S32 setTruBasslevel(FLOAT level);
    S32 setDeflevel(FLOAT level);
    S32 setTruDlgClarityGain(FLOAT level);

private:
    VyrHalSRSAef();

    void* mSRSOpenParams = nullptr;
    VYR_MW_SND_DEV_E mSound = VYR_MW_SND_DEV_0;
    HANDLE mAEFHandle = static_cast<HANDLE>(-1);

    static VyrHalSRSAef* mSRSAef;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALSRSAEF_H
