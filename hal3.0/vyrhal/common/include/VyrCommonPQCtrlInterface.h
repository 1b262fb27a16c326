#ifndef VYRCOMMONPQCTRLINTERFACE_H
#define VYRCOMMONPQCTRLINTERFACE_H
// Picture quality controller: the abstract interface the factory hands out.
#include <string>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

// Scenes the picture analysis reports (only the defaults take them here).
typedef enum : int {
    VYR_MW_AIPQ_SCENE_TYPE_DEFAULT = 0,
    VYR_MW_AIPQ_SCENE_TYPE_BUTT,
} VYR_MW_AIPQ_SCENE_TYPE_E;

class VyrCommonPQCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 init(const CHAR* path) = 0;
    virtual S32 initBigPQPath(const char* path) = 0;
    virtual S32 initPQParamForExternPQChip(VYR_MW_PQ_INIT_PARAM_S param) = 0;
    virtual S32 deInit() = 0;
    virtual S32 setBrightness(U32 brightness) = 0;
    virtual S32 setContrast(U32) = 0;
    virtual S32 setSaturation(U32) = 0;
    virtual S32 setHue(U32 value, S32 (*callback)(U32, VYR_MW_NLA_E, U32*)) = 0;
    virtual S32 setNR(VYR_MW_LEVEL_E) = 0;
    virtual S32 setSharpness(U32) = 0;
    virtual S32 setPQICSharpness(U32) = 0;
    virtual S32 setDeBlocking(VYR_MW_LEVEL_E) = 0;
    virtual S32 setDeRinging(VYR_MW_LEVEL_E) = 0;
    virtual S32 setDeShooting(VYR_MW_LEVEL_E) = 0;
    virtual S32 setColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) = 0;
    virtual S32 setColorManagerTableIndex(U32 u32IcmIndex) = 0;
    virtual S32 setFleshTone(VYR_MW_LEVEL_E) = 0;
    virtual S32 setFleshToneAdjData(VYR_MW_FLESH_TONE_ADJ_TYPE_E, VYR_MW_FLESH_TONE_ADJ_DATA_S) = 0;
    virtual S32 getBackLight(U32* backLight) = 0;
    virtual S32 setBackLight(U32 backLight) = 0;
    virtual S32 setBackLightPwmMax(U32) = 0;
    virtual S32 setBackLightFisrt(U32) = 0;
    virtual S32 getBackLightPwmMax(U32* pwmMax) = 0;
    virtual S32 setBackLightPwmMin(U32) = 0;
    virtual S32 getBackLightPwmMin(U32* pwmMin) = 0;
    virtual S32 setGamma(S32) = 0;
    virtual S32 setPQModule(VYR_MW_PQ_MODULE_E flags, U32 onOff) = 0;
    virtual S32 setWCGEnable(S32) = 0;
    virtual S32 setDemo(VYR_MW_DEMO_MODE_E flags, VYR_BOOL onOff) = 0;
    virtual S32 setDemoUpdate(S32 flags, VYR_BOOL onOff) = 0;
    virtual S32 setDemoModeEnterExit(S32 demoMode, U8 mode) = 0;
    virtual S32 setDebugMode(VYR_BOOL) = 0;
    virtual S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, U32* aplValue) = 0;
    virtual S32 getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram,
                             VYR_MW_DETECT_IMAGE_TYPE_E* ImageType) = 0;
    virtual S32 setSRLevel(U32) = 0;
    virtual S32 setBlackPatternOutput(VYR_BOOL) = 0;
    virtual S32 setWhitePatternOutput(VYR_BOOL) = 0;
    virtual S32 SetGlowpanelLogEnable(VYR_BOOL) = 0;
    virtual S32 setDciIndex(U32 dciLevel) = 0;
    virtual S32 getHdrType(VYR_MW_HDR_TYPE_E* hdrType) = 0;
    virtual S32 setDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E) = 0;
    virtual S32 setHdr10Enable(VYR_BOOL) = 0;
    virtual S32 setBlackStretchLevel(U32 mode) = 0;
    virtual S32 setColorRangeType(VYR_MW_COLORRANGE_TYPE_E) = 0;
    virtual S32 setPqSR_UIMode(VYR_MW_PQ_SR_UI_DEMO_E) = 0;
    virtual S32 notifyPlatformColorTemp(VYR_MW_COLORTEMP_E) = 0;
    virtual S32 setSdrToHdrMode(U32) = 0;
    virtual S32 setLocalDimmingAttr(U32 enable, U32 pwmMinNLA, U32 pwmMaxNLA) = 0;
    virtual S32 setBacklightNLA(VYR_MW_NLAINFO_S) = 0;
    virtual S32 setBacklightToNLA(U32 backLight, VYR_MW_NLAINFO_S backlightNLA) = 0;
    virtual S32 setHdrForceMode(int hdrMode) = 0;
    virtual S32 getPQBinVersion(char* version) = 0;
    virtual S32 getMicroDimmingData(U8 u8WidthPartionIndex, U8 u8HeightPartionIndex, U8* pMicroDimData) = 0;
    virtual S32 setLocalContrastMode(U32 mode) = 0;
    virtual S32 setDeContour(U32 mode) = 0;
    virtual S32 setPictureMode(U32 picMode) = 0;
    virtual S32 setColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S) = 0;
    virtual S32 getColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S* data) = 0;
    virtual S32 setWhiteBalanceColor(VYR_BOOL onoff, S32 red, S32 green, S32 blue) = 0;
    virtual S32 isSupportSocWhiteBalancePattern(VYR_BOOL* support) = 0;
    virtual S32 getCMDSupportedMode(VYR_MW_SUPPORT_SWITCH_E mSwitch, VYR_MW_SUPPORT_SWITCH_MODE_E* mode) = 0;
    virtual S32 setHDMIPCSignalVideoProcess(VYR_BOOL) = 0;
    virtual S32 setAIDeJaggyMode(VYR_BOOL mode) = 0;
    virtual S32 setNT72315Command(U32 mainCmd, U32 subCmd, U32 value) = 0;
    virtual S32 getNT72315Command(U32 mainCmd, U32 subCmd, U32* value) = 0;
    virtual S32 getNTPQItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32* value) = 0;
    virtual S32 setNTPQItemValue(S32 channel, VYR_MW_NT_PQ_E itemId, S32 value) = 0;
    virtual S32 getNTPQPlatFormVer(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, char* version, S32) = 0;
    virtual S32 upgradeNTPQIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, const char* path) = 0;
    virtual S32 pqIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, void* pParam) = 0;
    virtual S32 pqGetIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S* pParam) = 0;
    virtual S32 notifyPQICSignalChange(VYR_MW_SRC_E source) = 0;
    virtual S32 setToneMappingIndex(U32 index) = 0;
    virtual S32 notifyUpdatePQStart() = 0;
    virtual S32 notifyUpdatePQApply() = 0;
    virtual S32 setCameraEnhancePictureMode(VYR_BOOL enable) = 0;
    virtual S32 setCameraEnhancePictureMode(VYR_BOOL enable, const char* pkgName, const char* className) = 0;
    virtual S32 setDolbyVisionPQProcessEnable(VYR_BOOL enable) = 0;
    virtual S32 getPixelRGBGain(S32, S32, S32* gain, VYR_MW_COLOR_S* color) = 0;
    virtual S32 setSpecularBoostLevel(U32 level) = 0;
    virtual S32 isStillFrame(VYR_BOOL* still) = 0;
    virtual S32 getColorLut(U32, S32* red, S32* green, S32* blue) = 0;
    virtual S32 setFilmMode(VYR_BOOL filmMode) = 0;
    virtual S32 setAIPQEnhance(VYR_BOOL onOff) = 0;
    virtual S32 setAIPQScene(VYR_MW_AIPQ_SCENE_TYPE_E sceneType) = 0;
    virtual S32 setFrcVrrState(VYR_BOOL onOff) = 0;
    virtual S32 set20WhiteBalanceAdjustParam(S32 point, S32 redGain, S32 greenGain, S32 blueGain) = 0;
    virtual S32 update20WhiteBalance3DLut(VYR_MW_3D_LUT_TYPE_E type, const char* path,
                                          VYR_BOOL importOrReset) = 0;
    virtual ~VyrCommonPQCtrlInterface();
};

#endif  // VYRCOMMONPQCTRLINTERFACE_H
