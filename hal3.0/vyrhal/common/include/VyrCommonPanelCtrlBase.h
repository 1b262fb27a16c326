#ifndef VYRCOMMONPANELCTRLBASE_H
#define VYRCOMMONPANELCTRLBASE_H
// Panel controller defaults: every operation logs its call under the
// area's tag and answers "not supported" (see vyrhal_report.h).
#include "VyrCommonPanelCtrlInterface.h"

class VyrCommonPanelCtrlBase : public VyrCommonPanelCtrlInterface {
public:
    static constexpr const char* kDefaultTag = "Common_i2c";

    VyrCommonPanelCtrlBase();
    S32 setInitParam(VYR_MW_PANEL_INIT_PARAM_S stPanelInitParam) override;
    S32 init() override;
    S32 deInit() override;
    S32 setPath(CHAR* pcPath) override;
    S32 getTotalNum(U32* totalNum, U32* index) override;
    S32 getCurrentPanelPqPath(std::string& pqPath) override;
    S32 setPanelIndex(U32 index) override;
    S32 getDescription(std::string& description) override;
    S32 getAllDescription(std::string& description) override;
    S32 getCurrentPanelSupportLocaldimming(VYR_BOOL* support) override;
    S32 setLocalDimmingEnable(VYR_BOOL bEnable) override;
    S32 setLocalDimmingMode(U32 mode) override;
    S32 setLocalDimmingBackLightEnable(VYR_BOOL enable) override;
    S32 setLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E mode) override;
    S32 getLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E* demoMode) override;
    S32 getLDHorseLightIsRunning(VYR_BOOL* state) override;
    S32 setLocalDimmingSpiEnable(VYR_BOOL bEnable) override;
    S32 setPowerOn(VYR_BOOL enable) override;
    S32 getPowerOn(VYR_BOOL* enable) override;
    S32 setBacklight(VYR_BOOL enable) override;
    S32 getBacklight(VYR_BOOL* enable) override;
    S32 getPanelIntfType(VYR_MW_INTFTYPE_E* intfType) override;
    S32 setPanelIntfOutEnable(VYR_BOOL onOff) override;
    S32 getPanelIntfOutEnable(VYR_BOOL* onOff) override;
    S32 setPanelSpreadEnable(VYR_BOOL onOff) override;
    S32 getPanelSpreadEnable(VYR_BOOL* onOff) override;
    S32 setPanelSpreadRatio(U32 ratio) override;
    S32 getPanelSpreadRatio(U32* ratio) override;
    S32 setPanelSpreadFreq(U32 freq) override;
    S32 getPanelSpreadFreq(U32* freq) override;
    S32 setPanelDrvCurrent(U32 current) override;
    S32 getPanelDrvCurrent(U32* current) override;
    S32 setPanelComVoltage(U32 voltage) override;
    S32 getPanelComVoltage(U32* voltage) override;
    S32 getPanelEmphasis(U32* ems) override;
    S32 setPanelEmphasis(U32 ems) override;
    S32 getPanelSwing(U32* ems) override;
    S32 setPanelSwing(U32 ems) override;
    S32 setLvdsEnable(VYR_BOOL onOff) override;
    S32 getLvdsEnable(VYR_BOOL* onOff) override;
    S32 setLvdsSpreadEnable(VYR_BOOL onOff) override;
    S32 getLvdsSpreadEnable(VYR_BOOL* onOff) override;
    S32 setLvdsSpreadRatio(U32 ratio) override;
    S32 getLvdsSpreadRatio(U32* ratio) override;
    S32 setLvdsSpreadFreq(S32 freq) override;
    S32 getLvdsSpreadFreq(S32* freq) override;
    S32 setLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E current) override;
    S32 getLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E* current) override;
    S32 setLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E voltage) override;
    S32 getLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E* voltage) override;
    S32 setVBOSpreadRatio(U32 ratio) override;
    S32 getVBOSpreadRatio(U32* ratio) override;
    S32 setVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E freq) override;
    S32 getVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E* freq) override;
    S32 setVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E current) override;
    S32 getVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E* current) override;
    S32 setVBOEmphasis(U32 emphasis) override;
    S32 getVBOEmphasis(U32* emphasis) override;
    S32 setVBOComVoltage(U32 voltage) override;
    S32 getVBOComVoltage(U32* voltage) override;
    S32 getPanelAttr(VYR_MW_PANEL_ATTR_S* panelAttr) override;
    S32 dumpPanelList() override;
    S32 setPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) override;
    S32 getPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) override;
    S32 SetPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S* PanelTimingInfo) override;
    S32 getPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S* PanelTimingInfo) override;
    S32 getPanelID(CHAR* pStr) override;
    S32 getPanelSize(CHAR* panelSize) override;
    S32 screenShift() override;
    S32 getOutput4k2k(U32* mode) override;
    S32 setOutput4k2k(U32 mode) override;
    S32 setBoxOutputDispPara(VYR_MW_CROP_RECT_S para) override;
    S32 getBoxOutputDispPara(VYR_MW_CROP_RECT_S* current, VYR_MW_CROP_RECT_S* min,
                             VYR_MW_CROP_RECT_S* max) override;
    S32 getBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E* pformat) override;
    S32 setBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E format) override;
    S32 getPanelIOCtrl(S32 itemId, VYR_BOOL* value) override;
    S32 setPanelIOCtrl(S32 itemId, VYR_BOOL value) override;
    S32 setOLEDPixelShiftEnable(VYR_BOOL enable) override;
    S32 setLineODIndex(S32 tmpIndex) override;
    S32 getLineODIndex(S32* index) override;
    S32 getLineODListTable(Array<char*>* data) override;
    S32 getSupportedTvResolution(Array<long>* array) override;
    S32 restoreBoxOutput() override;
    S32 setTIMode(S32 mode) override;
    S32 getTIMode(S32* mode) override;
    S32 setLvdsSwapPort(S32 port) override;
    S32 getLvdsSwapPort(S32* pPort) override;
    S32 setPanelSequence(VYR_MW_PANEL_SEQUENCE_E type, S32 value) override;
    S32 getPanelSequence(VYR_MW_PANEL_SEQUENCE_E type, S32* pValue) override;
    S32 setPowerOnVsync(VYR_BOOL enable) override;
    S32 setPanelVCC(VYR_BOOL enable) override;
    S32 setLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E mode) override;
    S32 getLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E* mode) override;
    S32 setBacklightInversion(S32 polarity) override;
    S32 getBacklightInversion(S32* polarity) override;
    ~VyrCommonPanelCtrlBase() override;
};

#endif  // VYRCOMMONPANELCTRLBASE_H
