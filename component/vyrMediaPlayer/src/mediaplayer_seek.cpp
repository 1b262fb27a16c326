// Position, duration, seeking and playback rate of the media player.
#include "gst_helpers.h"
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_log.h"
#include "mp_playbin.h"

namespace {

constexpr gint64 kNsPerMs = 1000000;

// Result in ms: -1 when the query cannot be made, 0 when it fails.
int queryTimeMs(GstElement* playbin, bool duration) {
    GstQuery* query =
        duration ? gst_query_new_duration(GST_FORMAT_TIME) : gst_query_new_position(GST_FORMAT_TIME);
    if (query == nullptr) {
        return -1;
    }
    gint64 value = 0;
    bool ok = gst_element_query(playbin, query);
    if (ok) {
        if (duration) {
            gst_query_parse_duration(query, nullptr, &value);
        } else {
            gst_query_parse_position(query, nullptr, &value);
        }
    }
    gst_query_unref(query);
    if (!ok) {
        return 0;
    }
    if (value < 0) {
        return duration ? -1 : 0;
    }
    return static_cast<int>(value / kNsPerMs);
}

}  // namespace

int MediaPlayer::getDuration() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    return playbin == nullptr ? -1 : queryTimeMs(playbin, true);
}

int MediaPlayer::getCurPosition() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    return playbin == nullptr ? -1 : queryTimeMs(playbin, false);
}

int MediaPlayer::seekTo(int i32Ms) {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (i32Ms < 0) {
        MP_ERROR("invalid seek target %d\n", i32Ms);
        return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
    }
    int current = queryTimeMs(playbin, false);
    int expected = -1;
    if (!mpGstWrapPrivate->m_i32SeekTo.compare_exchange_strong(expected, i32Ms)) {
        MP_DEBUG("SeekTo out, it's already seeking now\n");
        return E_VYR_MEDIA_PLAYER_ERROR_ASYNC;
    }
    int flags = GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT |
                (i32Ms > current ? GST_SEEK_FLAG_SNAP_AFTER : GST_SEEK_FLAG_SNAP_BEFORE);
    MP_DEBUG("seek from %d ms to %d ms, flags %d\n", current, i32Ms, flags);
    if (!gst_element_seek_simple(playbin, GST_FORMAT_TIME, static_cast<GstSeekFlags>(flags),
                                 static_cast<gint64>(i32Ms) * kNsPerMs)) {
        MP_ERROR("seek failed\n");
        mpGstWrapPrivate->m_i32SeekTo = -1;
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    return 0;
}

int MediaPlayer::setPlaySpeed(double setSpeed) {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin == nullptr) {
        return -1;
    }
    if (setSpeed == 0.0) {
        // GStreamer has no seek at rate 0.
        MP_ERROR("invalid play speed 0\n");
        return E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS;
    }
    gint64 position = 0;
    if (!gst_element_query_position(playbin, GST_FORMAT_TIME, &position)) {
        MP_ERROR("can not to retrieve current position.\n");
        return -1;
    }
    GstSeekFlags flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    GstEvent* seek = setSpeed > 0 ? gst_event_new_seek(setSpeed, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                                                       position, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE)
                                  : gst_event_new_seek(setSpeed, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, 0,
                                                       GST_SEEK_TYPE_SET, position);
    for (const char* which : {"video-sink", "audio-sink"}) {
        GstElement* sink = nullptr;
        g_object_get(playbin, which, &sink, nullptr);
        if (sink == nullptr) {
            MP_DEBUG("no %s for the rate change\n", which);
            continue;
        }
        gst_element_send_event(sink, gst_event_ref(seek));
        gst_object_unref(sink);
    }
    gst_event_unref(seek);
    MP_DEBUG("play speed %g from %" G_GINT64_FORMAT " ns\n", setSpeed, position);
    return 0;
}
