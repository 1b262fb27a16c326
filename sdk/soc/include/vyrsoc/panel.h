#pragma once
// Panel and energy: panel power and output, backlight, spread spectrum,
// swing and emphasis, the factory switches (port swap, TI mode, bit depth,
// backlight polarity, reverse), the backlight PWM channels, the DDR spread
// ratio, the panel ini files and the platform's TV configuration file.
//
// aml_panel.ini is this SoC's own ini text: "[section]" lines, "key = value"
// lines, "#" or ";" comments; section and key names in any case. The
// attribute parser reads section "lcd_Attr" (see lcd_cusIntfAttr_s). Files go
// through the root prefix. Tests program the state through vyrsoc::sim::panel().
#include <map>
#include <string>

#include "vyrsoc/sim.h"

typedef enum {
    Spread_Ratio_Disable = 0,
    Spread_Ratio_5000PPM,
    Spread_Ratio_10000ppm,
    Spread_Ratio_15000ppm,
    Spread_Ratio_20000ppm,
    Spread_Ratio_25000ppm,
} Spread_Ratio_type_e;

// Panel attributes as AML_HAL_PANEL_Parse_Ini fills them; the key of each
// field in section "lcd_Attr" is named beside it (a missing key gives 0).
typedef struct lcd_cusIntfAttr_s {
    unsigned int Power_Status;       // power_status
    unsigned int Backlight_Status;   // backlight_status
    unsigned int PanelSpreadEnable;  // spread_enable
    unsigned int PanelSpreadRatio;   // spread_ratio
    unsigned int PanelSpreadFreq;    // spread_freq
    unsigned int PanelDrvCurrent;    // drv_current (the swing level)
    unsigned int PanelComVoltage;    // com_voltage
    unsigned int PanelEmphasis;      // emphasis
    unsigned int IntfType;           // intf_type: 1 LVDS, 2 V-by-One
    unsigned int IntfOutEnable;      // intf_out_enable
    unsigned int Width;              // width
    unsigned int Height;             // height
} lcd_cusIntfAttr_t;

extern "C" {
int AML_HAL_PANEL_SetPowerOn(int is_enable);
int AML_HAL_PANEL_SetEnable(int is_enable);
int AML_HAL_PANEL_SetLvdsEnable(int is_enable);
int AML_HAL_PANEL_SilencePowerOn(void);
int AML_HAL_PANEL_SetSilenceOutput(int is_enable);
int AML_HAL_PANEL_SetBacklight(int is_enable);
int AML_HAL_PANEL_SetSpreadEnable(int onOff);
int AML_HAL_PANEL_SetSpreadRatio(Spread_Ratio_type_e ratio);
int AML_HAL_PANEL_SetSpreadFreq(int freq);
int AML_HAL_PANEL_SetLvdsSpreadEnable(int onOff);
int AML_HAL_PANEL_SetLvdsSpreadRatio(Spread_Ratio_type_e ratio);
int AML_HAL_PANEL_SetLvdsSpreadFreq(int freq);
int AML_HAL_PANEL_SetVboSpreadRatio(Spread_Ratio_type_e ratio);
int AML_HAL_PANEL_SetVboSpreadFreq(int freq);
int AML_HAL_PANEL_SetSwingLevel(int level);
int AML_HAL_PANEL_SetEmphasis(unsigned int emphasis);

int AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max(int index, int value);
int AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Min(int index, int value);
int AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Max(int index);
int AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Min(int index);
int AML_HAL_PANEL_FACTORY_Set_Port_Swap(int value);
int AML_HAL_PANEL_FACTORY_Set_Ti_Mode(int value);
int AML_HAL_PANEL_FACTORY_Set_Lcd_Bits(int value);
int AML_HAL_PANEL_FACTORY_Set_BL_PWM_Swap(int value);
int AML_HAL_PANEL_FACTORY_Set_Reverse(int value);
int AML_HAL_PANEL_FACTORY_Get_Port_Swap(void);
int AML_HAL_PANEL_FACTORY_Get_Ti_Mode(void);
int AML_HAL_PANEL_FACTORY_Get_Lcd_Bits(void);
int AML_HAL_PANEL_FACTORY_Get_BL_PWM_Swap(void);
int AML_HAL_PANEL_FACTORY_Get_Reverse(void);

// 0 when the file has a section "lcd_Attr" (the record is then filled),
// -1 when it cannot be read or lacks the section (the record is untouched).
int AML_HAL_PANEL_Parse_Ini(const char* path, lcd_cusIntfAttr_t* attr);
int AML_HAL_PANEL_IniGetInt(const char* path, const char* section, const char* key, int def_value);
// A copy the caller releases with free(); the default's copy when the file
// or the key is missing; null only when there is neither.
char* AML_HAL_PANEL_IniGetString(const char* path, const char* section, const char* key,
                                 const char* def_value);
// The descriptions of the panels this SoC knows, one line each, into `buf`
// (`size` bytes, always terminated); the length written, or -1.
int GetAllPanelDescription(char* buf, int size);

// Backlight PWM channel `channel` (0 or 1).
int AML_HAL_ENERGY_SetPWMParameter(int channel, unsigned int freq, int polarity, unsigned int duty,
                                   int flags);
int AML_HAL_ENERGY_GetPWMParameter(int channel, unsigned int* freq, int* polarity, unsigned int* duty);
int AML_HAL_ENERGY_setDdrSpreadRatio(int ratio);

// Loads the platform's TV configuration file; 0, or -1 when it cannot be read.
int tv_config_load(const char* file_name);
}

namespace vyrsoc::sim {

struct PwmChannel {
    unsigned int freq = 0;
    int polarity = 1;
    unsigned int duty = 0;
    int flags = 0;
};

struct PanelState {
    int powerOn = 0;
    int enable = 0;
    int lvdsEnable = 0;
    int silencePowerOns = 0;
    int silenceOutput = 0;
    int backlight = 0;
    int spreadEnable = 0, spreadRatio = 0, spreadFreq = 0;
    int lvdsSpreadEnable = 0, lvdsSpreadRatio = 0, lvdsSpreadFreq = 0;
    int vboSpreadRatio = 0, vboSpreadFreq = 0;
    int swingLevel = 0;
    unsigned int emphasis = 0;
    std::map<int, int> pwmDutyMax;  // PWM index -> duty
    std::map<int, int> pwmDutyMin;
    int portSwap = 0, tiMode = 0, lcdBits = 8, blPwmSwap = 0, reverse = 0;
    PwmChannel pwm[2];
    int ddrSpreadRatio = 0;
    std::string tvConfig;  // the last TV configuration file loaded
    std::string descriptions = "P0 1920x1080 LVDS\nP1 3840x2160 VBYONE\n";
};

Family<PanelState>& panel();

}  // namespace vyrsoc::sim
