#define LOG_TAG "TVBaseService@Client"

#include "Video3D.h"

#include <log/log.h>

#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

namespace android {

Video3D* Video3D::instance() {
    static Video3D instance;
    return &instance;
}

#define TV_ROWS_FILE "rows/video_methods.def"
#define TV_ROWS_CLASS Video3D
#include "TvProxyDefine.h"
#undef TV_ROWS_CLASS

int Video3D::getVideoItemValue(int cmdID, int param1, int param2, int* pData) {
    if (pData == nullptr) {
        ALOGE("getVideoItemValue input buf is null");
        return -1;
    }
    return tvReadItem(CMD_VIDEO_COMMON_GET_ITEM_VALUE, cmdID, param1, param2, pData);
}

int Video3D::getWindowAttr(VYR_TV_SRC_E /*source*/, VYR_TV_WINDOW_ATTR_S* attr) {
    Parcel result;
    if (attr == nullptr || TVBaseClient::self().exeCmdGet(CMD_VIDEO_GET_WINDOWATTR, result) != 0) {
        return -1;
    }
    int32_t w[17];
    tvReadWords(result, w, 17);
    attr->window = static_cast<VYR_TV_WINDOW_E>(w[0]);
    attr->cropRect = {static_cast<uint32_t>(w[1]), static_cast<uint32_t>(w[2]), static_cast<uint32_t>(w[3]),
                      static_cast<uint32_t>(w[4])};
    attr->outputRect = {static_cast<uint32_t>(w[5]), static_cast<uint32_t>(w[6]), static_cast<uint32_t>(w[7]),
                        static_cast<uint32_t>(w[8])};
    attr->videoRect = {static_cast<uint32_t>(w[9]), static_cast<uint32_t>(w[10]),
                       static_cast<uint32_t>(w[11]), static_cast<uint32_t>(w[12])};
    attr->nonLinearInfo = {w[13] != 0, static_cast<uint32_t>(w[14]), static_cast<uint32_t>(w[15])};
    attr->isVirtual = w[16] != 0;
    return 0;
}

int Video3D::setWindowAttr(VYR_TV_SRC_E /*source*/, VYR_TV_WINDOW_ATTR_S* a) {
    if (a == nullptr) {
        return -1;
    }
    const uint32_t w[17] = {static_cast<uint32_t>(a->window),
                            a->cropRect.leftOffset,
                            a->cropRect.topOffset,
                            a->cropRect.rightOffset,
                            a->cropRect.bottomOffset,
                            a->outputRect.x,
                            a->outputRect.y,
                            a->outputRect.width,
                            a->outputRect.height,
                            a->videoRect.x,
                            a->videoRect.y,
                            a->videoRect.width,
                            a->videoRect.height,
                            a->nonLinearInfo.enable ? 1u : 0u,
                            a->nonLinearInfo.sourceWidth,
                            a->nonLinearInfo.displayWidth,
                            a->isVirtual ? 1u : 0u};
    Parcel arg;
    for (uint32_t v : w) {
        arg.writeInt32(static_cast<int32_t>(v));
    }
    return TVBaseClient::self().exeCmdSet(CMD_VIDEO_SET_WINDOWATTR, arg);
}

}  // namespace android
