#pragma once
// Factory proxy of the TV base service: calibration, panel electrical
// settings, test patterns, factory switches and identity strings, key
// burning, laser items and the generic factory item values.
#include <string>
#include <vector>

#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class Factory {
public:
    static Factory* instance();

#define TV_ROWS_FILE "rows/factory_methods.def"
#include "TvProxyRows.h"

    // Records: all zero when the request fails; *result (when given) is 0
    // or -1.
    int setADCGainOffset(int srcId, CalibrationInfo info);
    CalibrationInfo getADCGainOffset(int srcId, int* result = nullptr);
    int setColorTemp(int level, ColorTempData data);
    ColorTempData getColorTemp(int colorTempLevel, int* result = nullptr);
    int setNLAPoint(int item, NlaInfo info);
    NlaInfo getNLAPoint(int item, VYR_TV_SRC_E srcId, int* result = nullptr);
    int setOverscan(VyrRect rect);
    VyrRect getOverscan(int* result = nullptr);
    int setSoundPEQ(SoundPeqData data);
    SoundPeqData getSoundPEQ(int* result = nullptr);

    // String getters: buffers hold VYR_TV_STR_MAX bytes. Those with a
    // fallback text write it and return 0 when the service gives none.
    int getEepromDate(char* pStr);
    int getBarCode(char* pStr);
    int getPanelID(char* pStr);
    int getMacAddress(char* pStr);
    int getPlatform(char* pStr);
    int getEmmcID(char* pStr);
    int getSocChipID(char* pStr);
    int getInnerTconVersion(char* pStr);
    int getExternalMemcVersion(char* pStr);
    int getPanelPQVersion(char* pStr);
    int getPanelDataVersion(char* pStr);
    int getInternetTime(char* pStr);
    int getLaserFWVersion(int type, char* pStr);
    // Without a fallback: -1 and the buffer untouched.
    int getAutoColorTempDebugInfo(char* pStr, int colorTempIndex);
    int getDtvSn(int cmdId, char* pStr);
    int getNTPQPlatFormVer(char* pStr);
    int getEP9169PlatFormVer(char* pStr);
    int getFactoryItemStrValue(int cmdID, int param1, int param2, char* pStr);
    // -1 when the request fails; the buffer is then untouched.
    int getPQBinVersion(char* pStr);

    // Arrays sent after their header words; a negative length is refused.
    int setMacAddress(int* pData, int length);
    int setNetPortDataTransmission(int type, int* pData, int length, int checksum, int xorchecksum);
    int setKeyData(int type, int* pData, int length, int checksum, int xorchecksum);
    int setSoundCurve(double* pData, int length);
    int getSoundCurve(double* pData, int length);
    int getNetPortDataTransmission(int type, int* pData, int length);

    // Fixed counts: 255 words (getBurnKeyStatus 32, getSystemupTime 2);
    // words the reply lacks read 0; untouched when the request fails.
    int getUDiskNum(int* pData);
    int getPlatFormSupportUsbNum(int* pData);
    int getLaserItemValue(int cmdID, int param, int* pData);
    int getFactoryItemValue(int cmdID, int param1, int param2, int* pData);
    int getBurnKeyStatus(int* pData);
    int getSystemupTime(int* pData);
    // A count word, then that many words; at most VYR_TV_LIST_MAX and what
    // the reply holds are copied, and *volumeNum is the number copied.
    int getSoundCurveCtlData(int* soundCurveCtlData, int* volumeNum);
    int getHeadPhoneSoundCurveCtlData(int* soundCurveCtlData, int* volumeNum);

    std::vector<std::string> getLineODListTable();
    std::vector<int> getBurnKeyType(const char* path);
    // snData holds VYR_TV_STR_MAX bytes.
    int setStbOtpBurn(int CaCardKind, const char* str, char* snData);
    int exDevInserted(const char* pData);
    int startRecorderTsStream(const char* usbPath);
    int setUartData(const char* pData);
    // pParm is not sent.
    int pqIoCtl(VYR_TV_PQ_IOCTL_CMD_E cmdID, void* pParm);
    int updataNLAToSource();
    int pqSetGammaValue(int value);
    // True when the command failed.
    bool setLineODIndex(int tmpIndex);

    int get455Version(char* pdata);
    int get457Version(char* pdata);
    int setAdjustParam(int value);
    int getSupportEthConfig();

private:
    Factory() = default;
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
};

}  // namespace android
