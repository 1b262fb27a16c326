#pragma once
// Picture proxy of the TV base service: picture mode, levels, colour
// temperature, backlight, noise reduction, MEMC, local dimming, HDR, aspect
// and the picture item values.
#include <vector>

#include "vyr_tv_common.h"
#include "vyr_tv_instruct.h"

namespace android {

class Picture {
public:
    static Picture* instance();

#define TV_ROWS_FILE "rows/picture_methods.def"
#include "TvProxyRows.h"

    int setColorTempPara(ColorTempData stColorTemp);
    // Zeros when the request fails; *result (when given) is 0 or -1.
    ColorTempData getColorTempPara(int* result = nullptr);
    std::vector<int> getAvailAspectList();
    std::vector<int> getBrightnessHistogram();
    // buff holds widthPartionIndex x heightPartionIndex words.
    int getMicroDimmingData(int widthPartionIndex, int heightPartionIndex, int* buff);
    int setScopeInfo(ScopeInfo scope);
    // Zeros when the request fails.
    ScopeInfo getScopeInfo();
    // The service has no Dolby HDR picture-mode command: nothing is sent.
    int setDolbyHdrPicMode(int mode);
    int getDolbyHdrPicMode();
    int getVideoScreenShot(int width, int height, const char* path, bool bWithUI);
    int setColorControlInfoPara(ColorControlInfoData stColorControlInfo);
    // Zeros when the request fails; *result (when given) is 0 or -1.
    ColorControlInfoData getColorControlInfoPara(int* result = nullptr);
    std::vector<int> getPicModeEnable(int streamType);
    // pData holds VYR_TV_ITEM_WORDS words; left as it was on failure.
    int getColorAdvancedItem(int cmdID, int param, int* pData);
    int getPictureItemValue(int cmdID, int param1, int param2, int* pData);
    int setCameraEnhancePictureMode(int mode, const char* pkgName, const char* className);

private:
    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

}  // namespace android
