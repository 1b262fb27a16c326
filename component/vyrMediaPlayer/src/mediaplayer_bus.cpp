// The media player's bus messages, handled on the loop thread.
#include <cstring>

#include "error_mapping.h"
#include "gst_helpers.h"
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_log.h"

namespace {

bool fromPlaybin(GstMessage* msg, MediaPlayerGstWrapPrivate* priv) {
    return GST_MESSAGE_SRC(msg) != nullptr && GST_MESSAGE_SRC(msg) == GST_OBJECT(priv->m_pstPlaybin) &&
           g_str_has_prefix(GST_MESSAGE_SRC_NAME(msg), "mp-playbin");
}

void setKeptSinkMute(MediaPlayerGstWrapPrivate* priv, gboolean mute, GstElement* fetchFrom) {
    GstElement* sink = priv->keptVideoSink(fetchFrom);
    if (sink != nullptr) {
        mpgst::setBool(sink, "screen-mute", mute);
        gst_object_unref(sink);
    }
}

void onEos(MediaPlayerGstWrapPrivate* priv) {
    MP_DEBUG("msg:GST_MESSAGE_EOS\n");
    if (priv->m_i32SeekTo.exchange(-1) != -1 && !priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED, 0)) {
        return;
    }
    setKeptSinkMute(priv, TRUE, nullptr);
    priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED, 0);
}

void onError(MediaPlayerGstWrapPrivate* priv, GstMessage* msg) {
    GError* err = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(msg, &err, &debug);
    int code = mpgst::mapGstError(err, debug);
    MP_ERROR("msg:GST_MESSAGE_ERROR, info=%s, error=%s\n err.domain=%d, err.code=%d\n",
             debug ? debug : "none", err ? err->message : "none", err ? static_cast<int>(err->domain) : 0,
             err ? err->code : 0);
    g_clear_error(&err);
    g_free(debug);
    priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, code);
}

void onStateChanged(MediaPlayerGstWrapPrivate* priv, GstMessage* msg) {
    if (!fromPlaybin(msg, priv)) {
        return;
    }
    GstState oldState = GST_STATE_VOID_PENDING;
    GstState newState = GST_STATE_VOID_PENDING;
    gst_message_parse_state_changed(msg, &oldState, &newState, nullptr);
    MP_DEBUG("playbin state %s -> %s\n", gst_element_state_get_name(oldState),
             gst_element_state_get_name(newState));
    switch (newState) {
        case GST_STATE_PAUSED:
            if (!priv->m_firstPuaseState) {
                priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED, 0);
            }
            break;
        case GST_STATE_PLAYING:
            setKeptSinkMute(priv, FALSE, GST_ELEMENT(GST_MESSAGE_SRC(msg)));
            priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING, 0);
            break;
        case GST_STATE_NULL:
            priv->m_firstPuaseState = 1;
            break;
        default:
            break;
    }
}

void logUint(const GstStructure* s, const char* field, guint* out) {
    if (!gst_structure_get_uint(s, field, out)) {
        MP_DEBUG("fail to get %s\n", field);
    }
}

const char* stringField(const GstStructure* s, const char* field) {
    const char* value = gst_structure_get_string(s, field);
    if (value == nullptr) {
        MP_DEBUG("fail to get %s\n", field);
    }
    return value ? value : "";
}

void onElement(GstMessage* msg) {
    const GstStructure* s = gst_message_get_structure(msg);
    if (s == nullptr) {
        return;
    }
    if (gst_structure_has_name(s, "audio-track-info")) {
        guint id = 0, bitrate = 0, rate = 0, channels = 0;
        logUint(s, "audio-track-id", &id);
        logUint(s, "audio-bitrate", &bitrate);
        logUint(s, "audio-sample-rate", &rate);
        logUint(s, "audio-channels", &channels);
        const char* type = stringField(s, "audio-type");
        const char* lang = stringField(s, "audio-lang");
        MP_DEBUG("audio track id %u, bitrate %u, sample rate %u, channels %u, type %s, lang %s\n", id,
                 bitrate, rate, channels, type, lang);
    } else if (gst_structure_has_name(s, "video-track-info")) {
        VYR_VIDEO_TRACK_INFO_S info;
        std::memset(&info, 0, sizeof info);
        logUint(s, "video-track-id", &info.u32TrackId);
        logUint(s, "video-bitrate", &info.u32Bps);
        logUint(s, "video-width", &info.u32Width);
        logUint(s, "video-height", &info.u32Height);
        g_strlcpy(info.cVideoType, stringField(s, "video-type"), sizeof info.cVideoType);
        gboolean supported = FALSE;
        if (!gst_structure_get_boolean(s, "codec-is_supported", &supported)) {
            MP_DEBUG("fail to get %s\n", "codec-is_supported");
        }
        info.bIsSupported = supported != FALSE;
        MP_DEBUG("video track id %u, bitrate %u, %ux%u, type %s, supported %d\n", info.u32TrackId,
                 info.u32Bps, info.u32Width, info.u32Height, info.cVideoType, info.bIsSupported ? 1 : 0);
    }
}

}  // namespace

gboolean MediaPlayerGstWrapPrivate::busCallback(GstBus* /*bus*/, GstMessage* msg, gpointer data) {
    auto* priv = static_cast<MediaPlayerGstWrapPrivate*>(data);
    switch (GST_MESSAGE_TYPE(msg)) {
        case GST_MESSAGE_EOS:
            onEos(priv);
            break;
        case GST_MESSAGE_ERROR:
            onError(priv, msg);
            break;
        case GST_MESSAGE_INFO: {
            GError* err = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_info(msg, &err, &debug);
            MP_DEBUG("msg:GST_MESSAGE_INFO, %s (%s)\n", err ? err->message : "", debug ? debug : "none");
            g_clear_error(&err);
            g_free(debug);
            break;
        }
        case GST_MESSAGE_TAG: {
            GstTagList* tags = nullptr;
            gst_message_parse_tag(msg, &tags);
            MP_DEBUG("tags from %s:\n", mpgst::sourceName(msg));
            gst_tag_list_foreach(tags, printOneTag, nullptr);
            gst_tag_list_unref(tags);
            break;
        }
        case GST_MESSAGE_STATE_CHANGED:
            onStateChanged(priv, msg);
            break;
        case GST_MESSAGE_ASYNC_DONE:
            if (GST_MESSAGE_SRC(msg) == GST_OBJECT(priv->m_pstPlaybin) &&
                priv->m_i32SeekTo.exchange(-1) != -1) {
                priv->notify(E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED, 0);
            }
            break;
        case GST_MESSAGE_APPLICATION: {
            const GstStructure* s = gst_message_get_structure(msg);
            if (s != nullptr && gst_structure_has_name(s, "tags-changed") &&
                GST_MESSAGE_SRC(msg) == GST_OBJECT(priv->m_pstPlaybin)) {
                priv->refreshMediaInfo(GST_ELEMENT(GST_MESSAGE_SRC(msg)));
            }
            break;
        }
        case GST_MESSAGE_ELEMENT:
            onElement(msg);
            break;
        default:
            break;
    }
    return TRUE;
}
