#include "vyrsoc/video_layer.h"

namespace vyrsoc::sim {

Family<VideoLayerState>& videoLayer() {
    static Family<VideoLayerState>* family = new Family<VideoLayerState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::args;
using vyrsoc::sim::record;
using vyrsoc::sim::resultOr;
using vyrsoc::sim::videoLayer;
using vyrsoc::sim::VideoLayerState;

namespace {

// Logs the call; on a non-negative answer applies `change` to the state.
template <class F>
int setter(const char* function, const std::string& text, F&& change) {
    record(function, text);
    int result = resultOr(function, 0);
    if (result >= 0) {
        videoLayer().edit([&](VideoLayerState& s) { change(s); });
    }
    return result;
}

}  // namespace

extern "C" {

int AML_HAL_Tvin_SetVideoAxis(int h, int v, int width, int height) {
    return setter(__func__, args(h, v, width, height), [&](VideoLayerState& s) {
        s.axis[0] = h;
        s.axis[1] = v;
        s.axis[2] = width;
        s.axis[3] = height;
    });
}

int AML_HAL_Tvin_GetVideoAxis(int* h, int* v, int* width, int* height) {
    record(__func__);
    int result = resultOr(__func__, 0);
    if (result < 0 || h == nullptr || v == nullptr || width == nullptr || height == nullptr) {
        return result < 0 ? result : -1;
    }
    VideoLayerState s = videoLayer().get();
    *h = s.axis[0];
    *v = s.axis[1];
    *width = s.axis[2];
    *height = s.axis[3];
    return result;
}

int AML_HAL_Tvin_SetVideoCrop(int Voffset0, int Hoffset0, int Voffset1, int Hoffset1) {
    return setter(__func__, args(Voffset0, Hoffset0, Voffset1, Hoffset1), [&](VideoLayerState& s) {
        s.cropTop = Voffset0;
        s.cropLeft = Hoffset0;
        s.cropBottom = Voffset1;
        s.cropRight = Hoffset1;
    });
}

int AML_HAL_Tvin_SetVideoScreenMode(int mode) {
    return setter(__func__, args(mode), [&](VideoLayerState& s) { s.screenMode = mode; });
}

int AML_HAL_Tvin_GetPanelResolution(int* width, int* height) {
    record(__func__);
    int result = resultOr(__func__, 0);
    if (result < 0 || width == nullptr || height == nullptr) {
        return result < 0 ? result : -1;
    }
    VideoLayerState s = videoLayer().get();
    *width = s.panelWidth;
    *height = s.panelHeight;
    return result;
}

int AML_HAL_Tvin_GetPanelAspect(int* value) {
    record(__func__);
    int result = resultOr(__func__, 0);
    if (result < 0 || value == nullptr) {
        return result < 0 ? result : -1;
    }
    *value = videoLayer().get().panelAspect;
    return result;
}

int AML_HAL_Tvin_SetVideoFreeZe(int freeze) {
    return setter(__func__, args(freeze), [&](VideoLayerState& s) { s.frozen = freeze; });
}

int AML_HAL_Video_MuteVideo(int mute) {
    return setter(__func__, args(mute), [&](VideoLayerState& s) { s.muted = mute; });
}

int AML_HAL_Video_SetDisableVideoEnable(int disable) {
    return setter(__func__, args(disable), [&](VideoLayerState& s) { s.disabled = disable; });
}

int AML_HAL_Video_SetVideoEnable(int enable) {
    return setter(__func__, args(enable), [&](VideoLayerState& s) { s.enabled = enable; });
}

int AML_HAL_VIDEO_SetColorRange(int range) {
    return setter(__func__, args(range), [&](VideoLayerState& s) { s.colorRange = range; });
}

}  // extern "C"
