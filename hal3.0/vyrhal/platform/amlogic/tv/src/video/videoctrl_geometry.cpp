// Window and display geometry of the video controller: window attributes,
// aspect rectangles and crops, the 4K output, window mute, freeze and
// colour, flip and the HDMI colour range. Rectangles are in ten-thousandths
// of the panel or picture unless they are pixels.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <log/log.h>

#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "amlapi_panel.h"
#include "amlapi_video.h"
#include "videoctrl_state.h"
#include "vyrhal_report.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@videoctl"

namespace {

constexpr U32 kFull = 10000;
constexpr U32 kNoRect = 65535;

const VYR_MW_RECT_S kFullRect = {0, 0, kFull, kFull};

// By VYR_MW_PANEL_ASPECT_E: a 16:9 and a 4:3 picture on the panel.
const VYR_MW_RECT_S kRectOf16to9[VYR_MW_PANEL_ASPECT_BUTT] = {
    {0, 1250, 10000, 7500}, {0, 0, 10000, 10000},  {0, 625, 10000, 8750},
    {1190, 0, 7619, 10000}, {0, 500, 10000, 9000},
};
const VYR_MW_RECT_S kRectOf4to3[VYR_MW_PANEL_ASPECT_BUTT] = {
    {0, 0, 10000, 10000},   {1250, 0, 7500, 10000}, {714, 0, 8571, 10000},
    {2143, 0, 5714, 10000}, {833, 0, 8333, 10000},
};

// The picture rectangle of `table` for a panel aspect; a refused aspect is reported with `condition`.
S32 pictureOnPanel(const VYR_MW_RECT_S (&table)[VYR_MW_PANEL_ASPECT_BUTT], VYR_MW_PANEL_ASPECT_E panelAspect,
                   VYR_MW_RECT_S* rect, const char* func, int line, const char* condition) {
    if (panelAspect < VYR_MW_PANEL_ASPECT_4_3 || panelAspect > VYR_MW_PANEL_ASPECT_16_10) {
        vyrhal::reportAssertFail(__FILE__, func, line, condition);
        return -1;
    }
    *rect = table[panelAspect];
    return 0;
}

// Summed wide: a rectangle whose end passes 2^32 must not wrap into range.
bool isValid(const VYR_MW_RECT_S& rect) {
    return uint64_t{rect.x} + rect.width <= kFull && uint64_t{rect.y} + rect.height <= kFull;
}

bool aspectOutOfRange(VYR_MW_ASPECT_E aspect) {
    return aspect < VYR_MW_ASPECT_16_9 || aspect >= VYR_MW_ASPECT_BUTT;
}

enum class Anchor { None, Bottom, Middle, Centre };

struct Zoom {
    double factor;
    Anchor anchor;
};

Zoom zoomOf(VYR_MW_ASPECT_E aspect) {
    switch (aspect) {
        case VYR_MW_ASPECT_SUBTITLE:
            return {0.92, Anchor::Bottom};
        case VYR_MW_ASPECT_PERSON:
            return {0.88, Anchor::Middle};
        case VYR_MW_ASPECT_CINEMA:
            return {0.84, Anchor::Middle};
        case VYR_MW_ASPECT_ZOOM:
            return {0.8, Anchor::Centre};
        case VYR_MW_ASPECT_ZOOM1:
            return {0.75, Anchor::Centre};
        case VYR_MW_ASPECT_ZOOM2:
            return {0.7, Anchor::Centre};
        default:
            return {1.0, Anchor::None};
    }
}

vpp_display_mode_t displayModeOf(VYR_MW_ASPECT_E aspect) {
    switch (aspect) {
        case VYR_MW_ASPECT_4_3:
            return VPP_DISPLAY_MODE_MODE43;
        case VYR_MW_ASPECT_FULL:
            return VPP_DISPLAY_MODE_FULL;
        case VYR_MW_ASPECT_AUTO:
            return VPP_DISPLAY_MODE_NORMAL;
        default:
            return VPP_DISPLAY_MODE_169;
    }
}

U32 evenUp(U32 value) {
    return value % 2 != 0 ? value + 1 : value;
}

// Writes the window colour as the gamma test pattern (null: pattern off).
S32 writeGammaPattern(const VYR_MW_COLOR_S* color) {
    if (color == nullptr) {
        ALOGD("%s: onOff=%d, r=0x%02x, g=0x%02x, b=0x%02x\n", "pq_set_gamma_pattern", 0, 0, 0, 0);
        return tvWriteSysfs("/sys/class/amvecm/gamma_pattern", "disable");
    }
    // 10-bit components to 8 bits.
    unsigned r = color->red * 255 / 1023;
    unsigned g = color->green * 255 / 1023;
    unsigned b = color->blue * 255 / 1023;
    ALOGD("%s: onOff=%d, r=0x%02x, g=0x%02x, b=0x%02x\n", "pq_set_gamma_pattern", 1, r, g, b);
    char text[64];
    std::snprintf(text, sizeof text, "0x%02x 0x%02x 0x%02x", r, g, b);
    return tvWriteSysfs("/sys/class/amvecm/gamma_pattern", text);
}

}  // namespace

S32 VyrHalVideoCtrl::getVirtualResolution(U32* width, U32* height) {
    VYRHAL_CHECK_PTR(width);
    VYRHAL_CHECK_PTR(height);
    char buf[64];
    std::memset(buf, 0, sizeof buf);
    int read = tvReadSysfs("/sys/class/video/device_resolution", buf, sizeof buf);
    if (read != 0) {
        *width = 1920;
        *height = 1080;
        ALOGI("%s error!\n", __func__);
        return read;
    }
    static const struct {
        const char* text;
        U32 width, height;
    } kResolutions[] = {{"1366x768", 1366, 768},
                        {"3840x2160", 3840, 2160},
                        {"1920x1080", 1920, 1080},
                        {"1280x720", 1280, 720},
                        {"1600x900", 1600, 900}};
    for (const auto& known : kResolutions) {
        if (strncasecmp(buf, known.text, std::strlen(known.text)) == 0) {
            *width = known.width;
            *height = known.height;
            return 0;
        }
    }
    ALOGI("video display resolution is = (%s) not define , default it", buf);
    *width = 1920;
    *height = 1080;
    return 0;
}

S32 VyrHalVideoCtrl::getPanelAspect(VYR_MW_PANEL_ASPECT_E* aspect) {
    VYRHAL_CHECK_PTR(aspect);
    int value = 1;
    GetPanelAspect(&value);
    // The layer's codes are the panel aspects' own numbers; others count as 16:9.
    *aspect = value >= VYR_MW_PANEL_ASPECT_4_3 && value <= VYR_MW_PANEL_ASPECT_16_10
                  ? static_cast<VYR_MW_PANEL_ASPECT_E>(value)
                  : VYR_MW_PANEL_ASPECT_16_9;
    return 0;
}

S32 VyrHalVideoCtrl::resetVideoRect(VYR_MW_RECT_S* rect) {
    *rect = kFullRect;
    return 0;
}

S32 VyrHalVideoCtrl::videoRectOn16to9(VYR_MW_PANEL_ASPECT_E panelAspect, VYR_MW_RECT_S* rect) {
    return pictureOnPanel(kRectOf16to9, panelAspect, rect, __func__, __LINE__,
                          "panelAspect < VYR_MW_PANEL_ASPECT_4_3 || panelAspect > VYR_MW_PANEL_ASPECT_16_10");
}

S32 VyrHalVideoCtrl::videoRectOn4to3(VYR_MW_PANEL_ASPECT_E panelAspect, VYR_MW_RECT_S* rect) {
    return pictureOnPanel(kRectOf4to3, panelAspect, rect, __func__, __LINE__,
                          "panelAspect < VYR_MW_PANEL_ASPECT_4_3|| panelAspect > VYR_MW_PANEL_ASPECT_16_10");
}

S32 VyrHalVideoCtrl::videoRectOnAuto(U32 panelWidth, U32 panelHeight, U32 sourceWidth, U32 sourceHeight,
                                     VYR_MW_RECT_S* rect) {
    if (panelWidth == 0 || panelHeight == 0 || sourceWidth == 0 || sourceHeight == 0) {
        return resetVideoRect(rect);
    }
    U32 panelBySource = panelWidth * sourceHeight;
    U32 sourceByPanel = panelHeight * sourceWidth;
    if (panelBySource >= sourceByPanel) {
        // Fills the height; bars left and right.
        rect->height = kFull;
        rect->y = 0;
        rect->width = static_cast<U32>(static_cast<double>(sourceByPanel) / panelBySource * kFull);
        rect->x = (kFull - rect->width) / 2;
    } else {
        rect->x = 0;
        rect->width = kFull;
        rect->height = static_cast<U32>(static_cast<double>(panelBySource) / sourceByPanel * kFull);
        rect->y = (kFull - rect->height) / 2;
    }
    ALOGI("\n videoRectOnAuto x=%d, y=%d, width=%d, height=%d", rect->x, rect->y, rect->width, rect->height);
    return 0;
}

S32 VyrHalVideoCtrl::videoRectOnP2P(VYR_MW_RECT_S* rect) {
    return resetVideoRect(rect);
}

S32 VyrHalVideoCtrl::getVideoRect(VYR_MW_ASPECT_E aspect, U32 timingWidth, U32 timingHeight,
                                  VYR_MW_RECT_S* rect) {
    if (aspectOutOfRange(aspect)) {
        vyrhal::reportAssertFail(__FILE__, __func__, __LINE__,
                                 "(VYR_MW_ASPECT_BUTT <= aspect) || (VYR_MW_ASPECT_16_9 > aspect)");
        return -1;
    }
    VYRHAL_CHECK_PTR(rect);
    U32 panelWidth = 0;
    U32 panelHeight = 0;
    VYR_MW_PANEL_ASPECT_E panelAspect = VYR_MW_PANEL_ASPECT_16_9;
    S32 result = instance()->getVirtualResolution(&panelWidth, &panelHeight);
    result |= getPanelAspect(&panelAspect);
    VYR_MW_RECT_S picture = kFullRect;
    switch (aspect) {
        case VYR_MW_ASPECT_16_9:
            result |= videoRectOn16to9(panelAspect, &picture);
            break;
        case VYR_MW_ASPECT_4_3:
            result |= videoRectOn4to3(panelAspect, &picture);
            break;
        case VYR_MW_ASPECT_POINT_TO_POINT:
            result |= videoRectOnP2P(&picture);
            break;
        case VYR_MW_ASPECT_AUTO:
            result |= videoRectOnAuto(panelWidth, panelHeight, timingWidth, timingHeight, &picture);
            break;
        default:
            result |= resetVideoRect(&picture);
            break;
    }
    if (!isValid(picture)) {
        ALOGE("aspect video rect calculate err. \n");
        picture = kFullRect;
    }
    rect->x = picture.x * panelWidth / kFull;
    rect->y = picture.y * panelHeight / kFull;
    rect->width = picture.width * panelWidth / kFull;
    rect->height = picture.height * panelHeight / kFull;
    ALOGI("the aspect is : ========= %d getVideoRect:x:%d,y:%d,width:%d,height:%d", aspect, rect->x, rect->y,
          rect->width, rect->height);
    return result;
}

S32 VyrHalVideoCtrl::getCropRect(VYR_MW_ASPECT_E aspect, VYR_MW_RECT_S rect, U32 timingWidth,
                                 U32 timingHeight, VYR_MW_CROP_RECT_S* crop) {
    if (aspectOutOfRange(aspect)) {
        vyrhal::reportAssertFail(__FILE__, __func__, __LINE__,
                                 "aspect < VYR_MW_ASPECT_16_9 || aspect >= VYR_MW_ASPECT_BUTT");
        return -1;
    }
    VYRHAL_CHECK_PTR(crop);
    if (!isValid(rect)) {
        std::memset(crop, 0, sizeof *crop);
        ALOGI(">>>>>>>>>>ERROR getCropRect ");
        return -1;
    }
    ALOGI("######################aspect%d####################", aspect);
    ALOGI("rect:x=%d,y=%d,w=%d,h=%d", rect.x, rect.y, rect.width, rect.height);
    ALOGI("timing: width=%d,height=%d", timingWidth, timingHeight);
    ALOGI("#################################################");
    Zoom zoom = zoomOf(aspect);
    double height = rect.height;
    double width = rect.width;
    switch (zoom.anchor) {
        case Anchor::Bottom:
            rect.height = static_cast<U32>(height * zoom.factor);
            rect.y = static_cast<U32>((rect.y + height) - height * zoom.factor);
            break;
        case Anchor::Middle:
            rect.height = static_cast<U32>(height * zoom.factor);
            rect.y = static_cast<U32>(rect.y + (height - height * zoom.factor) * 0.5);
            break;
        case Anchor::Centre:
            rect.height = static_cast<U32>(height * zoom.factor);
            rect.y = static_cast<U32>(rect.y + (height - height * zoom.factor) * 0.5);
            rect.width = static_cast<U32>(width * zoom.factor);
            rect.x = static_cast<U32>(rect.x + (width - width * zoom.factor) * 0.5);
            break;
        case Anchor::None:
            break;
    }
    // Products taken wide: the timing is the SoC's and may be any U32.
    U32 left = static_cast<U32>(uint64_t{rect.x} * timingWidth / kFull);
    U32 top = static_cast<U32>(uint64_t{rect.y} * timingHeight / kFull);
    U32 right = timingWidth - static_cast<U32>(uint64_t{rect.width} * timingWidth / kFull) - left;
    U32 bottom = timingHeight - static_cast<U32>(uint64_t{rect.height} * timingHeight / kFull) - top;
    crop->leftOffset = evenUp(left);
    crop->topOffset = evenUp(top);
    crop->rightOffset = evenUp(right);
    crop->bottomOffset = evenUp(bottom);
    ALOGI("getCropRect:leftOffset=%d,topOffset:%d,rightOffset:%d,bottomOffset:%d", crop->leftOffset,
          crop->topOffset, crop->rightOffset, crop->bottomOffset);
    return 0;
}

S32 VyrHalVideoCtrl::setAspect(VYR_MW_SRC_E source, VYR_MW_ASPECT_E aspect, const VYR_MW_OVERSCAN_OPS* ops,
                               VYR_BOOL) {
    if (aspectOutOfRange(aspect)) {
        vyrhal::reportAssertFail(__FILE__, __func__, __LINE__,
                                 "aspect < VYR_MW_ASPECT_16_9 || aspect >= VYR_MW_ASPECT_BUTT");
        return -1;
    }
    VYR_MW_RECT_S visible = {0, 0, kNoRect, kNoRect};
    VYR_MW_TVD_RESOLUTION_E tvd = VYR_MW_TVD_BUTT;
    VYR_MW_HD_RESOLUTION_E hd = VYR_MW_HD_BUTT;
    tv_source_input_type_t inputType = transToAmlSrcInputType(GetCurrentSource());
    ALOGD("aml function: %s ,line %d,and the aspect is : ===%d", __func__, __LINE__, aspect);

    // A callback the board did not fill in gives no visible rectangle.
    VYR_BOOL overscan = VYR_FALSE;
    if (ops != nullptr && ops->pfnGetOverscanEnbale != nullptr && ops->pfnGetOverscanEnbale(&overscan) == 0 &&
        overscan == VYR_TRUE && source >= VYR_MW_SRC_ATV && source <= VYR_MW_SRC_MEDIA) {
        auto askTvd = [&](S32 (*fn)(VYR_MW_RECT_S*, VYR_MW_TVD_RESOLUTION_E)) {
            if (fn != nullptr) {
                getTimmingResolution(source, &tvd);
                fn(&visible, tvd);
            }
        };
        auto askHd = [&](S32 (*fn)(VYR_MW_RECT_S*, VYR_MW_HD_RESOLUTION_E)) {
            if (fn != nullptr) {
                getTimmingResolution(source, &hd);
                fn(&visible, hd);
            }
        };
        switch (source) {
            case VYR_MW_SRC_ATV:
                askTvd(ops->pfnGetAtvOverscan);
                ALOGD("sourceCropRect.height is %d", visible.height);
                ALOGD("sourceCropRect.width is %d", visible.width);
                ALOGD("sourceCropRect.x is %d", visible.x);
                ALOGD("sourceCropRect.y is %d", visible.y);
                break;
            case VYR_MW_SRC_DIG1:
            case VYR_MW_SRC_DIG2:
                askHd(ops->pfnGetDTVOverscan);
                break;
            case VYR_MW_SRC_CVBS1:
            case VYR_MW_SRC_CVBS2:
            case VYR_MW_SRC_CVBS3:
                askTvd(ops->pfnGetCvbsOverscan);
                break;
            case VYR_MW_SRC_VGA:
            case VYR_MW_SRC_YPBPR1:
            case VYR_MW_SRC_YPBPR2:
                askHd(ops->pfnGetYpbprOverscan);
                break;
            case VYR_MW_SRC_MEDIA:
                askHd(ops->pfnGetMediaOverscan);
                break;
            default:  // the HDMI sources
                askHd(ops->pfnGetHdmiOverscan);
                break;
        }
    }

    vpp_display_mode_t displayMode = displayModeOf(aspect);
    VYR_MW_CROP_RECT_S crop{};
    VYR_MW_TIMING_INFO_S timing{};
    if (getTimmingInfo(mMainRoute.inputSource, &timing) == 0) {
        getCropRect(aspect, visible, timing.width, timing.height, &crop);
    }
    tvin_cutwin_t cutwin;
    cutwin.hs = static_cast<unsigned short>(crop.leftOffset & 0xffff);
    cutwin.he = static_cast<unsigned short>(crop.rightOffset & 0xffff);
    cutwin.vs = static_cast<unsigned short>(crop.topOffset & 0xffff);
    cutwin.ve = static_cast<unsigned short>(crop.bottomOffset & 0xffff);
    tvin_sig_fmt_t fmt = TVIN_SIG_FMT_NULL;
    if (inputType == SOURCE_TYPE_MPEG || inputType == SOURCE_TYPE_DTV) {
        fmt = static_cast<tvin_sig_fmt_t>(getVideoResolutionToFmt());
    } else {
        tvin_info_t info{};
        if (VDIN_GetSignalInfo(&info) >= 0) {
            fmt = info.fmt;
        }
    }
    ALOGI("set aspect and the corp is screen_mode==%d,source_type==%d", displayMode, inputType);
    SetDisplayMode(displayMode, cutwin, inputType, fmt);
    ALOGI("set aspect and the corp is hs==%d,vs==%d,he==%d,ve==%d", cutwin.hs, cutwin.vs, cutwin.he,
          cutwin.ve);
    return 0;
}

S32 VyrHalVideoCtrl::setWindowAttr(VYR_MW_SRC_E source, const VYR_MW_WINDOW_ATTR_S* attr) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(attr);
    VYR_MW_TIMING_INFO_S timing{};
    S32 result = getTimmingInfo(source, &timing);
    const VYR_MW_RECT_S& video = attr->videoRect;
    // The axis names the window's corners, both included.
    // In U32 before the int: a caller's corner at 2^31 must not overflow the int.
    int right = static_cast<int>(video.x + video.width - 1u);
    int bottom = static_cast<int>(video.y + video.height - 1u);
    ALOGI("aml start00: %s ,line %d", __func__, __LINE__);
    ALOGI("aml start01: window = %d ,isVirtual = %d", attr->window, attr->isVirtual);
    ALOGI("aml start02: crop left = %d ,top = %d ,right = %d ,bottom = %d", attr->cropRect.leftOffset,
          attr->cropRect.topOffset, attr->cropRect.rightOffset, attr->cropRect.bottomOffset);
    ALOGI("aml start03: output x = %d ,y = %d ,width = %d ,height = %d", attr->outputRect.x,
          attr->outputRect.y, attr->outputRect.width, attr->outputRect.height);
    ALOGI("aml start04: video x = %d ,y = %d ,width = %d ,height = %d", video.x, video.y, video.width,
          video.height);
    ALOGI("aml start05: nonlinear enable = %d ,sourceWidth = %d ,displayWidth = %d",
          attr->nonLinearInfo.enable, attr->nonLinearInfo.sourceWidth, attr->nonLinearInfo.displayWidth);
    ALOGI("aml start06: axis = %d %d %d %d", video.x, video.y, right, bottom);
    ALOGI("aml start07: width = %d ,height = %d", timing.width, timing.height);
    setVideoAxis(static_cast<int>(video.x), static_cast<int>(video.y), right, bottom);
    setVideoScreenMode(VIDEO_SCREEN_MODE_FULL_STRETCH);
    setVideoCrop(attr->cropRect.topOffset & 0xffff, attr->cropRect.leftOffset & 0xffff,
                 attr->cropRect.bottomOffset & 0xffff, attr->cropRect.rightOffset & 0xffff);
    return result;
}

S32 VyrHalVideoCtrl::getWindowAttr(VYR_MW_SRC_E source, VYR_MW_WINDOW_ATTR_S* attr) {
    VIDEO_CHECK_SOURCE(source);
    VYRHAL_CHECK_PTR(attr);
    VYR_MW_VEDIO_ROUTE_S* route = routeOf(source);
    if (route == nullptr) {
        ALOGE("source[%d] isn't working.", source);
        return -1;
    }
    *attr = route->winAttr;
    ALOGI("aml function: %s ,line %d", __func__, __LINE__);
    return 0;
}

S32 VyrHalVideoCtrl::display4k2kVideo(HANDLE, U32 width, U32 height) {
    ALOGI("display4k2kVideo  width==%d,height==%d", width, height);
    int axis[4];
    if (height == 2160 && (width == 3840 || width == 4096)) {
        axis[0] = axis[1] = axis[2] = axis[3] = 0;
    } else if (width == 3840 && height == 1080) {
        axis[0] = 0;
        axis[1] = 540;
        axis[2] = 3839;
        axis[3] = 1620;
    } else {
        ALOGE("current timming is not 4k x 2k, do nothing.");
        return -1;
    }
    setVideoAxis(axis[0], axis[1], axis[2], axis[3]);
    setVideoScreenMode(VIDEO_SCREEN_MODE_NORMAL);
    setVideoCrop(0, 0, 0, 0);
    ALOGI("display4k2kVideo  hs==%d,vs==%d,he==%d,ve==%d", axis[0], axis[1], axis[2], axis[3]);
    return 0;
}

S32 VyrHalVideoCtrl::muteWindow(VYR_BOOL mute, const VYR_MW_COLOR_S* color, VYR_BOOL freeze) {
    ALOGD("aml function: %s ,freeze=%d, mute=%d", __func__, freeze, mute);
    if (freeze) {
        bFreeze = 1;
        AML_HAL_Tvin_SetVideoFreeZe(mute ? 1 : 0);
        return 0;
    }
    bFreeze = 0;
    AML_HAL_Tvin_SetVideoFreeZe(0);
    if (!mute) {
        AML_HAL_Video_SetVideoEnable(1);
        return 0;
    }
    char buf[32];
    std::memset(buf, 0, sizeof buf);
    if (tvReadSysfs("/sys/class/video/rgb_screen", buf, sizeof buf) == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "0x%02x%02x%02x", color != nullptr ? color->red : 0,
                      color != nullptr ? color->green : 0, color != nullptr ? color->blue : 0);
        tvWriteSysfs("/sys/class/video/rgb_screen", text);
    }
    AML_HAL_Video_SetVideoEnable(0);
    return 0;
}

S32 VyrHalVideoCtrl::muteWindowMedia(VYR_BOOL mute, const VYR_MW_COLOR_S*, VYR_BOOL freeze) {
    ALOGD("aml function: %s ,freeze=%d, mute=%d", "muteWindowMedia", freeze, mute);
    if (freeze) {
        return 0;
    }
    if (mute) {
        SetTestPattern(5);
        SetVideoLayerDisable(1);
    } else {
        SetVideoLayerDisable(0);
    }
    return 0;
}

S32 VyrHalVideoCtrl::setWndColor(const VYR_MW_COLOR_S* color) {
    ALOGI("aml start function: %s ,line %d", __func__, __LINE__);
    S32 result = writeGammaPattern(color);
    ALOGI("aml exit function: %s ,line %d", __func__, __LINE__);
    return result;
}

S32 VyrHalVideoCtrl::setWndColorMedia(const VYR_MW_COLOR_S* color) {
    ALOGI("aml start function: %s ,line %d", __func__, __LINE__);
    S32 result = writeGammaPattern(color);
    ALOGI("aml exit function: %s ,line %d", __func__, __LINE__);
    return result;
}

S32 VyrHalVideoCtrl::setFlipMirror(VYR_MW_FLIPMODE_E flip) {
    PanelSetReverse(flip == VYR_MW_FLIPMODE_MIRROR_FLIP ? 1 : 0);
    return 0;
}

S32 VyrHalVideoCtrl::getFlipMirror(VYR_MW_FLIPMODE_E* flip) {
    VYRHAL_CHECK_PTR(flip);
    // An unrotated panel is reported as MIRROR, not OFF: callers expect that answer.
    *flip = PanelGetReverse() == 1 ? VYR_MW_FLIPMODE_MIRROR_FLIP : VYR_MW_FLIPMODE_MIRROR;
    return 0;
}

S32 VyrHalVideoCtrl::setHDMIColorRange(VYR_MW_IMAGE_RGB_TYPE_E type) {
    ALOGI("function: %s ,line %d, type %d\n", __func__, __LINE__, type);
    return VideoSetColorRange(type);
}
