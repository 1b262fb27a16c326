#ifndef VYRCOMMONPQCTRLBASE_H
#define VYRCOMMONPQCTRLBASE_H
// Picture quality controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPQCtrlInterface.h"

class VyrCommonPQCtrlBase : public VyrCommonPQCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_pqctrl";

    VyrCommonPQCtrlBase();
    S32 init(const CHAR* path) override;
    S32 initBigPQPath(const char* path) override;
    S32 initPQParamForExternPQChip(VYR_MW_PQ_INIT_PARAM_S param) override;
    S32 deInit() override;
    S32 setBrightness(U32 brightness) override;
    S32 setContrast(U32) override;
    S32 setSaturation(U32) override;
    S32 setHue(U32 value, S32 (*callback)(U32, VYR_MW_NLA_E, U32*)) override;
    S32 setNR(VYR_MW_LEVEL_E) override;
    S32 setSharpness(U32) override;
    S32 setPQICSharpness(U32) override;
    S32 setDeBlocking(VYR_MW_LEVEL_E) override;
    S32 setDeRinging(VYR_MW_LEVEL_E) override;
    S32 setDeShooting(VYR_MW_LEVEL_E) override;
    S32 setColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) override;
    S32 setColorManagerTableIndex(U32 u32IcmIndex) override;
    S32 setFleshTone(VYR_MW_LEVEL_E) override;
    S32 setFleshToneAdjData(VYR_MW_FLESH_TONE_ADJ_TYPE_E, VYR_MW_FLESH_TONE_ADJ_DATA_S) override;
    S32 getBackLight(U32* backLight) override;
    S32 setBackLight(U32 backLight) override;
    S32 setBackLightPwmMax(U32) override;
    S32 setBackLightFisrt(U32) override;
    S32 getBackLightPwmMax(U32* pwmMax) override;
    S32 setBackLightPwmMin(U32) override;
    S32 getBackLightPwmMin(U32* pwmMin) override;
    S32 setGamma(S32) override;
    S32 setPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff) override;
    S32 setWCGEnable(S32) override;
    S32 setDemo(VYR_MW_DEMO_MODE_E flags, VYR_BOOL onOff) override;
    S32 setDemoUpdate(S32 flags, VYR_BOOL onOff) override;
    S32 setDemoModeEnterExit(S32 demoMode, U8 mode) override;
    S32 setDebugMode(VYR_BOOL) override;
    S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, U32* aplValue) override;
    S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, VYR_MW_DETECT_IMAGE_TYPE_E* ImageType) override;
    S32 setSRLevel(U32) override;
    S32 setBlackPatternOutput(VYR_BOOL) override;
    S32 setWhitePatternOutput(VYR_BOOL) override;
    S32 SetGlowpanelLogEnable(VYR_BOOL) override;
    S32 setDciIndex(U32 dciLevel) override;
    S32 getHdrType(VYR_MW_HDR_TYPE_E* hdrType) override;
    S32 setDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E) override;
    S32 setHdr10Enable(VYR_BOOL) override;
    S32 setBlackStretchLevel(U32 mode) override;
    S32 setColorRangeType(VYR_MW_COLORRANGE_TYPE_E) override;
    S32 setPqSR_UIMode(VYR_MW_PQ_SR_UI_DEMO_E) override;
    S32 notifyPlatformColorTemp(VYR_MW_COLORTEMP_E) override;
    S32 setSdrToHdrMode(U32) override;
    S32 setLocalDimmingAttr(U32 enable, U32 pwmMinNLA, U32 pwmMaxNLA) override;
    S32 setBacklightNLA(VYR_MW_NLAINFO_S) override;
    S32 setBacklightToNLA(U32 backLight, VYR_MW_NLAINFO_S backlightNLA) override;
    S32 setHdrForceMode(int hdrMode) override;
    S32 getPQBinVersion(char* version) override;
    S32 getMicroDimmingData(U8 u8WidthPartionIndex, U8 u8HeightPartionIndex, U8* pMicroDimData) override;
    S32 setLocalContrastMode(U32 mode) override;
    S32 setDeContour(U32 mode) override;
    S32 setPictureMode(U32 picMode) override;
    S32 setColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S) override;
    S32 getColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S* data) override;
    S32 setWhiteBalanceColor(VYR_BOOL onoff, S32 red, S32 green, S32 blue) override;
    S32 isSupportSocWhiteBalancePattern(VYR_BOOL* support) override;
    S32 getCMDSupportedMode(VYR_MW_SUPPORT_SWITCH_E mSwitch, VYR_MW_SUPPORT_SWITCH_MODE_E* mode) override;
    S32 setHDMIPCSignalVideoProcess(VYR_BOOL) override;
    S32 setAIDeJaggyMode(VYR_BOOL mode) override;
    S32 setNT72315Command(U32 mainCmd, U32 subCmd, U32 value) override;
    S32 getNT72315Command(U32 mainCmd, U32 subCmd, U32* value) override;
    S32 getNTPQItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32* value) override;
    S32 setNTPQItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32 value) override;
    S32 getNTPQPlatFormVer(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, char* version, S32) override;
    S32 upgradeNTPQIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, const char* path) override;
    S32 pqIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, void* pParam) override;
    S32 pqGetIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S* pParam) override;
    S32 notifyPQICSignalChange(VYR_MW_SRC_E source) override;
    S32 setToneMappingIndex(U32 index) override;
    S32 notifyUpdatePQStart() override;
    S32 notifyUpdatePQApply() override;
    S32 setCameraEnhancePictureMode(VYR_BOOL enable) override;
    S32 setCameraEnhancePictureMode(VYR_BOOL enable, const char* pkgName, const char* className) override;
    S32 setDolbyVisionPQProcessEnable(VYR_BOOL enable) override;
    S32 getPixelRGBGain(S32, S32, S32* gain, VYR_MW_COLOR_S* color) override;
    S32 setSpecularBoostLevel(U32 level) override;
    S32 isStillFrame(VYR_BOOL* still) override;
    S32 getColorLut(U32, S32* red, S32* green, S32* blue) override;
    S32 setFilmMode(VYR_BOOL filmMode) override;
    S32 setAIPQEnhance(VYR_BOOL onOff) override;
    S32 setAIPQScene(VYR_MW_AIPQ_SCENE_TYPE_E sceneType) override;
    S32 setFrcVrrState(VYR_BOOL onOff) override;
    S32 set20WhiteBalanceAdjustParam(S32 point, S32 redGain, S32 greenGain, S32 blueGain) override;
    S32 update20WhiteBalance3DLut(VYR_MW_3D_LUT_TYPE_E type, const char* path,
                                  VYR_BOOL importOrReset) override;
    ~VyrCommonPQCtrlBase() override;
};

#endif  // VYRCOMMONPQCTRLBASE_H
