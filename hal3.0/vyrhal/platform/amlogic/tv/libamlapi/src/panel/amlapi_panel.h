#ifndef AMLAPI_PANEL_H
#define AMLAPI_PANEL_H
// Panel function layer: one cached record of the panel's attributes over the
// SoC panel and energy library. Setters store their value in the cache first
// and keep it when the SoC refuses; results are the SoC's answer unless said.
#include "vyr_mw_common.h"
#include "vyr_type.h"
#include "vyrsoc/panel.h"

extern "C" {
// Copies the cached record; -1 for a null pointer.
int PanelGetLcdAttr(lcd_cusIntfAttr_s* mlcd_cusIntfAttr);
// Fills the cache from a panel ini file; 0, or -1 (cache unchanged).
int PanelcusIntfAttr_Init(const char* path);

int PanelsetPowerOn(int is_enable);
int PanelsetEnable(int is_enable);
int PanelsetLvdsEnable(int is_enable);
int PanelsilencePowerOn();
int PanelsetSilenceOuput(int is_enable);
int PanelsetBacklight(int is_enable);
int PanelsetSpreadEnable(int onOff);
int PanelsetSpreadRatio(Spread_Ratio_type_e ratio);
int PanelsetSpreadFreq(int freq);
int PanelsetLvdsSpreadEnable(int onOff);
int PanelsetLvdsSpreadRatio(Spread_Ratio_type_e ratio);
int PanelsetLvdsSpreadFreq(int freq);
int PanelsetVBOSpreadRatio(Spread_Ratio_type_e ratio);
int PanelsetVBOSpreadFreq(int freq);
int PanelsetPanelSwing(int ems);
int PanelsetEmphasis(unsigned int ems);
int PanelsetVBOEmphasis(unsigned int emphasis);

// Backlight PWM: type IPWM (6) or VPWM (7), inversion 0 or 1, duty 0..255.
int PanelsetPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo);
int PanelgetPMWInfo(VYR_MW_PWM_INFO_S* pwmInfo);
int PanelgetBackLightPWMMax(unsigned int* pwmMax);
int PanelgetBackLightPWMMin(unsigned int* pwmMin);
int PanelsetBackLightPWMMax(unsigned int pwmMax);
int PanelsetBackLightPWMMin(unsigned int pwmMin);
int PanelSetPWMDutyMax(int index, int value);
int PanelSetPWMDutyMin(int index, int value);
int PanelGetPWMDutyMax(int index);
int PanelGetPWMDutyMin(int index);

int PanelSetPortSwap(int value);
int PanelSetTIMode(int value);
int PanelSetLCDBits(int value);
int PanelSetBacklightPWMSwap(int value);
int PanelSetReverse(int value);
int PanelGetPortSwap();
int PanelGetTIMode();
int PanelGetLCDBits();
int PanelGetBacklightPWMSwap();
int PanelGetReverse();

int PanelgetIniInt(const char* path, const char* section, const char* key, int def_value);
// A text the caller releases with free().
char* PanelgetIniString(const char* path, const char* section, const char* key, const char* def_value);

// Kept for the interface: they read nothing and give -1.
int GetPanelModelName(char* pStr);
int GetPWMDuty(unsigned int* rw_val, int grp_ind);
int GetPWMFreq(unsigned int* rw_val, int grp_ind);
int GetPWMReg(unsigned int* rw_val, int grp_ind, int reg_ind);
// The EMI controller drives the DDR spread itself; these do nothing and give -1.
int EMIsetDdrSpreadEnable(int onOff);
int EMIsetDdrSpreadRatio(int ratio);
}

#endif  // AMLAPI_PANEL_H
