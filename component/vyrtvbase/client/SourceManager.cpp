#include "SourceManager.h"

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

SourceManager* SourceManager::instance() {
    static SourceManager instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/sourcemanager_methods.def"
#define TV_ROWS_CLASS SourceManager
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int SourceManager::setWindowRect(VyrRect rect, int mainWindow, int flag) {
    Parcel arg;
    arg.writeInt32(static_cast<int32_t>(rect.x));
    arg.writeInt32(static_cast<int32_t>(rect.y));
    arg.writeInt32(static_cast<int32_t>(rect.width));
    arg.writeInt32(static_cast<int32_t>(rect.height));
    arg.writeInt32(mainWindow);
    arg.writeInt32(flag);
    return TVBaseClient::self().exeCmdSet(CMD_SOURCE_SETWINDOWRECT, arg);
}

int SourceManager::getWindowRect(VyrRect* rect, int mainWindow) {
    Parcel result;
    if (rect == nullptr ||
        TVBaseClient::self().exeCmdGet(CMD_SOURCE_GETWINDOWRECT, mainWindow, result) != 0) {
        return -1;
    }
    rect->x = result.readUint32();
    rect->y = result.readUint32();
    rect->width = result.readUint32();
    rect->height = result.readUint32();
    return 0;
}

std::vector<int> SourceManager::getSourceList() {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SOURCE_GETSOURCELIST, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

std::vector<int> SourceManager::getAvailSourceList() {
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SOURCE_GETAVAILSOURCELIST, result) != 0) {
        return {};
    }
    return tvReadList(result);
}

TimingScreen SourceManager::getTimingInfo() {
    int32_t w[9] = {};
    Parcel result;
    if (TVBaseClient::self().exeCmdGet(CMD_SOURCE_GETTIMMINGINFO, result) == 0) {
        tvReadWords(result, w, 9);
    }
    TimingScreen t;
    t.width = static_cast<uint32_t>(w[0]);
    t.height = static_cast<uint32_t>(w[1]);
    t.frameRate = static_cast<uint32_t>(w[2]);
    t.interlace = w[3] != 0;
    t.formatHDMI = w[4];
    t.format3d = w[5];
    t.colorSpace = w[6];
    t.MHL = w[7] != 0;
    t.graphicMode = w[8] != 0;
    return t;
}

}  // namespace android
