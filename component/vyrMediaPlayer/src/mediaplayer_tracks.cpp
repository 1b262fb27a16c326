// Stream selection, subtitles and display settings of the media player.
#include "gst_helpers.h"
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_log.h"
#include "mp_playbin.h"

namespace {

int selectTrack(const char* func, const char* countName, const char* currentName, int index) {
    GstElement* playbin = mpgst::currentPlaybin(func, __LINE__);
    if (playbin == nullptr) {
        return -1;
    }
    gint count = 0;
    gint current = -1;
    g_object_get(playbin, countName, &count, currentName, &current, nullptr);
    if (index < 0 || index >= count) {
        MP_ERROR("%s %d out of range (%s %d)\n", currentName, index, countName, count);
        return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
    }
    MP_DEBUG("%s %d -> %d\n", currentName, current, index);
    g_object_set(playbin, currentName, index, nullptr);
    return 0;
}

// Runs `use` on one of the playbin's sinks (fetched for this call); a missing sink is only logged.
template <typename Use>
int withSink(const char* func, const char* which, Use use) {
    GstElement* playbin = mpgst::currentPlaybin(func, __LINE__);
    if (playbin == nullptr) {
        return -1;
    }
    GstElement* sink = mpgst::playbinSink(playbin, which);
    if (sink == nullptr) {
        MP_DEBUG("%s: no %s\n", func, which);
        return 0;
    }
    int result = use(sink);
    gst_object_unref(sink);
    return result;
}

int sinkSize(const char* func, const char* name) {
    return withSink(func, "video-sink", [name](GstElement* sink) {
        int value = 0;
        mpgst::getInt(sink, name, &value);
        return value;
    });
}

}  // namespace

int MediaPlayer::setVideoTrackByIndex(int i32idx) {
    return selectTrack(__func__, "n-video", "current-video", i32idx);
}

int MediaPlayer::setAudioTrackByIndex(int i32idx) {
    return selectTrack(__func__, "n-audio", "current-audio", i32idx);
}

int MediaPlayer::setSubtitleTrackByIndex(int i32idx) {
    return selectTrack(__func__, "n-text", "current-text", i32idx);
}

int MediaPlayer::enableSubtitle(bool onOff) {
    return withSink(__func__, "text-sink", [onOff](GstElement* sink) {
        mpgst::setBool(sink, "open-internal-sub", onOff ? TRUE : FALSE);
        return 0;
    });
}

int MediaPlayer::getVideoWidth() {
    return sinkSize(__func__, "width");
}

int MediaPlayer::getVideoHeight() {
    return sinkSize(__func__, "height");
}

int MediaPlayer::getVideoDispRatio(VYR_DISP_RATIO_E* peRatio) {
    int picMode = 0;
    int result = withSink(__func__, "video-sink", [&picMode](GstElement* sink) {
        mpgst::getInt(sink, "pic-mode", &picMode);
        return 0;
    });
    if (result != 0) {
        return result;
    }
    VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_ERROR;
    switch (picMode) {
        case E_VYR_DISPLAY_RATIO_4TO3:
        case E_VYR_DISPLAY_RATIO_16TO9:
        case E_VYR_DISPLAY_RATIO_AUTO:
            ratio = static_cast<VYR_DISP_RATIO_E>(picMode);
            break;
        default:
            break;
    }
    if (peRatio != nullptr) {
        *peRatio = ratio;
    }
    return 0;
}

int MediaPlayer::setVideoDispRatio(VYR_DISP_RATIO_E eRatio) {
    return withSink(__func__, "video-sink", [eRatio](GstElement* sink) {
        mpgst::setInt(sink, "pic-mode", static_cast<int>(eRatio));
        return 0;
    });
}

int MediaPlayer::setVideoDispRect(VYR_DISP_RECT_S stRect) {
    return withSink(__func__, "video-sink", [&stRect](GstElement* sink) {
        if (mpgst::hasProperty(sink, "rect-clip")) {
            // The sink copies the four fields while the property is set.
            g_object_set(sink, "rect-clip", static_cast<gpointer>(&stRect), nullptr);
        } else {
            MP_DEBUG("%s has no property 'rect-clip'\n", GST_ELEMENT_NAME(sink));
        }
        return 0;
    });
}

int MediaPlayer::getThumbnailDataByUrl(const char* /*psUri*/, void* /*data*/) {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    mpgst::setBool(playbin, "thumbnail-flag", FALSE);
    return 0;
}
