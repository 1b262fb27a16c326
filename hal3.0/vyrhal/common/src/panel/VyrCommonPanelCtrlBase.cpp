#include "VyrCommonPanelCtrlBase.h"

#include "vyrhal_report.h"

VyrCommonPanelCtrlInterface::~VyrCommonPanelCtrlInterface() = default;

VyrCommonPanelCtrlBase::VyrCommonPanelCtrlBase() = default;
VyrCommonPanelCtrlBase::~VyrCommonPanelCtrlBase() = default;

S32 VyrCommonPanelCtrlBase::setInitParam(VYR_MW_PANEL_INIT_PARAM_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::init() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::deInit() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPath(CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getTotalNum(U32*, U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getCurrentPanelPqPath(std::string&) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelIndex(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getDescription(std::string&) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getAllDescription(std::string&) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getCurrentPanelSupportLocaldimming(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLocalDimmingEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLocalDimmingMode(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLocalDimmingBackLightEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLDHorseLightIsRunning(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLocalDimmingSpiEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPowerOn(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPowerOn(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setBacklight(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getBacklight(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelIntfType(VYR_MW_INTFTYPE_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelIntfOutEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelIntfOutEnable(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelSpreadEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSpreadEnable(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelSpreadRatio(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSpreadRatio(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelSpreadFreq(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSpreadFreq(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelDrvCurrent(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelDrvCurrent(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelComVoltage(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelComVoltage(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelEmphasis(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelEmphasis(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSwing(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelSwing(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsEnable(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsSpreadEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsSpreadEnable(VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsSpreadRatio(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsSpreadRatio(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsSpreadFreq(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsSpreadFreq(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setVBOSpreadRatio(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getVBOSpreadRatio(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setVBOEmphasis(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getVBOEmphasis(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setVBOComVoltage(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getVBOComVoltage(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelAttr(VYR_MW_PANEL_ATTR_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::dumpPanelList() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPMWInfo(VYR_MW_PWM_INFO_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPMWInfo(VYR_MW_PWM_INFO_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::SetPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelID(CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSize(CHAR*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::screenShift() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getOutput4k2k(U32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setOutput4k2k(U32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setBoxOutputDispPara(VYR_MW_CROP_RECT_S) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getBoxOutputDispPara(VYR_MW_CROP_RECT_S*, VYR_MW_CROP_RECT_S*,
                                                 VYR_MW_CROP_RECT_S*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelIOCtrl(S32, VYR_BOOL*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelIOCtrl(S32, VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setOLEDPixelShiftEnable(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLineODIndex(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLineODIndex(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLineODListTable(Array<char*>*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getSupportedTvResolution(Array<long>*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::restoreBoxOutput() {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setTIMode(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getTIMode(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLvdsSwapPort(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLvdsSwapPort(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelSequence(VYR_MW_PANEL_SEQUENCE_E, S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getPanelSequence(VYR_MW_PANEL_SEQUENCE_E, S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPowerOnVsync(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setPanelVCC(VYR_BOOL) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::setBacklightInversion(S32) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}

S32 VyrCommonPanelCtrlBase::getBacklightInversion(S32*) {
    return VYRHAL_DEFAULT_ANSWER(kDefaultTag);
}
