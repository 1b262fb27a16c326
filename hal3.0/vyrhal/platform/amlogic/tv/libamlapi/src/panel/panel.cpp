// Panel function layer over the SoC panel and energy library.
#include "amlapi_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <log/log.h>

#undef LOG_TAG
#define LOG_TAG "hdi_panel"

namespace {

lcd_cusIntfAttr_s lcd_cusIntfAttr;

constexpr int kIPwmSelector = 1;
constexpr int kVPwmSelector = 0;
// Arguments of the SoC PWM call that this board never varies.
constexpr int kPwmPolarityArg = 1;
constexpr int kPwmFlagsArg = 273;
constexpr size_t kDescriptionScratch = 128 * 1024;

// The SoC channel of a PWM type, or -1.
int pwmSelector(VYR_MW_PWM_TYPE_E type) {
    if (type == VYR_MW_PWM_TYPE_IPWM) {
        return kIPwmSelector;
    }
    if (type == VYR_MW_PWM_TYPE_VPWM) {
        return kVPwmSelector;
    }
    return -1;
}

// The PWM item of a name; this SoC keeps none.
int GetPWMItem(const char* name, unsigned int* rw_val) {
    (void)name;
    (void)rw_val;
    return 0;
}

int readPwmItem(const char* name, unsigned int* rw_val) {
    return GetPWMItem(name, rw_val) > 0 ? 0 : -1;
}

int factorySet(const char* func, int value, int (*call)(int)) {
    ALOGD("%s, value = %d ", func, value);
    return call(value);
}

}  // namespace

extern "C" {

int PanelGetLcdAttr(lcd_cusIntfAttr_s* mlcd_cusIntfAttr) {
    if (mlcd_cusIntfAttr == nullptr) {
        ALOGE("%s, mlcd_vyrInfAttr is NULL", __func__);
        return -1;
    }
    *mlcd_cusIntfAttr = lcd_cusIntfAttr;
    return 0;
}

int PanelcusIntfAttr_Init(const char* path) {
    if (path == nullptr) {
        ALOGE("%s, get panel ini path failed", __func__);
        return -1;
    }
    // Parsed into a copy: a failed parse leaves the cache as it was.
    lcd_cusIntfAttr_s parsed = lcd_cusIntfAttr;
    if (AML_HAL_PANEL_Parse_Ini(path, &parsed) != 0) {
        ALOGE("%s, AML_HAL_PANEL_Parse_Ini failed!!!", __func__);
        return -1;
    }
    lcd_cusIntfAttr = parsed;
    return 0;
}

int PanelsetPowerOn(int is_enable) {
    lcd_cusIntfAttr.IntfOutEnable = static_cast<unsigned int>(is_enable);
    return AML_HAL_PANEL_SetPowerOn(is_enable);
}

int PanelsetEnable(int is_enable) {
    lcd_cusIntfAttr.IntfOutEnable = static_cast<unsigned int>(is_enable);
    return AML_HAL_PANEL_SetEnable(is_enable);
}

int PanelsetLvdsEnable(int is_enable) {
    lcd_cusIntfAttr.IntfOutEnable = static_cast<unsigned int>(is_enable);
    return AML_HAL_PANEL_SetLvdsEnable(is_enable);
}

int PanelsilencePowerOn() {
    lcd_cusIntfAttr.IntfOutEnable = 1;
    return AML_HAL_PANEL_SilencePowerOn();
}

int PanelsetSilenceOuput(int is_enable) {
    return AML_HAL_PANEL_SetSilenceOutput(is_enable);
}

int PanelsetBacklight(int is_enable) {
    lcd_cusIntfAttr.Backlight_Status = static_cast<unsigned int>(is_enable);
    return AML_HAL_PANEL_SetBacklight(is_enable);
}

int PanelsetSpreadEnable(int onOff) {
    lcd_cusIntfAttr.PanelSpreadEnable = static_cast<unsigned int>(onOff);
    return AML_HAL_PANEL_SetSpreadEnable(onOff);
}

int PanelsetSpreadRatio(Spread_Ratio_type_e ratio) {
    lcd_cusIntfAttr.PanelSpreadRatio = static_cast<unsigned int>(ratio);
    return AML_HAL_PANEL_SetSpreadRatio(ratio);
}

int PanelsetSpreadFreq(int freq) {
    lcd_cusIntfAttr.PanelSpreadFreq = static_cast<unsigned int>(freq);
    return AML_HAL_PANEL_SetSpreadFreq(freq);
}

int PanelsetLvdsSpreadEnable(int onOff) {
    lcd_cusIntfAttr.PanelSpreadEnable = static_cast<unsigned int>(onOff);
    return AML_HAL_PANEL_SetLvdsSpreadEnable(onOff);
}

int PanelsetLvdsSpreadRatio(Spread_Ratio_type_e ratio) {
    lcd_cusIntfAttr.PanelSpreadRatio = static_cast<unsigned int>(ratio);
    return AML_HAL_PANEL_SetLvdsSpreadRatio(ratio);
}

int PanelsetLvdsSpreadFreq(int freq) {
    lcd_cusIntfAttr.PanelSpreadFreq = static_cast<unsigned int>(freq);
    return AML_HAL_PANEL_SetLvdsSpreadFreq(freq);
}

int PanelsetVBOSpreadRatio(Spread_Ratio_type_e ratio) {
    lcd_cusIntfAttr.PanelSpreadRatio = static_cast<unsigned int>(ratio);
    return AML_HAL_PANEL_SetVboSpreadRatio(ratio);
}

int PanelsetVBOSpreadFreq(int freq) {
    lcd_cusIntfAttr.PanelSpreadFreq = static_cast<unsigned int>(freq);
    return AML_HAL_PANEL_SetVboSpreadFreq(freq);
}

int PanelsetPanelSwing(int ems) {
    lcd_cusIntfAttr.PanelDrvCurrent = static_cast<unsigned int>(ems);
    return AML_HAL_PANEL_SetSwingLevel(ems);
}

int PanelsetEmphasis(unsigned int ems) {
    lcd_cusIntfAttr.PanelEmphasis = ems;
    return AML_HAL_PANEL_SetEmphasis(ems);
}

int PanelsetVBOEmphasis(unsigned int emphasis) {
    lcd_cusIntfAttr.PanelEmphasis = emphasis;
    return AML_HAL_PANEL_SetEmphasis(emphasis);
}

int PanelsetPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) {
    if (pwmInfo == nullptr) {
        ALOGE("%s, pwmInfo == NULL", __func__);
        return -1;
    }
    int selector = pwmSelector(pwmInfo->enPWMType);
    if (selector < 0) {
        ALOGE("%s, illegal parameter enPWMType = %d", __func__, pwmInfo->enPWMType);
        return -1;
    }
    if (pwmInfo->bInversion != VYR_FALSE && pwmInfo->bInversion != VYR_TRUE) {
        ALOGE("%s, illegal parameter bInversion, it must be 0 or 1", __func__);
        return -1;
    }
    PanelsetBacklight(pwmInfo->bEnable);
    if (pwmInfo->u32Duty > 255) {
        ALOGE("%s, illegal parameter u32Duty, it must be from 0 to 255", __func__);
        return -1;
    }
    return AML_HAL_ENERGY_SetPWMParameter(selector, pwmInfo->u32Freq, kPwmPolarityArg, pwmInfo->u32Duty,
                                          kPwmFlagsArg);
}

int PanelgetPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo) {
    if (pwmInfo == nullptr) {
        ALOGE("%s, pwmInfo == NULL", __func__);
        return -1;
    }
    pwmInfo->bEnable = static_cast<VYR_BOOL>(lcd_cusIntfAttr.Backlight_Status);
    int selector = pwmSelector(pwmInfo->enPWMType);
    if (selector < 0) {
        ALOGE("%s, pwmInfo->enPWMType error", __func__);
        return -1;
    }
    unsigned int freq = 0;
    int polarity = 1;
    unsigned int duty = 0;
    if (AML_HAL_ENERGY_GetPWMParameter(selector, &freq, &polarity, &duty) < 0) {
        ALOGE("%s, fail", __func__);
        return -1;
    }
    if (polarity == 0) {
        pwmInfo->bInversion = VYR_TRUE;
    } else if (polarity == 1) {
        pwmInfo->bInversion = VYR_FALSE;
    }
    pwmInfo->u32Freq = freq;
    pwmInfo->u32Duty = duty;
    return 0;
}

int PanelgetBackLightPWMMax(unsigned int* pwmMax) {
    if (pwmMax == nullptr) {
        return -1;
    }
    *pwmMax = static_cast<unsigned int>(AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Max(0));
    return 0;
}

int PanelgetBackLightPWMMin(unsigned int* pwmMin) {
    if (pwmMin == nullptr) {
        return -1;
    }
    *pwmMin = static_cast<unsigned int>(AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Min(0));
    return 0;
}

int PanelsetBackLightPWMMax(unsigned int pwmMax) {
    return AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max(0, static_cast<int>(pwmMax));
}

int PanelsetBackLightPWMMin(unsigned int pwmMin) {
    return AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Min(0, static_cast<int>(pwmMin));
}

int PanelSetPWMDutyMax(int index, int value) {
    ALOGD("%s, index = %d, value = %d ", __func__, index, value);
    return AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max(index, value);
}

int PanelSetPWMDutyMin(int index, int value) {
    ALOGD("%s, index = %d, value = %d ", __func__, index, value);
    return AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Min(index, value);
}

int PanelGetPWMDutyMax(int index) {
    ALOGD("%s, index = %d ", __func__, index);
    return AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Max(index);
}

int PanelGetPWMDutyMin(int index) {
    ALOGD("%s, index = %d ", __func__, index);
    return AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Min(index);
}

int PanelSetPortSwap(int value) {
    return factorySet(__func__, value, AML_HAL_PANEL_FACTORY_Set_Port_Swap);
}

int PanelSetTIMode(int value) {
    return factorySet(__func__, value, AML_HAL_PANEL_FACTORY_Set_Ti_Mode);
}

int PanelSetLCDBits(int value) {
    return factorySet(__func__, value, AML_HAL_PANEL_FACTORY_Set_Lcd_Bits);
}

int PanelSetBacklightPWMSwap(int value) {
    return factorySet(__func__, value, AML_HAL_PANEL_FACTORY_Set_BL_PWM_Swap);
}

int PanelSetReverse(int value) {
    return factorySet(__func__, value, AML_HAL_PANEL_FACTORY_Set_Reverse);
}

int PanelGetPortSwap() {
    return AML_HAL_PANEL_FACTORY_Get_Port_Swap();
}

int PanelGetTIMode() {
    return AML_HAL_PANEL_FACTORY_Get_Ti_Mode();
}

int PanelGetLCDBits() {
    return AML_HAL_PANEL_FACTORY_Get_Lcd_Bits();
}

int PanelGetBacklightPWMSwap() {
    return AML_HAL_PANEL_FACTORY_Get_BL_PWM_Swap();
}

int PanelGetReverse() {
    return AML_HAL_PANEL_FACTORY_Get_Reverse();
}

int PanelgetIniInt(const char* path, const char* section, const char* key, int def_value) {
    return AML_HAL_PANEL_IniGetInt(path, section, key, def_value);
}

char* PanelgetIniString(const char* path, const char* section, const char* key, const char* def_value) {
    return AML_HAL_PANEL_IniGetString(path, section, key, def_value);
}

int GetPanelModelName(char* pStr) {
    (void)pStr;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kDescriptionScratch]);
    if (!buffer) {
        ALOGE("%s, malloc buffer memory error!!!", __func__);
        return -1;
    }
    std::memset(buffer.get(), 0, kDescriptionScratch);
    GetAllPanelDescription(buffer.get(), static_cast<int>(kDescriptionScratch));
    return -1;
}

int GetPWMDuty(unsigned int* rw_val, int grp_ind) {
    char name[64];
    std::snprintf(name, sizeof name, "pwm_%d_%s", grp_ind, "duty");
    return readPwmItem(name, rw_val);
}

int GetPWMFreq(unsigned int* rw_val, int grp_ind) {
    char name[64];
    std::snprintf(name, sizeof name, "pwm_%d_%s", grp_ind, "freq");
    return readPwmItem(name, rw_val);
}

int GetPWMReg(unsigned int* rw_val, int grp_ind, int reg_ind) {
    char name[64];
    if (reg_ind >= 0) {
        std::snprintf(name, sizeof name, "pwm_%d_%s%d", grp_ind, "reg", reg_ind);
    } else {
        std::snprintf(name, sizeof name, "pwm_%d_%s", grp_ind, "reg");
    }
    return readPwmItem(name, rw_val);
}

int EMIsetDdrSpreadEnable(int) {
    return -1;
}

int EMIsetDdrSpreadRatio(int) {
    return -1;
}

}  // extern "C"
