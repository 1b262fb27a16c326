#ifndef VYRCOMMONPANELCTRLINTERFACE_H
#define VYRCOMMONPANELCTRLINTERFACE_H
// Panel controller: the abstract interface the factory hands out.
#include <string>

#include "vyr_common_type.h"
#include "vyr_mw_common.h"
#include "vyr_tool.h"

class VyrCommonPanelCtrlInterface {
public:
    // Operations come first in their fixed order; the destructor pair ends
    // the virtual table of this area.
    virtual S32 setInitParam(VYR_MW_PANEL_INIT_PARAM_S stPanelInitParam) = 0;
    virtual S32 init() = 0;
    virtual S32 deInit() = 0;
    virtual S32 setPath(CHAR* pcPath) = 0;
    virtual S32 getTotalNum(U32* totalNum, U32* index) = 0;
    virtual S32 getCurrentPanelPqPath(std::string& pqPath) = 0;
    virtual S32 setPanelIndex(U32 index) = 0;
    virtual S32 getDescription(std::string& description) = 0;
    virtual S32 getAllDescription(std::string& description) = 0;
    virtual S32 getCurrentPanelSupportLocaldimming(VYR_BOOL* support) = 0;
    virtual S32 setLocalDimmingEnable(VYR_BOOL bEnable) = 0;
    virtual S32 setLocalDimmingMode(U32 mode) = 0;
    virtual S32 setLocalDimmingBackLightEnable(VYR_BOOL enable) = 0;
    virtual S32 setLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E mode) = 0;
    virtual S32 getLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E* demoMode) = 0;
    virtual S32 getLDHorseLightIsRunning(VYR_BOOL* state) = 0;
    virtual S32 setLocalDimmingSpiEnable(VYR_BOOL bEnable) = 0;
    virtual S32 setPowerOn(VYR_BOOL enable) = 0;
    virtual S32 getPowerOn(VYR_BOOL* enable) = 0;
    virtual S32 setBacklight(VYR_BOOL enable) = 0;
    virtual S32 getBacklight(VYR_BOOL* enable) = 0;
    virtual S32 getPanelIntfType(VYR_MW_INTFTYPE_E* intfType) = 0;
    virtual S32 setPanelIntfOutEnable(VYR_BOOL onOff) = 0;
    virtual S32 getPanelIntfOutEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setPanelSpreadEnable(VYR_BOOL onOff) = 0;
    virtual S32 getPanelSpreadEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setPanelSpreadRatio(U32 ratio) = 0;
    virtual S32 getPanelSpreadRatio(U32* ratio) = 0;
    virtual S32 setPanelSpreadFreq(U32 freq) = 0;
    virtual S32 getPanelSpreadFreq(U32* freq) = 0;
    virtual S32 setPanelDrvCurrent(U32 current) = 0;
    virtual S32 getPanelDrvCurrent(U32* current) = 0;
    virtual S32 setPanelComVoltage(U32 voltage) = 0;
    virtual S32 getPanelComVoltage(U32* voltage) = 0;
    virtual S32 getPanelEmphasis(U32* ems) = 0;
    virtual S32 setPanelEmphasis(U32 ems) = 0;
    virtual S32 getPanelSwing(U32* ems) = 0;
    virtual S32 setPanelSwing(U32 ems) = 0;
    virtual S32 setLvdsEnable(VYR_BOOL onOff) = 0;
    virtual S32 getLvdsEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setLvdsSpreadEnable(VYR_BOOL onOff) = 0;
    virtual S32 getLvdsSpreadEnable(VYR_BOOL* onOff) = 0;
    virtual S32 setLvdsSpreadRatio(U32 ratio) = 0;
    virtual S32 getLvdsSpreadRatio(U32* ratio) = 0;
    virtual S32 setLvdsSpreadFreq(S32 freq) = 0;
    virtual S32 getLvdsSpreadFreq(S32* freq) = 0;
    virtual S32 setLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E current) = 0;
    virtual S32 getLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E* current) = 0;
    virtual S32 setLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E voltage) = 0;
    virtual S32 getLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E* voltage) = 0;
    virtual S32 setVBOSpreadRatio(U32 ratio) = 0;
    virtual S32 getVBOSpreadRatio(U32* ratio) = 0;
    virtual S32 setVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E freq) = 0;
    virtual S32 getVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E* freq) = 0;
    virtual S32 setVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E current) = 0;
    virtual S32 getVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E* current) = 0;
    virtual S32 setVBOEmphasis(U32 emphasis) = 0;
    virtual S32 getVBOEmphasis(U32* emphasis) = 0;
    virtual S32 setVBOComVoltage(U32 voltage) = 0;
    virtual S32 getVBOComVoltage(U32* voltage) = 0;
    virtual S32 getPanelAttr(VYR_MW_PANEL_ATTR_S* panelAttr) = 0;
    virtual S32 dumpPanelList() = 0;
    virtual S32 setPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) = 0;
    virtual S32 getPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) = 0;
    virtual S32 SetPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S* PanelTimingInfo) = 0;
    virtual S32 getPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S* PanelTimingInfo) = 0;
    virtual S32 getPanelID(CHAR* pStr) = 0;
    virtual S32 getPanelSize(CHAR* panelSize) = 0;
    virtual S32 screenShift() = 0;
    virtual S32 getOutput4k2k(U32* mode) = 0;
    virtual S32 setOutput4k2k(U32 mode) = 0;
    virtual S32 setBoxOutputDispPara(VYR_MW_CROP_RECT_S para) = 0;
    virtual S32 getBoxOutputDispPara(VYR_MW_CROP_RECT_S* current, VYR_MW_CROP_RECT_S* min,
                                     VYR_MW_CROP_RECT_S* max) = 0;
    virtual S32 getBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E* pformat) = 0;
    virtual S32 setBoxOutputFormat(VYR_MW_VIDEO_OUTPUT_ENC_FMT_E format) = 0;
    virtual S32 getPanelIOCtrl(S32 itemId, VYR_BOOL* value) = 0;
    virtual S32 setPanelIOCtrl(S32 itemId, VYR_BOOL value) = 0;
    virtual S32 setOLEDPixelShiftEnable(VYR_BOOL enable) = 0;
    virtual S32 setLineODIndex(S32 tmpIndex) = 0;
    virtual S32 getLineODIndex(S32* index) = 0;
    virtual S32 getLineODListTable(Array<char*>* data) = 0;
    virtual S32 getSupportedTvResolution(Array<long>* array) = 0;
    virtual S32 restoreBoxOutput() = 0;
    virtual S32 setTIMode(S32 mode) = 0;
    virtual S32 getTIMode(S32* mode) = 0;
    virtual S32 setLvdsSwapPort(S32 port) = 0;
    virtual S32 getLvdsSwapPort(S32* pPort) = 0;
    virtual S32 setPanelSequence(VYR_MW_PANEL_SEQUENCE_E type, S32 value) = 0;
    virtual S32 getPanelSequence(VYR_MW_PANEL_SEQUENCE_E type, S32* pValue) = 0;
    virtual S32 setPowerOnVsync(VYR_BOOL enable) = 0;
    virtual S32 setPanelVCC(VYR_BOOL enable) = 0;
    virtual S32 setLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E mode) = 0;
    virtual S32 getLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E* mode) = 0;
    virtual S32 setBacklightInversion(S32 polarity) = 0;
    virtual S32 getBacklightInversion(S32* polarity) = 0;
    virtual ~VyrCommonPanelCtrlInterface();
};

#endif  // VYRCOMMONPANELCTRLINTERFACE_H
