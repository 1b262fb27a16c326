#include "vyrsoc/panel.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "vyrhost/root_path.h"

namespace vyrsoc::sim {

Family<PanelState>& panel() {
    static Family<PanelState>* family = new Family<PanelState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::panel;
using vyrsoc::sim::PanelState;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;

namespace {

// A call that changes the panel: logged, then applied when it succeeds.
template <class F>
int change(const char* function, const std::string& text, F apply) {
    record(function, text);
    int result = resultOr(function, 0);
    if (result >= 0) {
        panel().edit([&](PanelState& s) { apply(s); });
    }
    return result;
}

// A query: logged, the programmed answer or the state's.
template <class F>
int query(const char* function, const std::string& text, F read) {
    record(function, text);
    return resultOr(function, panel().edit([&](PanelState& s) { return read(s); }));
}

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return std::string();
    }
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

using IniSections = std::map<std::string, std::map<std::string, std::string>>;

// The panel ini text: sections and keys by lower-case name.
bool loadIni(const char* path, IniSections* out) {
    if (path == nullptr) {
        return false;
    }
    std::ifstream in(vyrhost::rootPath(path));
    if (!in) {
        return false;
    }
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        std::string text = trim(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') {
            continue;
        }
        if (text.front() == '[' && text.back() == ']') {
            section = lower(trim(text.substr(1, text.size() - 2)));
            (*out)[section];
            continue;
        }
        size_t eq = text.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        (*out)[section][lower(trim(text.substr(0, eq)))] = trim(text.substr(eq + 1));
    }
    return true;
}

const std::string* iniValue(const IniSections& ini, const char* section, const char* key) {
    if (section == nullptr || key == nullptr) {
        return nullptr;
    }
    auto s = ini.find(lower(section));
    if (s == ini.end()) {
        return nullptr;
    }
    auto k = s->second.find(lower(key));
    return k == s->second.end() ? nullptr : &k->second;
}

unsigned int attrValue(const std::map<std::string, std::string>& keys, const char* key) {
    auto it = keys.find(key);
    return it == keys.end() ? 0u : static_cast<unsigned int>(std::strtoul(it->second.c_str(), nullptr, 0));
}

bool validChannel(int channel) {
    return channel == 0 || channel == 1;
}

}  // namespace

extern "C" {

int AML_HAL_PANEL_SetPowerOn(int is_enable) {
    return change("AML_HAL_PANEL_SetPowerOn", args(is_enable), [&](PanelState& s) { s.powerOn = is_enable; });
}
int AML_HAL_PANEL_SetEnable(int is_enable) {
    return change("AML_HAL_PANEL_SetEnable", args(is_enable), [&](PanelState& s) { s.enable = is_enable; });
}
int AML_HAL_PANEL_SetLvdsEnable(int is_enable) {
    return change("AML_HAL_PANEL_SetLvdsEnable", args(is_enable),
                  [&](PanelState& s) { s.lvdsEnable = is_enable; });
}
int AML_HAL_PANEL_SilencePowerOn(void) {
    return change("AML_HAL_PANEL_SilencePowerOn", "", [](PanelState& s) { ++s.silencePowerOns; });
}
int AML_HAL_PANEL_SetSilenceOutput(int is_enable) {
    return change("AML_HAL_PANEL_SetSilenceOutput", args(is_enable),
                  [&](PanelState& s) { s.silenceOutput = is_enable; });
}
int AML_HAL_PANEL_SetBacklight(int is_enable) {
    return change("AML_HAL_PANEL_SetBacklight", args(is_enable),
                  [&](PanelState& s) { s.backlight = is_enable; });
}
int AML_HAL_PANEL_SetSpreadEnable(int onOff) {
    return change("AML_HAL_PANEL_SetSpreadEnable", args(onOff),
                  [&](PanelState& s) { s.spreadEnable = onOff; });
}
int AML_HAL_PANEL_SetSpreadRatio(Spread_Ratio_type_e ratio) {
    return change("AML_HAL_PANEL_SetSpreadRatio", args(ratio), [&](PanelState& s) { s.spreadRatio = ratio; });
}
int AML_HAL_PANEL_SetSpreadFreq(int freq) {
    return change("AML_HAL_PANEL_SetSpreadFreq", args(freq), [&](PanelState& s) { s.spreadFreq = freq; });
}
int AML_HAL_PANEL_SetLvdsSpreadEnable(int onOff) {
    return change("AML_HAL_PANEL_SetLvdsSpreadEnable", args(onOff),
                  [&](PanelState& s) { s.lvdsSpreadEnable = onOff; });
}
int AML_HAL_PANEL_SetLvdsSpreadRatio(Spread_Ratio_type_e ratio) {
    return change("AML_HAL_PANEL_SetLvdsSpreadRatio", args(ratio),
                  [&](PanelState& s) { s.lvdsSpreadRatio = ratio; });
}
int AML_HAL_PANEL_SetLvdsSpreadFreq(int freq) {
    return change("AML_HAL_PANEL_SetLvdsSpreadFreq", args(freq),
                  [&](PanelState& s) { s.lvdsSpreadFreq = freq; });
}
int AML_HAL_PANEL_SetVboSpreadRatio(Spread_Ratio_type_e ratio) {
    return change("AML_HAL_PANEL_SetVboSpreadRatio", args(ratio),
                  [&](PanelState& s) { s.vboSpreadRatio = ratio; });
}
int AML_HAL_PANEL_SetVboSpreadFreq(int freq) {
    return change("AML_HAL_PANEL_SetVboSpreadFreq", args(freq),
                  [&](PanelState& s) { s.vboSpreadFreq = freq; });
}
int AML_HAL_PANEL_SetSwingLevel(int level) {
    return change("AML_HAL_PANEL_SetSwingLevel", args(level), [&](PanelState& s) { s.swingLevel = level; });
}
int AML_HAL_PANEL_SetEmphasis(unsigned int emphasis) {
    return change("AML_HAL_PANEL_SetEmphasis", args(emphasis), [&](PanelState& s) { s.emphasis = emphasis; });
}

int AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max(int index, int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max", args(index, value),
                  [&](PanelState& s) { s.pwmDutyMax[index] = value; });
}
int AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Min(int index, int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Min", args(index, value),
                  [&](PanelState& s) { s.pwmDutyMin[index] = value; });
}
int AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Max(int index) {
    return query("AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Max", args(index), [&](PanelState& s) {
        auto it = s.pwmDutyMax.find(index);
        return it == s.pwmDutyMax.end() ? 255 : it->second;
    });
}
int AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Min(int index) {
    return query("AML_HAL_PANEL_FACTORY_Get_PWM_Duty_Min", args(index), [&](PanelState& s) {
        auto it = s.pwmDutyMin.find(index);
        return it == s.pwmDutyMin.end() ? 0 : it->second;
    });
}
int AML_HAL_PANEL_FACTORY_Set_Port_Swap(int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_Port_Swap", args(value),
                  [&](PanelState& s) { s.portSwap = value; });
}
int AML_HAL_PANEL_FACTORY_Set_Ti_Mode(int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_Ti_Mode", args(value), [&](PanelState& s) { s.tiMode = value; });
}
int AML_HAL_PANEL_FACTORY_Set_Lcd_Bits(int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_Lcd_Bits", args(value),
                  [&](PanelState& s) { s.lcdBits = value; });
}
int AML_HAL_PANEL_FACTORY_Set_BL_PWM_Swap(int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_BL_PWM_Swap", args(value),
                  [&](PanelState& s) { s.blPwmSwap = value; });
}
int AML_HAL_PANEL_FACTORY_Set_Reverse(int value) {
    return change("AML_HAL_PANEL_FACTORY_Set_Reverse", args(value),
                  [&](PanelState& s) { s.reverse = value; });
}
int AML_HAL_PANEL_FACTORY_Get_Port_Swap(void) {
    return query("AML_HAL_PANEL_FACTORY_Get_Port_Swap", "", [](PanelState& s) { return s.portSwap; });
}
int AML_HAL_PANEL_FACTORY_Get_Ti_Mode(void) {
    return query("AML_HAL_PANEL_FACTORY_Get_Ti_Mode", "", [](PanelState& s) { return s.tiMode; });
}
int AML_HAL_PANEL_FACTORY_Get_Lcd_Bits(void) {
    return query("AML_HAL_PANEL_FACTORY_Get_Lcd_Bits", "", [](PanelState& s) { return s.lcdBits; });
}
int AML_HAL_PANEL_FACTORY_Get_BL_PWM_Swap(void) {
    return query("AML_HAL_PANEL_FACTORY_Get_BL_PWM_Swap", "", [](PanelState& s) { return s.blPwmSwap; });
}
int AML_HAL_PANEL_FACTORY_Get_Reverse(void) {
    return query("AML_HAL_PANEL_FACTORY_Get_Reverse", "", [](PanelState& s) { return s.reverse; });
}

int AML_HAL_PANEL_Parse_Ini(const char* path, lcd_cusIntfAttr_t* attr) {
    record("AML_HAL_PANEL_Parse_Ini", args(path));
    IniSections ini;
    bool loaded = attr != nullptr && loadIni(path, &ini) && ini.count("lcd_attr") != 0;
    int result = resultOr("AML_HAL_PANEL_Parse_Ini", loaded ? 0 : -1);
    if (result != 0 || !loaded) {
        return result != 0 ? result : -1;
    }
    const auto& keys = ini["lcd_attr"];
    attr->Power_Status = attrValue(keys, "power_status");
    attr->Backlight_Status = attrValue(keys, "backlight_status");
    attr->PanelSpreadEnable = attrValue(keys, "spread_enable");
    attr->PanelSpreadRatio = attrValue(keys, "spread_ratio");
    attr->PanelSpreadFreq = attrValue(keys, "spread_freq");
    attr->PanelDrvCurrent = attrValue(keys, "drv_current");
    attr->PanelComVoltage = attrValue(keys, "com_voltage");
    attr->PanelEmphasis = attrValue(keys, "emphasis");
    attr->IntfType = attrValue(keys, "intf_type");
    attr->IntfOutEnable = attrValue(keys, "intf_out_enable");
    attr->Width = attrValue(keys, "width");
    attr->Height = attrValue(keys, "height");
    return 0;
}

int AML_HAL_PANEL_IniGetInt(const char* path, const char* section, const char* key, int def_value) {
    record("AML_HAL_PANEL_IniGetInt", args(path, section, key, def_value));
    IniSections ini;
    const std::string* value = loadIni(path, &ini) ? iniValue(ini, section, key) : nullptr;
    return value == nullptr ? def_value : static_cast<int>(std::strtol(value->c_str(), nullptr, 0));
}

char* AML_HAL_PANEL_IniGetString(const char* path, const char* section, const char* key,
                                 const char* def_value) {
    record("AML_HAL_PANEL_IniGetString", args(path, section, key, def_value));
    IniSections ini;
    const std::string* value = loadIni(path, &ini) ? iniValue(ini, section, key) : nullptr;
    if (value != nullptr) {
        return strdup(value->c_str());
    }
    return def_value != nullptr ? strdup(def_value) : nullptr;
}

int GetAllPanelDescription(char* buf, int size) {
    record("GetAllPanelDescription", args(size));
    if (buf == nullptr || size <= 0) {
        return -1;
    }
    std::string text = panel().get().descriptions;
    int result = resultOr("GetAllPanelDescription", static_cast<int>(text.size()));
    if (result < 0) {
        return result;
    }
    std::snprintf(buf, static_cast<size_t>(size), "%s", text.c_str());
    return result;
}

int AML_HAL_ENERGY_SetPWMParameter(int channel, unsigned int freq, int polarity, unsigned int duty,
                                   int flags) {
    record("AML_HAL_ENERGY_SetPWMParameter", args(channel, freq, polarity, duty, flags));
    int result = resultOr("AML_HAL_ENERGY_SetPWMParameter", validChannel(channel) ? 0 : -1);
    if (result >= 0 && validChannel(channel)) {
        panel().edit([&](PanelState& s) { s.pwm[channel] = {freq, polarity, duty, flags}; });
    }
    return result;
}

int AML_HAL_ENERGY_GetPWMParameter(int channel, unsigned int* freq, int* polarity, unsigned int* duty) {
    record("AML_HAL_ENERGY_GetPWMParameter", args(channel));
    bool ok = validChannel(channel) && freq != nullptr && polarity != nullptr && duty != nullptr;
    int result = resultOr("AML_HAL_ENERGY_GetPWMParameter", ok ? 0 : -1);
    if (result >= 0 && ok) {
        vyrsoc::sim::PwmChannel pwm = panel().get().pwm[channel];
        *freq = pwm.freq;
        *polarity = pwm.polarity;
        *duty = pwm.duty;
    }
    return result;
}

int AML_HAL_ENERGY_setDdrSpreadRatio(int ratio) {
    return change("AML_HAL_ENERGY_setDdrSpreadRatio", args(ratio),
                  [&](PanelState& s) { s.ddrSpreadRatio = ratio; });
}

int tv_config_load(const char* file_name) {
    record("tv_config_load", args(file_name));
    bool readable = file_name != nullptr && std::ifstream(vyrhost::rootPath(file_name)).good();
    int result = resultOr("tv_config_load", readable ? 0 : -1);
    if (result == 0 && readable) {
        panel().edit([&](PanelState& s) { s.tvConfig = file_name; });
    }
    return result;
}

}  // extern "C"
