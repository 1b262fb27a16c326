#include "linux_vyrtv_picture.h"

#include <cstdio>
#include <vector>

#include "Picture.h"
#include "TVBaseClient.h"
#include "TvReply.h"
#include "TvResult.h"

using android::Picture;

#define TV_ROWS_FILE "rows/picture_flat.def"
#define TV_FLAT_TARGET Picture::instance()
#include "TvProxyDefine.h"
#undef TV_FLAT_TARGET

namespace {

// The service numbers picture modes per group of HDR stream types.
enum Group { kSdr = 0, kHdr = 1, kDolby = 2 };

Group groupOf(int streamType) {
    switch (streamType) {
        case VYR_TV_HDR_TYPE_HDR10:
        case VYR_TV_HDR_TYPE_HDR10_PLUS:
        case VYR_TV_HDR_TYPE_HLG:
            return kHdr;
        case VYR_TV_HDR_TYPE_DOLBY_HDR:
            return kDolby;
        default:  // SDR, SDR to HDR, photo, and anything else (a failed query too)
            return kSdr;
    }
}

struct ModeIndex {
    VYR_TV_PIC_MODE_E mode;
    int index[3];
};

// Application mode to index; a mode not listed is index 0 in every group.
const ModeIndex kForward[] = {
    {VYR_TV_PIC_MODE_STANDARD, {0, 0, 3}}, {VYR_TV_PIC_MODE_VIVID, {2, 2, 2}},
    {VYR_TV_PIC_MODE_GENTLE, {9, 0, 0}},   {VYR_TV_PIC_MODE_USER, {11, 0, 0}},
    {VYR_TV_PIC_MODE_GAME, {3, 3, 0}},     {VYR_TV_PIC_MODE_DOBLY_VISION_MOVIE_DARK, {0, 0, 1}},
    {VYR_TV_PIC_MODE_SPORT, {7, 0, 0}},    {VYR_TV_PIC_MODE_MOVIE, {1, 1, 0}},
    {VYR_TV_PIC_MODE_DYNAMIC, {8, 0, 0}},  {VYR_TV_PIC_MODE_PHOTO, {6, 0, 0}},
    {VYR_TV_PIC_MODE_ECO, {4, 0, 0}},
};

struct IndexMode {
    int index;
    VYR_TV_PIC_MODE_E mode[3];
};

// Index to application mode; an index not listed is STANDARD.
const IndexMode kBackward[] = {
    {0, {VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_DOBLY_VISION_MOVIE_BRIGHT}},
    {1, {VYR_TV_PIC_MODE_MOVIE, VYR_TV_PIC_MODE_MOVIE, VYR_TV_PIC_MODE_DOBLY_VISION_MOVIE_DARK}},
    {2, {VYR_TV_PIC_MODE_VIVID, VYR_TV_PIC_MODE_VIVID, VYR_TV_PIC_MODE_VIVID}},
    {3, {VYR_TV_PIC_MODE_GAME, VYR_TV_PIC_MODE_GAME, VYR_TV_PIC_MODE_STANDARD}},
    {4, {VYR_TV_PIC_MODE_ECO, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
    {6, {VYR_TV_PIC_MODE_PHOTO, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
    {7, {VYR_TV_PIC_MODE_SPORT, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
    {8, {VYR_TV_PIC_MODE_DYNAMIC, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
    {9, {VYR_TV_PIC_MODE_GENTLE, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
    {11, {VYR_TV_PIC_MODE_USER, VYR_TV_PIC_MODE_STANDARD, VYR_TV_PIC_MODE_STANDARD}},
};

int toIndex(int mode, int streamType) {
    for (const ModeIndex& m : kForward) {
        if (m.mode == mode) {
            return m.index[groupOf(streamType)];
        }
    }
    return 0;
}

VYR_TV_PIC_MODE_E toMode(int index, int streamType) {
    for (const IndexMode& m : kBackward) {
        if (m.index == index) {
            return m.mode[groupOf(streamType)];
        }
    }
    return VYR_TV_PIC_MODE_STANDARD;
}

// Translates the mode for the current stream type, printing both steps
// under the caller's name.
int indexFor(const char* what, int mode, int* streamType) {
    *streamType = linux_tv_Picture_getHdrStreamType();
    std::printf("%s picturemode = %d,streamTypeIndex = %d", what, mode, *streamType);
    int index = toIndex(mode, *streamType);
    std::printf("%s pictureModeIndex = %d,streamTypeIndex = %d\n", what, index, *streamType);
    return index;
}

template <typename T>
int copyList(const std::vector<int>& list, T* out, int* pListSize, size_t max) {
    if (list.empty()) {
        return -1;
    }
    *pListSize = android::tvCopyList(list, out, max);
    return 0;
}

}  // namespace

int linux_tv_Picture_setPictureMode(VYR_TV_PIC_MODE_E picturemode) {
    int streamType = 0;
    int index = indexFor("setPictureMode", picturemode, &streamType);
    return Picture::instance()->setPictureMode(index, streamType);
}

VYR_TV_PIC_MODE_E linux_tv_Picture_getPictureMode() {
    int streamType = linux_tv_Picture_getHdrStreamType();
    VYR_TV_PIC_MODE_E mode = toMode(Picture::instance()->getPictureMode(), streamType);
    std::printf("getPictureMode : pictureModeIndex = %d, streamTypeIndex  = %d\n", mode, streamType);
    return mode;
}

int linux_tv_Picture_getBLValueInPicmode(VYR_TV_PIC_MODE_E pictureMode) {
    int streamType = 0;
    return Picture::instance()->getBLValueInPicmode(
        indexFor("getBLValueInPicmode", pictureMode, &streamType));
}

VYR_TV_PANELLEVEL_E linux_tv_Picture_getGlowPanelByPicmode(VYR_TV_PIC_MODE_E pictureMode) {
    int streamType = 0;
    int index = indexFor("getGlowPanelByPicmode", pictureMode, &streamType);
    return static_cast<VYR_TV_PANELLEVEL_E>(Picture::instance()->getGlowPanelByPicmode(index));
}

int linux_tv_Picture_getColorTempPara(ColorTempData* pstColorTemp) {
    if (pstColorTemp == nullptr) {
        return -1;
    }
    int rc = 0;
    *pstColorTemp = Picture::instance()->getColorTempPara(&rc);
    return rc;
}

int linux_tv_Picture_getColorControlInfoPara(ColorControlInfoData* pstColorControlInfo) {
    if (pstColorControlInfo == nullptr) {
        return -1;
    }
    int rc = 0;
    *pstColorControlInfo = Picture::instance()->getColorControlInfoPara(&rc);
    return rc;
}

int linux_tv_Picture_getAvailAspectList(VYR_TV_ASPECT_E* pModeList, int* pListSize) {
    if (pModeList == nullptr || pListSize == nullptr) {
        return -1;
    }
    return copyList(Picture::instance()->getAvailAspectList(), pModeList, pListSize, VYR_TV_ASPECT_BUTT);
}

int linux_tv_Picture_getPicModeEnable(VYR_TV_HDR_TYPE_E streamType, int* pModeList, int* pListSize) {
    if (pModeList == nullptr || pListSize == nullptr) {
        return -1;
    }
    return copyList(Picture::instance()->getPicModeEnable(streamType), pModeList, pListSize, VYR_TV_LIST_MAX);
}

int linux_tv_Picture_getBrightnessHistogram(int* pBuf) {
    if (pBuf == nullptr) {
        return -1;
    }
    std::vector<int> list = Picture::instance()->getBrightnessHistogram();
    if (list.empty()) {
        return -1;
    }
    android::tvCopyList(list, pBuf, VYR_TV_LIST_MAX);
    return 0;
}

int linux_tv_Picture_setMPEGNR(VYR_TV_LEVEL_E level) {
    return linux_tv_Picture_setDeBlocking(level) | linux_tv_Picture_setDeRinging(level);
}

int linux_tv_Picture_getMPEGNR(VYR_TV_LEVEL_E* pLevel) {
    if (pLevel == nullptr) {
        return -1;
    }
    *pLevel = linux_tv_Picture_getDeBlocking();
    return *pLevel == -1 ? -1 : 0;
}

int linux_tv_Picture_getRealColorSystem(VYR_TV_CLRSYS_E* colorSys) {
    if (colorSys == nullptr) {
        return -1;
    }
    int value = Picture::instance()->getRealColorSystem();
    *colorSys = static_cast<VYR_TV_CLRSYS_E>(value);
    return value == -1 ? -1 : 0;
}

int linux_tv_Picture_enterAlbumPlay() {
    return Picture::instance()->notifyAlbumPlayStatus(1);
}

int linux_tv_Picture_exitAlbumPlay() {
    return Picture::instance()->notifyAlbumPlayStatus(0);
}

int linux_tv_Picture_copyCurPicModeDataToUser() {
    return linux_tv_Picture_setPictureItemValue(CMDID_PICTURE_COPY_CURPICDATA_TO_USER, 0, 0, 0, 0);
}
