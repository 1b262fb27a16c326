#pragma once
// System proxy of the TV base service: defaults, suspend and resume, reboot,
// screen and box output settings, EEPROM and flash-EEPROM access, key events,
// the system item values, and two raw channels for opaque byte blocks.
#include <vector>

#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class SystemSetting {
public:
    static SystemSetting* instance();

#define TV_ROWS_FILE "rows/systemsetting_methods.def"
#include "TvProxyRows.h"

    // pStr holds VYR_TV_STR_MAX bytes.
    int getBootVersion(char* pStr);
    // Block access, one word per EEPROM byte; a negative length is refused.
    int getEepMulti(int u32Address, int* buf, int u32Len);
    int setEepMulti(int u32Address, int* buf, int u32Len);
    int getFlashEepMulti(int u32Address, int* buf, int u32Len);
    int setFlashEepMulti(int u32Address, int* buf, int u32Len);
    // pbuf holds 12 words.
    int getBoxOutputDispPara(int* pbuf);
    int setBootPicPath(const char* path);
    std::vector<int> getSupportedTvResolution();
    // pData holds VYR_TV_ITEM_WORDS words.
    int getSystemItemValue(int cmdID, int param1, int param2, int* pData);
    int setSystemItemStrValue(int cmdID, int param1, int param2, const char* stringParam);
    // data holds VYR_TV_STR_MAX bytes.
    int getSystemItemStrValue(int cmdID, int param1, int param2, char* data);
    // Raw channels: the command numbers and blocks mean something to the
    // service only. sendCmdToTVServer announces *outSize as the room of
    // pOutputData and stores there the bytes actually copied.
    int dtvControl(int cmd, void* pData, int dataSize);
    int sendCmdToTVServer(int cmd, void* pInputData, int inSize, void* pOutputData, int* outSize);

    int SetWirelessSubWooferGpio(int value);
    int GetMenuLanguage(int* planguage);
    int SetMenuLanguage(int value);
    int GetIsEthandWifiCompatible(int* pdata);
    int GetIsSupportSoundCareMode(int* pdata);
    int SetSoundBarAudioInputSource(int value);
    int GetSoundBarAudioInputSource(int* pdata);
    int systemReboot();

private:
    SystemSetting() = default;
    SystemSetting(const SystemSetting&) = delete;
    SystemSetting& operator=(const SystemSetting&) = delete;

    int readBlock(int cmd, const char* what, int address, int* buf, int len);
    int writeBlock(int cmd, int address, const int* buf, int len);
    int itemWord(int cmdID, int* out);
};

}  // namespace android
