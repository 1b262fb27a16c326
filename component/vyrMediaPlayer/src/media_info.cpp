// Stream counts and tag logging of the current media (loop thread).
#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "mp_log.h"
#include "mp_playbin.h"

namespace {

void logStringTag(const GstTagList* tags, const char* tag, const char* label) {
    gchar* value = nullptr;
    if (gst_tag_list_get_string(tags, tag, &value)) {
        MP_DEBUG("  %s: %s\n", label, value);
        g_free(value);
    }
}

// Emits the playbin's action signal for one stream; null when it has no tags.
GstTagList* streamTags(GstElement* playbin, const char* signal, int index) {
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(playbin, signal, index, &tags);
    return tags;
}

}  // namespace

void MediaPlayer::getMediaInfo() {
    GstElement* playbin = MP_CURRENT_PLAYBIN();
    if (playbin != nullptr) {
        mpGstWrapPrivate->refreshMediaInfo(playbin);
    }
}

void MediaPlayerGstWrapPrivate::refreshMediaInfo(GstElement* playbin) {
    gint nVideo = -1, nAudio = -1, nText = -1;
    g_object_get(playbin, "n-video", &nVideo, "n-audio", &nAudio, "n-text", &nText, nullptr);
    if (nVideo < 0 && nAudio < 0 && nText < 0) {
        return;
    }
    n_video = nVideo;
    n_audio = nAudio;
    n_text = nText;
    MP_DEBUG("%d video stream(s), %d audio stream(s), %d text stream(s)\n", nVideo, nAudio, nText);

    for (int i = 0; i < nVideo; i++) {
        GstTagList* tags = streamTags(playbin, "get-video-tags", i);
        if (tags == nullptr) {
            MP_DEBUG("no tags found for video\n");
            continue;
        }
        gchar* codec = nullptr;
        gst_tag_list_get_string(tags, GST_TAG_VIDEO_CODEC, &codec);
        MP_DEBUG("video stream %d:\n  codec: %s\n", i, codec ? codec : "unknown");
        g_free(codec);
        gst_tag_list_unref(tags);
    }
    for (int i = 0; i < nAudio; i++) {
        GstTagList* tags = streamTags(playbin, "get-audio-tags", i);
        if (tags == nullptr) {
            MP_DEBUG("no tags found for audio\n");
            continue;
        }
        MP_DEBUG("audio stream %d:\n", i);
        logStringTag(tags, GST_TAG_AUDIO_CODEC, "codec");
        logStringTag(tags, GST_TAG_LANGUAGE_CODE, "language");
        logStringTag(tags, GST_TAG_CONTAINER_FORMAT, "container");
        guint bitrate = 0;
        if (gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate)) {
            MP_DEBUG("  bitrate: %u\n", bitrate);
        }
        logStringTag(tags, GST_TAG_TITLE, "title");
        logStringTag(tags, GST_TAG_ALBUM, "album");
        logStringTag(tags, GST_TAG_ARTIST, "artist");
        gst_tag_list_unref(tags);
    }
    for (int i = 0; i < nText; i++) {
        GstTagList* tags = streamTags(playbin, "get-text-tags", i);
        if (tags == nullptr) {
            MP_DEBUG("no tags found for text\n");
            continue;
        }
        MP_DEBUG("subtitle stream %d:\n", i);
        logStringTag(tags, GST_TAG_LANGUAGE_CODE, "language");
        gst_tag_list_unref(tags);
    }
}

void MediaPlayerGstWrapPrivate::printOneTag(const GstTagList* list, const gchar* tag, gpointer /*userData*/) {
    guint count = gst_tag_list_get_tag_size(list, tag);
    for (guint i = 0; i < count; i++) {
        const GValue* value = gst_tag_list_get_value_index(list, tag, i);
        gchar* text = nullptr;
        if (G_VALUE_HOLDS_STRING(value)) {
            text = g_value_dup_string(value);
        } else if (G_VALUE_HOLDS_UINT(value)) {
            text = g_strdup_printf("%u", g_value_get_uint(value));
        } else if (G_VALUE_HOLDS_DOUBLE(value)) {
            text = g_strdup_printf("%g", g_value_get_double(value));
        } else if (G_VALUE_HOLDS_BOOLEAN(value)) {
            text = g_strdup(g_value_get_boolean(value) ? "true" : "false");
        } else if (GST_VALUE_HOLDS_BUFFER(value)) {
            GstBuffer* buf = gst_value_get_buffer(value);
            text =
                g_strdup_printf("buffer of size %u", buf ? static_cast<guint>(gst_buffer_get_size(buf)) : 0u);
        } else if (GST_VALUE_HOLDS_DATE_TIME(value)) {
            GstDateTime* dt = static_cast<GstDateTime*>(g_value_get_boxed(value));
            text = dt ? gst_date_time_to_iso8601_string(dt) : g_strdup("");
        } else {
            text = g_strdup_printf("tag of type '%s'", G_VALUE_TYPE_NAME(value));
        }
        MP_DEBUG("\t%20s : %s\n", i == 0 ? tag : "", text ? text : "");
        g_free(text);
    }
}

void MediaPlayerGstWrapPrivate::tagsChanageCallback(GstElement* playbin, gint /*stream*/,
                                                    gpointer /*userData*/) {
    // Refresh on the loop thread rather than on the streaming thread that signalled.
    gst_element_post_message(
        playbin, gst_message_new_application(GST_OBJECT(playbin), gst_structure_new_empty("tags-changed")));
}
