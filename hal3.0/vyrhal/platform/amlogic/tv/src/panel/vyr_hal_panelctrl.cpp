// The panel controller object: the factory hook, the cached attribute
// getters, the setters over the panel function layer and the sysfs sequences.
#include <cstring>

#include <log/log.h>

#include "VyrHalPanelCtrl.h"
#include "amlapi_panel.h"
#include "panelctrl_state.h"
#include "vyrhal_report.h"
#include "vyrhal_soc_objects.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@VyrHalPanelCtrl"

VyrHalPanelCtrl* VyrHalPanelCtrl::mPanel = nullptr;
VyrMutex VyrHalPanelCtrl::mLockInstance;

namespace {

const char kLcdEnable[] = "/sys/class/lcd/enable";
const char kDisplayMode[] = "/sys/class/display/mode";
const char kEarlySuspend[] = "/sys/power/early_suspend_trigger";

// The cached record as every cache getter sees it.
lcd_cusIntfAttr_s cached(S32* result) {
    lcd_cusIntfAttr_s attr;
    std::memset(&attr, 0, sizeof attr);
    *result = PanelGetLcdAttr(&attr);
    return attr;
}

// A setter that reports the layer's failure as -1.
S32 checked(const char* func, int line, int ret) {
    if (ret < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", func, line);
        return -1;
    }
    return 0;
}

template <class T>
S32 answer(T* out, unsigned int value, S32 result) {
    *out = static_cast<T>(value);
    return result;
}

}  // namespace

#define PANEL_SET(call, value)                                             \
    (ALOGD("[func: %s][line: %d], %d ", __func__, __LINE__, (int)(value)), \
     checked(__func__, __LINE__, (call)))
#define PANEL_SET_SPREAD(call, value)                                        \
    (ALOGD("[func: %s][line: %d], %d!!!", __func__, __LINE__, (int)(value)), \
     checked(__func__, __LINE__, (call)))
#define PANEL_GET(out, field)                     \
    do {                                          \
        VYRHAL_CHECK_PTR(out);                    \
        S32 result;                               \
        lcd_cusIntfAttr_s attr = cached(&result); \
        return answer((out), attr.field, result); \
    } while (0)

VyrHalPanelCtrl::VyrHalPanelCtrl() {
    m_pIni[0] = nullptr;
}

VyrHalPanelCtrl::~VyrHalPanelCtrl() = default;

VyrHalPanelCtrl* VyrHalPanelCtrl::instance() {
    Autolock lock(mLockInstance);
    if (mPanel == nullptr) {
        mPanel = new VyrHalPanelCtrl();
    }
    return mPanel;
}

VyrCommonPanelCtrlInterface* vyrhalSocPanelCtrl() {
    return VyrHalPanelCtrl::instance();
}

S32 VyrHalPanelCtrl::deInit() {
    return 0;
}
S32 VyrHalPanelCtrl::setPath(CHAR*) {
    return 0;
}
S32 VyrHalPanelCtrl::getTotalNum(U32* totalNum, U32* index) {
    VYRHAL_CHECK_PTR(totalNum);
    VYRHAL_CHECK_PTR(index);
    *totalNum = m_u8PanelTotalNum;
    *index = m_u8ProjectId;
    return 0;
}
S32 VyrHalPanelCtrl::setPanelIndex(U32) {
    return 0;
}
S32 VyrHalPanelCtrl::getCurrentPanelSupportLocaldimming(VYR_BOOL* support) {
    VYRHAL_CHECK_PTR(support);
    *support = VYR_FALSE;
    return 0;
}
S32 VyrHalPanelCtrl::setLocalDimmingEnable(VYR_BOOL) {
    return 0;
}
S32 VyrHalPanelCtrl::setLocalDimmingMode(U32) {
    return 0;
}
S32 VyrHalPanelCtrl::setLocalDimmingBackLightEnable(VYR_BOOL) {
    return 0;
}
S32 VyrHalPanelCtrl::setLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E) {
    return 0;
}
S32 VyrHalPanelCtrl::getLocalDimmingDemoMode(VYR_MW_LOCALDIMMING_DEMO_MODE_E* demoMode) {
    VYRHAL_CHECK_PTR(demoMode);
    *demoMode = static_cast<VYR_MW_LOCALDIMMING_DEMO_MODE_E>(0);
    return 0;
}
S32 VyrHalPanelCtrl::getLDHorseLightIsRunning(VYR_BOOL* state) {
    VYRHAL_CHECK_PTR(state);
    *state = VYR_FALSE;
    return 0;
}
S32 VyrHalPanelCtrl::setLocalDimmingSpiEnable(VYR_BOOL) {
    return 0;
}

S32 VyrHalPanelCtrl::setPowerOn(VYR_BOOL enable) {
    ALOGE("enter [func: %s][line: %d], enable = %d ", __func__, __LINE__, enable);
    if (PanelsetPowerOn(enable) < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
    }
    ALOGE("exit [func: %s][line: %d], enable = %d", __func__, __LINE__, enable);
    return 0;
}
S32 VyrHalPanelCtrl::getPowerOn(VYR_BOOL* enable) {
    PANEL_GET(enable, IntfOutEnable);
}
S32 VyrHalPanelCtrl::setBacklight(VYR_BOOL enable) {
    return PANEL_SET(PanelsetBacklight(enable), enable);
}
S32 VyrHalPanelCtrl::getBacklight(VYR_BOOL* enable) {
    PANEL_GET(enable, Backlight_Status);
}
S32 VyrHalPanelCtrl::getPanelIntfType(VYR_MW_INTFTYPE_E* intfType) {
    VYRHAL_CHECK_PTR(intfType);
    S32 result;
    lcd_cusIntfAttr_s attr = cached(&result);
    if (attr.IntfType == 1) {
        *intfType = static_cast<VYR_MW_INTFTYPE_E>(0);  // LVDS
    } else if (attr.IntfType == 2) {
        *intfType = static_cast<VYR_MW_INTFTYPE_E>(1);  // V-by-One
    }
    return result;
}
S32 VyrHalPanelCtrl::setPanelIntfOutEnable(VYR_BOOL onOff) {
    return PANEL_SET(PanelsetEnable(onOff), onOff);
}
S32 VyrHalPanelCtrl::getPanelIntfOutEnable(VYR_BOOL* onOff) {
    PANEL_GET(onOff, IntfOutEnable);
}
S32 VyrHalPanelCtrl::setPanelSpreadEnable(VYR_BOOL onOff) {
    return PANEL_SET(PanelsetSpreadEnable(onOff), onOff);
}
S32 VyrHalPanelCtrl::getPanelSpreadEnable(VYR_BOOL* onOff) {
    PANEL_GET(onOff, PanelSpreadEnable);
}
S32 VyrHalPanelCtrl::setPanelSpreadRatio(U32 ratio) {
    return PANEL_SET_SPREAD(PanelsetSpreadRatio(static_cast<Spread_Ratio_type_e>(ratio)), ratio);
}
S32 VyrHalPanelCtrl::getPanelSpreadRatio(U32* ratio) {
    PANEL_GET(ratio, PanelSpreadRatio);
}
S32 VyrHalPanelCtrl::setPanelSpreadFreq(U32 freq) {
    return PANEL_SET_SPREAD(PanelsetSpreadFreq(static_cast<int>(freq)), freq);
}
S32 VyrHalPanelCtrl::getPanelSpreadFreq(U32* freq) {
    PANEL_GET(freq, PanelSpreadFreq);
}
S32 VyrHalPanelCtrl::setPanelDrvCurrent(U32) {
    return 0;
}
S32 VyrHalPanelCtrl::getPanelDrvCurrent(U32*) {
    return 0;
}
S32 VyrHalPanelCtrl::setPanelComVoltage(U32) {
    return 0;
}
S32 VyrHalPanelCtrl::getPanelComVoltage(U32* voltage) {
    VYRHAL_CHECK_PTR(voltage);
    *voltage = 0;
    return 0;
}
S32 VyrHalPanelCtrl::getPanelEmphasis(U32* ems) {
    PANEL_GET(ems, PanelEmphasis);
}
S32 VyrHalPanelCtrl::setPanelEmphasis(U32 ems) {
    return PANEL_SET(PanelsetEmphasis(ems), ems);
}
S32 VyrHalPanelCtrl::getPanelSwing(U32* ems) {
    PANEL_GET(ems, PanelDrvCurrent);
}
S32 VyrHalPanelCtrl::setPanelSwing(U32 ems) {
    return PANEL_SET(PanelsetPanelSwing(static_cast<int>(ems)), ems);
}
S32 VyrHalPanelCtrl::setLvdsEnable(VYR_BOOL onOff) {
    return PANEL_SET(PanelsetLvdsEnable(onOff), onOff);
}
S32 VyrHalPanelCtrl::getLvdsEnable(VYR_BOOL* onOff) {
    PANEL_GET(onOff, IntfOutEnable);
}
S32 VyrHalPanelCtrl::setLvdsSpreadEnable(VYR_BOOL onOff) {
    return PANEL_SET(PanelsetLvdsSpreadEnable(onOff), onOff);
}
S32 VyrHalPanelCtrl::getLvdsSpreadEnable(VYR_BOOL* onOff) {
    PANEL_GET(onOff, PanelSpreadEnable);
}
S32 VyrHalPanelCtrl::setLvdsSpreadRatio(U32 ratio) {
    return PANEL_SET_SPREAD(PanelsetLvdsSpreadRatio(static_cast<Spread_Ratio_type_e>(ratio)), ratio);
}
S32 VyrHalPanelCtrl::getLvdsSpreadRatio(U32* ratio) {
    PANEL_GET(ratio, PanelSpreadRatio);
}
S32 VyrHalPanelCtrl::setLvdsSpreadFreq(S32 freq) {
    return PANEL_SET_SPREAD(PanelsetLvdsSpreadFreq(freq), freq);
}
S32 VyrHalPanelCtrl::getLvdsSpreadFreq(S32* freq) {
    PANEL_GET(freq, PanelSpreadFreq);
}
S32 VyrHalPanelCtrl::setLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E) {
    return 0;
}
S32 VyrHalPanelCtrl::getLvdsDrvCurrent(VYR_MW_PANEL_LVDS_CURRENT_E*) {
    return 0;
}
S32 VyrHalPanelCtrl::setLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E) {
    return 0;
}
S32 VyrHalPanelCtrl::getLvdsComVoltage(VYR_MW_PANEL_LVDS_VOLTAGE_E* voltage) {
    VYRHAL_CHECK_PTR(voltage);
    *voltage = static_cast<VYR_MW_PANEL_LVDS_VOLTAGE_E>(0);
    return 0;
}
S32 VyrHalPanelCtrl::setVBOSpreadRatio(U32 ratio) {
    return PANEL_SET_SPREAD(PanelsetVBOSpreadRatio(static_cast<Spread_Ratio_type_e>(ratio)), ratio);
}
S32 VyrHalPanelCtrl::getVBOSpreadRatio(U32* ratio) {
    PANEL_GET(ratio, PanelSpreadRatio);
}
S32 VyrHalPanelCtrl::setVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E freq) {
    return PANEL_SET_SPREAD(PanelsetVBOSpreadFreq(freq), freq);
}
S32 VyrHalPanelCtrl::getVBOSpreadFreq(VYR_MW_PANEL_VBO_SSFREQ_E* freq) {
    PANEL_GET(freq, PanelSpreadFreq);
}
S32 VyrHalPanelCtrl::setVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E) {
    return 0;
}
S32 VyrHalPanelCtrl::getVBODrvCurrent(VYR_MW_PANEL_VBO_CURRENT_E*) {
    return 0;
}
S32 VyrHalPanelCtrl::setVBOEmphasis(U32 emphasis) {
    return PANEL_SET(PanelsetVBOEmphasis(emphasis), emphasis);
}
S32 VyrHalPanelCtrl::getVBOEmphasis(U32* emphasis) {
    PANEL_GET(emphasis, PanelEmphasis);
}
S32 VyrHalPanelCtrl::setVBOComVoltage(U32) {
    return 0;
}
S32 VyrHalPanelCtrl::getVBOComVoltage(U32* voltage) {
    VYRHAL_CHECK_PTR(voltage);
    *voltage = 0;
    return 0;
}
S32 VyrHalPanelCtrl::getPanelAttr(VYR_MW_PANEL_ATTR_S* panelAttr) {
    VYRHAL_CHECK_PTR(panelAttr);
    S32 result;
    lcd_cusIntfAttr_s attr = cached(&result);
    panelAttr->width = attr.Width;
    panelAttr->height = attr.Height;
    panelAttr->aspect = VYR_MW_PANEL_ASPECT_16_9;
    return result;
}
S32 VyrHalPanelCtrl::dumpPanelList() {
    return 0;
}
S32 VyrHalPanelCtrl::setPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) {
    return checked(__func__, __LINE__, PanelsetPMWInfo(pwmInfo));
}
S32 VyrHalPanelCtrl::getPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) {
    return checked(__func__, __LINE__, PanelgetPMWInfo(pwmInfo));
}
S32 VyrHalPanelCtrl::SetPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S*) {
    return 0;
}
S32 VyrHalPanelCtrl::getPanelTimingInfo(VYR_MW_PANEL_TIMING_INFO_S*) {
    return 0;
}
// The interface carries no length: the whole name goes to the caller.
S32 VyrHalPanelCtrl::getPanelID(CHAR* pStr) {
    VYRHAL_CHECK_PTR(pStr);
    std::memcpy(pStr, m_CurrentPanelName.c_str(), m_CurrentPanelName.size() + 1);
    return 0;
}
// Two characters, terminated only when the size text is shorter.
S32 VyrHalPanelCtrl::getPanelSize(CHAR* panelSize) {
    VYRHAL_CHECK_PTR(panelSize);
    size_t count = m_CurrentPanelSize.size() < 2 ? m_CurrentPanelSize.size() + 1 : 2;
    std::memcpy(panelSize, m_CurrentPanelSize.c_str(), count);
    ALOGD("[func: %s][line: %d], panelSize:%s ", __func__, __LINE__, m_CurrentPanelSize.c_str());
    return 0;
}
S32 VyrHalPanelCtrl::screenShift() {
    return 0;
}
S32 VyrHalPanelCtrl::setTIMode(S32 mode) {
    PanelSetTIMode(mode);
    return 0;
}
S32 VyrHalPanelCtrl::getTIMode(S32* mode) {
    VYRHAL_CHECK_PTR(mode);
    *mode = PanelGetTIMode();
    return 0;
}
S32 VyrHalPanelCtrl::setLvdsSwapPort(S32 port) {
    PanelSetPortSwap(port);
    return 0;
}
S32 VyrHalPanelCtrl::getLvdsSwapPort(S32* pPort) {
    VYRHAL_CHECK_PTR(pPort);
    *pPort = PanelGetPortSwap();
    return 0;
}
S32 VyrHalPanelCtrl::setPowerOnVsync(VYR_BOOL enable) {
    ALOGD("enter function: %s ,line %d enable = %d", __func__, __LINE__, enable);
    if (enable) {
        tvWriteSysfs(kEarlySuspend, "0");
        tvWriteSysfs(kLcdEnable, "1");
        tvWriteSysfs(kDisplayMode, display_mode);
    } else {
        tvWriteSysfs(kDisplayMode, "dummy_p");
        tvWriteSysfs(kLcdEnable, "0");
        tvWriteSysfs(kEarlySuspend, "1");
    }
    ALOGD("exit function: %s ,line %d enable = %d", __func__, __LINE__, enable);
    return 0;
}
S32 VyrHalPanelCtrl::setPanelVCC(VYR_BOOL enable) {
    ALOGD("enter function: %s ,line %d enable = %d", __func__, __LINE__, enable);
    tvWriteSysfs(kLcdEnable, enable ? "1" : "0");
    ALOGD("exit function: %s ,line %d enable = %d", __func__, __LINE__, enable);
    return 0;
}
S32 VyrHalPanelCtrl::setLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E mode) {
    static const int kBits[] = {6, 8, 10};
    int index = static_cast<int>(mode);
    PanelSetLCDBits(index >= 0 && index < 3 ? kBits[index] : 0);
    return 0;
}
S32 VyrHalPanelCtrl::getLVDSTIBitMode(VYR_MW_LVDS_TI_BIT_MODE_E* mode) {
    VYRHAL_CHECK_PTR(mode);
    switch (PanelGetLCDBits()) {
        case 6:
            *mode = static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(0);
            break;
        case 8:
            *mode = static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(1);
            break;
        case 10:
            *mode = static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(2);
            break;
        default:
            break;
    }
    return 0;
}
S32 VyrHalPanelCtrl::setBacklightInversion(S32 polarity) {
    PanelSetBacklightPWMSwap(polarity);
    return 0;
}
S32 VyrHalPanelCtrl::getBacklightInversion(S32* polarity) {
    VYRHAL_CHECK_PTR(polarity);
    *polarity = PanelGetBacklightPWMSwap();
    return 0;
}

int VyrHalPanelCtrl::getPanelIniInt(const char* path, const char* section, const char* key, int def_value) {
    return PanelgetIniInt(path, section, key, def_value);
}
char* VyrHalPanelCtrl::getPanelIniString(const char* path, const char* section, const char* key,
                                         const char* def_value) {
    return PanelgetIniString(path, section, key, def_value);
}
S32 VyrHalPanelCtrl::getPanelTotalNum(U8* totalNum) {
    VYRHAL_CHECK_PTR(totalNum);
    *totalNum = static_cast<U8>(m_u8PanelTotalNum & 0xff);
    return 0;
}
S32 VyrHalPanelCtrl::getPanelIndex(U8* index) {
    VYRHAL_CHECK_PTR(index);
    *index = static_cast<U8>(m_u8ProjectId & 0xff);
    return 0;
}
const char* VyrHalPanelCtrl::getCurrentPanelName() {
    return m_CurrentPanelName.c_str();
}
