#define LOG_TAG "TVBaseService@Client"

#include "Picture.h"

#include <limits.h>
#include <stdint.h>

#include <log/log.h>

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

Picture* Picture::instance() {
    static Picture instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/picture_methods.def"
#define TV_ROWS_CLASS Picture
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

namespace {
std::vector<int> listOf(int cmd) {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(cmd, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

// Reads n words of a record from a Get(;P) reply; zeros when it fails.
int readRecord(int cmd, int32_t* fields, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        fields[i] = 0;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(cmd, result) != 0) {
        return -1;
    }
    tvReadWords(result, fields, n);
    return 0;
}

int sendRecord(int cmd, const int32_t* fields, size_t n) {
    Parcel arg;
    for (size_t i = 0; i < n; ++i) {
        arg.writeInt32(fields[i]);
    }
    return TVBaseClient::self().exeCmdSet(cmd, arg);
}
}  // namespace

int Picture::setColorTempPara(ColorTempData t) {
    const int32_t f[] = {t.redGain, t.greenGain, t.blueGain, t.redOffset, t.greenOffset, t.blueOffset};
    return sendRecord(CMD_PICTURE_SETCOLORTEMPDATA, f, 6);
}

ColorTempData Picture::getColorTempPara(int* ret) {
    int32_t f[6];
    int rc = readRecord(CMD_PICTURE_GETCOLORTEMPDATA, f, 6);
    if (ret != nullptr) {
        *ret = rc;
    }
    return ColorTempData{f[0], f[1], f[2], f[3], f[4], f[5]};
}

std::vector<int> Picture::getAvailAspectList() {
    return listOf(CMD_PICTURE_GETAVAILASPECT);
}

std::vector<int> Picture::getBrightnessHistogram() {
    return listOf(CMD_PICTURE_GETBRIGHTNESSHISTOGRAM);
}

int Picture::getMicroDimmingData(int widthPartionIndex, int heightPartionIndex, int* buff) {
    if (buff == nullptr) {
        ALOGE("getMicroDimmingData input buf is null");
        return -1;
    }
    // A negative size or one past an int would read beyond any buffer.
    int64_t n = static_cast<int64_t>(widthPartionIndex) * heightPartionIndex;
    if (widthPartionIndex < 0 || heightPartionIndex < 0 || n > INT_MAX) {
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_PICTURE_GETMICRODIMMINGDATA, widthPartionIndex, heightPartionIndex,
                                       result) != 0) {
        return -1;
    }
    tvReadWords(result, buff, static_cast<size_t>(n));
    return 0;
}

int Picture::setScopeInfo(ScopeInfo s) {
    const int32_t f[] = {s.horPos, s.verPos, s.horRange, s.verRange};
    return sendRecord(CMD_PICTURE_SETSCOPE, f, 4);
}

ScopeInfo Picture::getScopeInfo() {
    int32_t f[4];
    readRecord(CMD_PICTURE_GETSCOPE, f, 4);
    return ScopeInfo{f[0], f[1], f[2], f[3]};
}

int Picture::setDolbyHdrPicMode(int /*mode*/) {
    return -1;
}

int Picture::getDolbyHdrPicMode() {
    return -1;
}

int Picture::getVideoScreenShot(int width, int height, const char* path, bool bWithUI) {
    return TVBaseClient::self().exeCmdSet(CMD_PICTURE_GETVIDEOSCREENSHOT, width, height, path, bWithUI);
}

int Picture::setColorControlInfoPara(ColorControlInfoData c) {
    const int32_t f[] = {c.red, c.green, c.blue, c.cyan, c.magenta, c.yellow, c.complexion};
    return sendRecord(CMD_PICTURE_SETCOLORCONTROLINFOPARA, f, 7);
}

ColorControlInfoData Picture::getColorControlInfoPara(int* ret) {
    int32_t f[7];
    int rc = readRecord(CMD_PICTURE_GETCOLORCONTROLINFOPARA, f, 7);
    if (ret != nullptr) {
        *ret = rc;
    }
    return ColorControlInfoData{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

std::vector<int> Picture::getPicModeEnable(int streamType) {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_PICTURE_GETPICMODEENABLE, streamType, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

int Picture::getColorAdvancedItem(int cmdID, int param, int* pData) {
    if (pData == nullptr) {
        ALOGE("getColorAdvancedItem input buf is null");
        return -1;
    }
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_PICTURE_GET_COLOR_ADVANCED, cmdID, param, result) != 0) {
        return -1;
    }
    tvReadWords(result, pData, VYR_TV_ITEM_WORDS);
    return 0;
}

int Picture::getPictureItemValue(int cmdID, int param1, int param2, int* pData) {
    if (pData == nullptr) {
        ALOGE("getPictureItemValue input buf is null");
        return -1;
    }
    return tvReadItem(CMD_PICTURE_COMMON_GET_ITEM_VALUE, cmdID, param1, param2, pData);
}

int Picture::setCameraEnhancePictureMode(int mode, const char* pkgName, const char* className) {
    return TVBaseClient::self().exeCmdSet(CMD_PICTURE_SET_CAMERA_ENHANCE_PICTURE_MODE, mode, pkgName,
                                          className);
}

}  // namespace android
