#pragma once
// The video layer: the output window (axis), the crop, the screen mode, the
// freeze and show switches, the HDMI colour range and the panel's size and
// aspect as the video layer reports them.
//
// Simulated: the last value each setter was given. Tests program the panel
// size and aspect and read the rest back through vyrsoc::sim::videoLayer().
#include "vyrsoc/sim.h"

// Display modes of the picture layer.
typedef enum vpp_display_mode_e {
    VPP_DISPLAY_MODE_169 = 0,
    VPP_DISPLAY_MODE_PERSON,
    VPP_DISPLAY_MODE_MOVIE,
    VPP_DISPLAY_MODE_CAPTION,
    VPP_DISPLAY_MODE_MODE43,
    VPP_DISPLAY_MODE_FULL,
    VPP_DISPLAY_MODE_NORMAL,
    VPP_DISPLAY_MODE_NOSCALEUP,
    VPP_DISPLAY_MODE_CROP_FULL,
    VPP_DISPLAY_MODE_CROP,
    VPP_DISPLAY_MODE_ZOOM,
    VPP_DISPLAY_MODE_MAX,
} vpp_display_mode_t;

// Screen modes of the video layer.
typedef enum Video_Screen_Mode_e {
    VIDEO_SCREEN_MODE_NORMAL = 0,
    VIDEO_SCREEN_MODE_FULL_STRETCH,
    VIDEO_SCREEN_MODE_4_3,
    VIDEO_SCREEN_MODE_16_9,
    VIDEO_SCREEN_MODE_NONLINEAR,
    VIDEO_SCREEN_MODE_NORMAL_NOSCALEUP,
    VIDEO_SCREEN_MODE_MAX,
} Video_Screen_Mode_t;

// Source pixels cut from each edge: left, right, top, bottom.
typedef struct tvin_cutwin_s {
    unsigned short hs;
    unsigned short he;
    unsigned short vs;
    unsigned short ve;
} tvin_cutwin_t;

// A window in pixel coordinates, corners included.
typedef struct video_window_pos_s {
    int x1;
    int y1;
    int x2;
    int y2;
} video_window_pos_t;

extern "C" {
int AML_HAL_Tvin_SetVideoAxis(int h, int v, int width, int height);
int AML_HAL_Tvin_GetVideoAxis(int* h, int* v, int* width, int* height);
// Top, left, bottom and right cut, in that order.
int AML_HAL_Tvin_SetVideoCrop(int Voffset0, int Hoffset0, int Voffset1, int Hoffset1);
int AML_HAL_Tvin_SetVideoScreenMode(int mode);
int AML_HAL_Tvin_GetPanelResolution(int* width, int* height);
int AML_HAL_Tvin_GetPanelAspect(int* value);
// 1 freezes the displayed frame, 0 releases it.
int AML_HAL_Tvin_SetVideoFreeZe(int freeze);
// 1 hides the video layer, 0 shows it.
int AML_HAL_Video_MuteVideo(int mute);
int AML_HAL_Video_SetDisableVideoEnable(int disable);
// 1 shows the video layer, 0 hides it.
int AML_HAL_Video_SetVideoEnable(int enable);
// 0 automatic, 1 full, 2 limited.
int AML_HAL_VIDEO_SetColorRange(int range);
}

namespace vyrsoc::sim {

struct VideoLayerState {
    int axis[4] = {0, 0, 0, 0};  // left, top, right, bottom
    int cropTop = 0, cropLeft = 0, cropBottom = 0, cropRight = 0;
    int screenMode = VIDEO_SCREEN_MODE_NORMAL;
    int frozen = 0;
    int enabled = 1;     // AML_HAL_Video_SetVideoEnable
    int muted = 0;       // AML_HAL_Video_MuteVideo
    int disabled = 0;    // AML_HAL_Video_SetDisableVideoEnable
    int colorRange = 0;  // AML_HAL_VIDEO_SetColorRange
    int panelWidth = 1920, panelHeight = 1080;
    int panelAspect = 1;  // the layer's code: 1 is 16:9
};

Family<VideoLayerState>& videoLayer();

}  // namespace vyrsoc::sim
