#include "linux_vyrtv_video.h"

#include <cstdio>

#include "SystemSetting.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"
#include "Video3D.h"

using android::TvItem;
using android::Video3D;

#define TV_ROWS_FILE "rows/video_flat.def"
#define TV_FLAT_TARGET Video3D::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

namespace {
int itemRead(VYR_TV_CMDID_E id, int param1, TvItem* item) {
    return linux_tv_Video_getVideoItemValue(id, param1, 0, item->w);
}

int itemWrite(VYR_TV_CMDID_E id, int p1, int p2 = 0, int p3 = 0, int p4 = 0) {
    return linux_tv_Video_setVideoItemValue(id, p1, p2, p3, p4);
}

}  // namespace

int linux_tv_Video_muteWindow(bool mute, const VYR_TV_COLOR_S* color, bool freeze) {
    int word = 0;
    if (color != nullptr) {
        word = static_cast<int>(color->red | ((color->green << 8) & 0xFF00u) |
                                ((color->blue << 16) & 0xFF0000u));
    }
    return itemWrite(CMDID_VIDEO_SET_WINDOW_MUTE, mute, word, freeze);
}

int linux_tv_Video_getMuteWindowStatus(bool* argMute, bool* argFreeze) {
    if (argMute == nullptr || argFreeze == nullptr) {
        std::printf("[%s, %d] parmer invalid\n", __func__, 162);
        return -1;
    }
    TvItem item;
    int rc = itemRead(CMDID_VIDEO_GET_WINDOW_MUTE_STATUS, 0, &item);
    *argMute = item.w[0] != 0;
    *argFreeze = item.w[1] != 0;
    return rc;
}

int linux_tv_Video_setWorkMode(VYR_TV_TVD_WORK_MODE_E workMode) {
    return itemWrite(CMDID_VIDEO_SET_WORKMODE, workMode);
}

int linux_tv_Video_getSignalStatusSync(VYR_TV_SRC_E source, VYR_TV_SIGNAL_E* status) {
    return android::tvItemWord(linux_tv_Video_getVideoItemValue, CMDID_VIDEO_GET_SIGNAL_STATUS_SYNC, source,
                               status);
}

int linux_tv_Video_get625Mode(bool* pbIs625) {
    return android::tvItemWord(linux_tv_Video_getVideoItemValue, CMDID_VIDEO_GET_625MODE, 0, pbIs625);
}

int linux_tv_Video_isSignalLock(bool* signalLock) {
    return android::tvItemWord(linux_tv_Video_getVideoItemValue, CMDID_VIDEO_GET_ISLOCK, 0, signalLock);
}

int linux_tv_Video_getTvSupportList(EModulationType* pList, int* length) {
    return android::tvItemList(linux_tv_Video_getVideoItemValue, CMDID_VIDEO_GET_TV_SUPPORTLIST, 0, pList,
                               length, MODULATION_MAX);
}

int linux_tv_Video_setColorSystem(VYR_TV_CLRSYS_E colorSys) {
    return itemWrite(CMDID_VIDEO_SET_COLORSYSTEM, colorSys);
}

int linux_tv_Video_DvbPlayCtrl(int cmd, void* pData, int dataSize) {
    std::printf("[%s, %d] cmd = %d\n", __func__, 194, cmd);
    return android::SystemSetting::instance()->dtvControl(cmd, pData, dataSize);
}
