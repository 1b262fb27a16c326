#pragma once
// Video and 3D proxy of the TV base service: 3D output, the video window
// attributes and the video item values.
#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class Video3D {
public:
    static Video3D* instance();

#define TV_ROWS_FILE "rows/video_methods.def"
#include "TvProxyRows.h"

    // pData holds VYR_TV_ITEM_WORDS words.
    int getVideoItemValue(int cmdID, int param1, int param2, int* pData);
    // The window record travels as 17 words; the source is not sent.
    // -1 with attr untouched when the request fails.
    int getWindowAttr(VYR_TV_SRC_E source, VYR_TV_WINDOW_ATTR_S* attr);
    int setWindowAttr(VYR_TV_SRC_E source, VYR_TV_WINDOW_ATTR_S* stWinAttr);

private:
    Video3D() = default;
    Video3D(const Video3D&) = delete;
    Video3D& operator=(const Video3D&) = delete;
};

}  // namespace android
