#ifndef VYRHALPQCTRL_H
#define VYRHALPQCTRL_H
// Picture-quality controller of the SoC: checks and clamps the caller's
// values for the picture function layer, starts the picture database from
// the panel's factory files, reloads the settings on a signal change and
// manages the colour table and its files. Callers serialise their calls.
#include "VyrCommonPQCtrlBase.h"
#include "vyr_mw_mutex.h"

class VyrHalPQCtrl : public VyrCommonPQCtrlBase {
public:
    static VyrHalPQCtrl* instance();

    S32 init(const CHAR* path) override;
    S32 deInit() override;
    S32 setBrightness(U32 brightness) override;
    S32 setContrast(U32) override;
    S32 setSaturation(U32) override;
    S32 setHue(U32 value, S32 (*callback)(U32, VYR_MW_NLA_E, U32*)) override;
    S32 setNR(VYR_MW_LEVEL_E) override;
    S32 setSharpness(U32) override;
    S32 setDeBlocking(VYR_MW_LEVEL_E) override;
    S32 setDeRinging(VYR_MW_LEVEL_E) override;
    S32 setDeShooting(VYR_MW_LEVEL_E) override;
    S32 setColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) override;
    S32 setColorManagerTableIndex(U32 u32IcmIndex) override;
    S32 setFleshTone(VYR_MW_LEVEL_E) override;
    S32 setFleshToneAdjData(VYR_MW_FLESH_TONE_ADJ_TYPE_E, VYR_MW_FLESH_TONE_ADJ_DATA_S) override;
    S32 getBackLight(U32*) override;
    S32 setBackLight(U32 backLight) override;
    S32 setBackLightPwmMax(U32) override;
    S32 getBackLightPwmMax(U32*) override;
    S32 setBackLightPwmMin(U32) override;
    S32 getBackLightPwmMin(U32*) override;
    S32 setGamma(S32) override;
    S32 setPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff) override;
    S32 setWCGEnable(S32) override;
    S32 setDemo(VYR_MW_DEMO_MODE_E flags, VYR_BOOL onOff) override;
    S32 setDebugMode(VYR_BOOL) override;
    S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, U32* aplValue) override;
    S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, VYR_MW_DETECT_IMAGE_TYPE_E* ImageType) override;
    S32 setSRLevel(U32) override;
    S32 setBlackPatternOutput(VYR_BOOL) override;
    S32 setWhitePatternOutput(VYR_BOOL) override;
    S32 SetGlowpanelLogEnable(VYR_BOOL) override;
    S32 setDciIndex(U32 dciLevel) override;
    S32 getHdrType(VYR_MW_HDR_TYPE_E*) override;
    S32 setDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E) override;
    S32 setHdr10Enable(VYR_BOOL) override;
    S32 setBlackStretchLevel(U32 mode) override;
    S32 setColorRangeType(VYR_MW_COLORRANGE_TYPE_E) override;
    S32 setPqSR_UIMode(VYR_MW_PQ_SR_UI_DEMO_E) override;
    S32 notifyPlatformColorTemp(VYR_MW_COLORTEMP_E) override;
    S32 setSdrToHdrMode(U32) override;
    S32 setLocalDimmingAttr(U32 enable, U32 pwmMinNLA, U32 pwmMaxNLA) override;
    S32 setBacklightToNLA(U32 backLight, VYR_MW_NLAINFO_S backlightNLA) override;
    S32 setHdrForceMode(int hdrMode) override;
    S32 getPQBinVersion(char*) override;
    S32 getMicroDimmingData(U8 u8WidthPartionIndex, U8 u8HeightPartionIndex, U8* pMicroDimData) override;
    S32 setLocalContrastMode(U32 mode) override;
    S32 setDeContour(U32 mode) override;
    S32 setPictureMode(U32 picMode) override;
    S32 setWhiteBalanceColor(VYR_BOOL onoff, S32 red, S32 green, S32 blue) override;
    S32 isSupportSocWhiteBalancePattern(VYR_BOOL*) override;
    S32 getCMDSupportedMode(VYR_MW_SUPPORT_SWITCH_E mSwitch, VYR_MW_SUPPORT_SWITCH_MODE_E* mode) override;
    S32 pqIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, void* pParam) override;
    S32 pqGetIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S* pParam) override;
    S32 notifyPQICSignalChange(VYR_MW_SRC_E source) override;
    S32 notifyUpdatePQStart() override;
    S32 setFilmMode(VYR_BOOL filmMode) override;

    // Kept for the middleware: they answer 0 and write nothing.
    S32 getBrightness(U32* value);
    S32 getContrast(U32* value);
    S32 getSaturation(U32* value);
    S32 getHue(U32* value);
    S32 getNR(VYR_MW_LEVEL_E* level);
    S32 getSharpness(U32* value);
    S32 getDeBlocking(VYR_MW_LEVEL_E* level);
    S32 getDeRinging(VYR_MW_LEVEL_E* level);
    S32 getDeShooting(VYR_MW_LEVEL_E* level);
    S32 getColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp);
    S32 getColorManagerTableIndex(U32* index);
    S32 getFleshTone(VYR_MW_LEVEL_E* level);
    S32 getGammaNum(U32* num);
    S32 getPQModule(VYR_MW_PQ_MODULE_E flags, U32* onOff);
    S32 getDebugMode();
    S32 getSRLevel(U32* level);
    S32 getDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E* mode);
    S32 getHdr10Enable(VYR_BOOL* enable);
    S32 getBlackStretchLevel(U32* mode);
    S32 getColorRangeType(VYR_MW_COLORRANGE_TYPE_E* type);

    ~VyrHalPQCtrl() override;

private:
    VyrHalPQCtrl();

    static VyrHalPQCtrl* mPQCtrl;
    static VyrMutex mLockInstance;
};

#endif  // VYRHALPQCTRL_H
