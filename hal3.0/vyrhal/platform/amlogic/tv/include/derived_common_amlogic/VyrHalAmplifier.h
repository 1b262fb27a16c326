#ifndef VYRHALAMPLIFIER_H
#define VYRHALAMPLIFIER_H
// Amplifier controller of the SoC: the speaker amplifier is driven through the
// SoC audio object, so this controller only owns the optional subwoofer, whose
// level is the duty cycle of PWM channel 1 of pwmchip4 (period 10 000 ns).
#include "VyrCommonAmplifierBase.h"
#include "vyr_mw_mutex.h"

class VyrHalAmplifier : public VyrCommonAmplifierBase {
public:
    static VyrHalAmplifier* instance();

    // Detects the subwoofer (manufacturer code 12 in EEPROM byte 645 and a
    // "Y" in [PT_Subwoofer] Subwoofer_Module_Support of /factory/sys.ini) and
    // prepares its PWM channel; the arguments are not used.
    S32 AmpRegInit(VYR_BOOL init, U8 ampType, U32 panelIndex) override;
    S32 setMute(VYR_BOOL mute) override;
    S32 getMute(VYR_BOOL* mute) override;
    S32 setSubWooferEnable(VYR_BOOL bSubWooferEnable) override;
    S32 getSubWooferEnable(VYR_BOOL* pbSubWooferEnable) override;
    S32 setSubWooferVol(U32 volume) override;
    S32 getSubWooferVol(U32* volume) override;
    S32 writeReg(U32 regAddr, U32 byteSize, U8* value) override;
    S32 readReg(U32 regAddr, U32 byteSize, U8* value) override;
    ~VyrHalAmplifier() override;

    // Mutes (ramp down, output off) or unmutes (output on, fade in to the last
    // level). -1 when no subwoofer is fitted or the state would not change.
    S32 setSubwooferMute(VYR_BOOL mute);
    // Linear fade-in in ten steps of 20 ms (at least step 1), up to below `volume`.
    S32 setSubWooferFadeVol(U32 volume);

private:
    VyrHalAmplifier();

    static VyrHalAmplifier* mAmplifier;
    static VyrMutex mLockInstance;
    static VYR_BOOL subWooferSupport;
    static VYR_BOOL subWooferMute;
    static int subWooferVolume;
};

#endif  // VYRHALAMPLIFIER_H
