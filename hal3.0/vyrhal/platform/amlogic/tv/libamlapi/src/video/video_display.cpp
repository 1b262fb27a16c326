// Video wrapper unit, display: the video layer's output window, crop and
// screen mode, its show and freeze switches and the HDMI colour range.
#include <log/log.h>

#include "amlapi_video.h"

#undef LOG_TAG
#define LOG_TAG "src_video"

namespace {

struct ScreenChoice {
    Video_Screen_Mode_t mode;
    bool zeroCrop;
};

bool is2160Format(tvin_sig_fmt_t fmt) {
    return fmt == TVIN_SIG_FMT_HDMI_3840_2160_00HZ || fmt == TVIN_SIG_FMT_HDMI_4096_2160_00HZ;
}

ScreenChoice screenModeOf(vpp_display_mode_t display_mode, tv_source_input_type_t source_type,
                          tvin_sig_fmt_t sig_fmt) {
    bool hdmi = source_type == SOURCE_TYPE_HDMI;
    switch (display_mode) {
        case VPP_DISPLAY_MODE_PERSON:
        case VPP_DISPLAY_MODE_MOVIE:
        case VPP_DISPLAY_MODE_CAPTION:
        case VPP_DISPLAY_MODE_ZOOM:
            return {VIDEO_SCREEN_MODE_FULL_STRETCH, false};
        case VPP_DISPLAY_MODE_MODE43:
            // A 2160-line input already fills a 16:9 frame.
            if (is2160Format(sig_fmt) && source_type != SOURCE_TYPE_MPEG) {
                return {VIDEO_SCREEN_MODE_16_9, false};
            }
            return {VIDEO_SCREEN_MODE_4_3, false};
        case VPP_DISPLAY_MODE_FULL:
            return {VIDEO_SCREEN_MODE_NONLINEAR, false};
        case VPP_DISPLAY_MODE_NORMAL:
            return {VIDEO_SCREEN_MODE_NORMAL, false};
        case VPP_DISPLAY_MODE_NOSCALEUP:
            return hdmi ? ScreenChoice{VIDEO_SCREEN_MODE_16_9, true}
                        : ScreenChoice{VIDEO_SCREEN_MODE_NORMAL_NOSCALEUP, false};
        case VPP_DISPLAY_MODE_CROP_FULL:
            return {VIDEO_SCREEN_MODE_16_9, true};
        default:
            return {VIDEO_SCREEN_MODE_16_9, false};
    }
}

}  // namespace

extern "C" {

int setVideoAxis(int h, int v, int width, int height) {
    return AML_HAL_Tvin_SetVideoAxis(h, v, width, height);
}

int SetVideoWindow(int h, int v, int width, int height) {
    return AML_HAL_Tvin_SetVideoAxis(h, v, width, height);
}

int getVideoAxis(int* h, int* v, int* width, int* height) {
    return AML_HAL_Tvin_GetVideoAxis(h, v, width, height);
}

int setVideoCrop(int Voffset0, int Hoffset0, int Voffset1, int Hoffset1) {
    return AML_HAL_Tvin_SetVideoCrop(Voffset0, Hoffset0, Voffset1, Hoffset1);
}

int getVideoCrop(int* Voffset0, int* Hoffset0, int* Voffset1, int* Hoffset1) {
    if (Voffset0 == nullptr || Hoffset0 == nullptr || Voffset1 == nullptr || Hoffset1 == nullptr) {
        return -1;
    }
    return 0;
}

int setVideoScreenMode(int value) {
    return AML_HAL_Tvin_SetVideoScreenMode(value);
}

int getVideoScreenMode() {
    return -1;
}

int SetDisplayMode(vpp_display_mode_t display_mode, tvin_cutwin_t cutwin, tv_source_input_type_t source_type,
                   tvin_sig_fmt_t sig_fmt) {
    video_window_pos_t position{};
    GetDisplayResolutionInfo(&position);
    ScreenChoice choice = screenModeOf(display_mode, source_type, sig_fmt);
    // A DVI signal, or one that cannot be read, is shown uncropped.
    if (choice.zeroCrop || (source_type == SOURCE_TYPE_HDMI && IsDVISignal() != 0)) {
        cutwin = tvin_cutwin_t{0, 0, 0, 0};
    }
    setVideoAxis(0, 0, 1919, 1079);
    setVideoScreenMode(choice.mode);
    setVideoCrop(cutwin.vs, cutwin.hs, cutwin.ve, cutwin.he);
    return 0;
}

unsigned int GetDisplayResolutionInfo(video_window_pos_t* win_pos) {
    int width = 0;
    int height = 0;
    if (win_pos == nullptr || getVideoDisplayResolution(&width, &height) != 0) {
        return static_cast<unsigned int>(-1);
    }
    if (width == 1366) {
        *win_pos = {0, 0, 1365, 767};
    } else if (width == 3840) {
        *win_pos = {0, 0, 3839, 2159};
    } else {
        *win_pos = {0, 0, 1919, 1079};
    }
    return 0;
}

int getVideoDisplayResolution(int* width, int* height) {
    if (width == nullptr || height == nullptr) {
        return -1;
    }
    return AML_HAL_Tvin_GetPanelResolution(width, height);
}

int GetPanelAspect(int* value) {
    return AML_HAL_Tvin_GetPanelAspect(value);
}

int SetVideoLayerDisable(int value) {
    return AML_HAL_Video_MuteVideo(value != 0);
}

int SetBlackoutPoliceEnable(int enable) {
    return AML_HAL_Video_Blackoutpolicy(enable != 0);
}

int DisableVideo() {
    return AML_HAL_Video_SetDisableVideoEnable(1);
}

int EnableVideo() {
    return AML_HAL_Video_SetDisableVideoEnable(0);
}

int VideoSetColorRange(VYR_MW_IMAGE_RGB_TYPE_E type) {
    int range = 0;
    if (type == VYR_MW_IMAGE_RGB_TYPE_FULL) {
        range = 1;
    } else if (type == VYR_MW_IMAGE_RGB_TYPE_LIMIT) {
        range = 2;
    }
    return AML_HAL_VIDEO_SetColorRange(range);
}

int SetTestPattern(int) {
    return 0;
}

int SetVideoFreeze(int) {
    return 0;
}

}  // extern "C"
