#include "VyrCommonPQCtrlBase.h"

#include "vyrhal_report.h"

namespace {
constexpr S32 kNotSupported = -2;
}  // namespace

VyrCommonPQCtrlInterface::~VyrCommonPQCtrlInterface() = default;

VyrCommonPQCtrlBase::VyrCommonPQCtrlBase() = default;
VyrCommonPQCtrlBase::~VyrCommonPQCtrlBase() = default;

S32 VyrCommonPQCtrlBase::init(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::initBigPQPath(const char* path) {
    VYRHAL_CHECK_PTR(path);
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]initBigPQPath %s\n\n", path);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::initPQParamForExternPQChip(VYR_MW_PQ_INIT_PARAM_S param) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]gain:%d %d %d,offset:%d %d %d\n\n", param.colorTempData.redGain,
                      param.colorTempData.greenGain, param.colorTempData.blueGain,
                      param.colorTempData.redOffset, param.colorTempData.greenOffset,
                      param.colorTempData.blueOffset);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::deInit() {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBrightness(U32 brightness) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d ,input brightness=%d,ret=0x%X\n\n",
                      __func__, __LINE__, brightness, static_cast<unsigned>(kNotSupported));
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setContrast(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setSaturation(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setHue(U32, S32 (*callback)(U32, VYR_MW_NLA_E, U32*)) {
    VYRHAL_CHECK_PTR(callback);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setNR(VYR_MW_LEVEL_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setSharpness(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setPQICSharpness(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDeBlocking(VYR_MW_LEVEL_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDeRinging(VYR_MW_LEVEL_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDeShooting(VYR_MW_LEVEL_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setColorTemp(VYR_MW_COLOR_TEMP_DATA_S* colorTemp) {
    VYRHAL_CHECK_PTR(colorTemp);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setColorManagerTableIndex(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setFleshTone(VYR_MW_LEVEL_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setFleshToneAdjData(VYR_MW_FLESH_TONE_ADJ_TYPE_E, VYR_MW_FLESH_TONE_ADJ_DATA_S) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getBackLight(U32* backLight) {
    VYRHAL_CHECK_PTR(backLight);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBackLight(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBackLightPwmMax(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBackLightFisrt(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getBackLightPwmMax(U32* pwmMax) {
    VYRHAL_CHECK_PTR(pwmMax);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBackLightPwmMin(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getBackLightPwmMin(U32* pwmMin) {
    VYRHAL_CHECK_PTR(pwmMin);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setGamma(S32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setPQModule(VYR_MW_PQ_MODULE_E, U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setWCGEnable(S32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDemo(VYR_MW_DEMO_MODE_E, VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDemoUpdate(S32, VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDemoModeEnterExit(S32, U8) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setDebugMode(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram, U32* aplValue) {
    VYRHAL_CHECK_PTR(DCIHistgram);
    VYRHAL_CHECK_PTR(aplValue);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getHistogram(VYR_MW_PQ_DCI_HISTGRAM_S* DCIHistgram,
                                      VYR_MW_DETECT_IMAGE_TYPE_E* ImageType) {
    VYRHAL_CHECK_PTR(DCIHistgram);
    VYRHAL_CHECK_PTR(ImageType);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setSRLevel(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBlackPatternOutput(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setWhitePatternOutput(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::SetGlowpanelLogEnable(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDciIndex(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getHdrType(VYR_MW_HDR_TYPE_E* hdrType) {
    VYRHAL_CHECK_PTR(hdrType);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDolbyHdrPicMode(VYR_MW_DOLBY_HDR_PIC_MODE_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setHdr10Enable(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBlackStretchLevel(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setColorRangeType(VYR_MW_COLORRANGE_TYPE_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setPqSR_UIMode(VYR_MW_PQ_SR_UI_DEMO_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::notifyPlatformColorTemp(VYR_MW_COLORTEMP_E) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setSdrToHdrMode(U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setLocalDimmingAttr(U32, U32, U32) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBacklightNLA(VYR_MW_NLAINFO_S) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setBacklightToNLA(U32, VYR_MW_NLAINFO_S) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setHdrForceMode(int) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getPQBinVersion(char* version) {
    VYRHAL_CHECK_PTR(version);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getMicroDimmingData(U8, U8, U8* pMicroDimData) {
    VYRHAL_CHECK_PTR(pMicroDimData);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setLocalContrastMode(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setDeContour(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setPictureMode(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::getColorControlInfoPara(VYR_MW_COLOR_CONTROL_DATA_S* data) {
    VYRHAL_CHECK_PTR(data);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setWhiteBalanceColor(VYR_BOOL, S32, S32, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::isSupportSocWhiteBalancePattern(VYR_BOOL* support) {
    VYRHAL_CHECK_PTR(support);
    *support = VYR_FALSE;
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getCMDSupportedMode(VYR_MW_SUPPORT_SWITCH_E, VYR_MW_SUPPORT_SWITCH_MODE_E* mode) {
    vyrhal::reportDefault(kDefaultTag, __func__, __LINE__);
    if (mode != nullptr) {
        *mode = VYR_MW_SUPPORT_SWITCH_MODE_BUTT;
    }
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setHDMIPCSignalVideoProcess(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setAIDeJaggyMode(VYR_BOOL mode) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d mode=%d\n\n", __func__, __LINE__, mode);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setNT72315Command(U32 mainCmd, U32 subCmd, U32 value) {
    vyrhal::printLine(
        "[I:ATVMW@Common_pqctrl]function %s line %d mainCmd = %d subCmd = %d  set value = %d\n\n", __func__,
        __LINE__, mainCmd, subCmd, value);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getNT72315Command(U32 mainCmd, U32 subCmd, U32* value) {
    VYRHAL_CHECK_PTR(value);
    U32 before = *value;
    *value = 0;
    vyrhal::printLine(
        "[I:ATVMW@Common_pqctrl]function %s line %d mainCmd = %d subCmd = %d input value=%d get value = "
        "%d\n\n",
        __func__, __LINE__, mainCmd, subCmd, before, *value);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getNTPQItemValue(S32, VYR_MW_NT_PQ_E, S32* value) {
    VYRHAL_CHECK_PTR(value);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setNTPQItemValue(S32, VYR_MW_NT_PQ_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::getNTPQPlatFormVer(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, char* version, S32) {
    VYRHAL_CHECK_PTR(version);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::upgradeNTPQIC(VYR_MW_EXTERN_PQ_CHIP_TYPE_E, const char* path) {
    VYRHAL_CHECK_PTR(path);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::pqIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, void* pParam) {
    VYRHAL_CHECK_PTR(pParam);
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,cmdID=%d \n\n", __func__, __LINE__,
                      cmdID);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::pqGetIoCtl(VYR_MW_PQ_IOCTL_CMD_E cmdID, VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S*) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,cmdID=%d \n\n", __func__, __LINE__,
                      cmdID);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::notifyPQICSignalChange(VYR_MW_SRC_E source) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,source=%d\n\n", __func__, __LINE__,
                      source);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setToneMappingIndex(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::notifyUpdatePQStart() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::notifyUpdatePQApply() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setCameraEnhancePictureMode(VYR_BOOL enable) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,enable=%d\n\n", __func__, __LINE__,
                      enable);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setCameraEnhancePictureMode(VYR_BOOL enable, const char* pkgName,
                                                     const char* className) {
    VYRHAL_CHECK_PTR(pkgName);
    VYRHAL_CHECK_PTR(className);
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]%s line %d:enable=%d,pkgName=%s,className=%s\n\n", __func__,
                      __LINE__, enable, pkgName, className);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setDolbyVisionPQProcessEnable(VYR_BOOL enable) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,enable=%d\n\n", __func__, __LINE__,
                      enable);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getPixelRGBGain(S32, S32, S32* gain, VYR_MW_COLOR_S* color) {
    VYRHAL_CHECK_PTR(gain);
    VYRHAL_CHECK_PTR(color);
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::setSpecularBoostLevel(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPQCtrlBase::isStillFrame(VYR_BOOL* still) {
    VYRHAL_CHECK_PTR(still);
    *still = VYR_FALSE;
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::getColorLut(U32, S32* red, S32* green, S32* blue) {
    VYRHAL_CHECK_PTR(red);
    VYRHAL_CHECK_PTR(green);
    VYRHAL_CHECK_PTR(blue);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setFilmMode(VYR_BOOL) {
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setAIPQEnhance(VYR_BOOL onOff) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,onOff=%d\n\n", __func__, __LINE__, onOff);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setAIPQScene(VYR_MW_AIPQ_SCENE_TYPE_E sceneType) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]function: %s ,line %d,sceneType=%d\n\n", __func__, __LINE__,
                      sceneType);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::setFrcVrrState(VYR_BOOL onOff) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]%s line %d:onOff=%d\n\n", __func__, __LINE__, onOff);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::set20WhiteBalanceAdjustParam(S32 point, S32 redGain, S32 greenGain, S32 blueGain) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]%s line %d:point=%d,gain=%d %d %d\n\n", __func__, __LINE__,
                      point, redGain, greenGain, blueGain);
    return kNotSupported;
}

S32 VyrCommonPQCtrlBase::update20WhiteBalance3DLut(VYR_MW_3D_LUT_TYPE_E type, const char* path,
                                                   VYR_BOOL importOrReset) {
    vyrhal::printLine("[I:ATVMW@Common_pqctrl]%s line %d:type=%d,importOrReset=%d\n\n", __func__, __LINE__,
                      type, importOrReset);
    if (path == nullptr && importOrReset == VYR_FALSE) {
        ::vyrhal::reportNullPtr(__FILE__, __func__, __LINE__);
        return -1;
    }
    return kNotSupported;
}
