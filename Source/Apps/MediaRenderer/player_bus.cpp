// The player's bus handler, its element hooks and the error classification.
#include <cstdio>
#include <cstring>

#include "IPCService.h"
#include "player_record.h"

namespace dmrplayer {

namespace {

void dump(GstElement* pipeline, const char* name) {
    if (pipeline != nullptr) {
        GST_DEBUG_BIN_TO_DOT_FILE(GST_BIN(pipeline), GST_DEBUG_GRAPH_SHOW_ALL, name);
    }
}

}  // namespace

void failAttempt(PlayRecord* rec, GstElement* pipeline, GstMessage* error) {
    int extra = E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    {
        // The bus thread and a caller whose state request failed may both see one failure.
        std::lock_guard<std::mutex> guard(rec->failLock);
        if (rec->failed) {
            return;
        }
        rec->failed = true;
        if (error != nullptr) {
            GError* err = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(error, &err, &debug);
            dump(pipeline, "gst-play.error");
            std::printf("ERROR %s for %s\n", err ? err->message : "?", rec->uri);
            if (debug != nullptr) {
                std::printf("ERROR debug information: %s\n", debug);
                extra = classifyError(err, debug);
            }
            std::fflush(stdout);
            g_clear_error(&err);
            g_free(debug);
        } else {
            PLAY_ERROR("the pipeline refused a state and said nothing on its bus");
        }
        if (pipeline != nullptr) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
        }
        // In NULL nothing buffers: no 100 % will come, and a later start or pause
        // waiting for one would leave the pipeline in NULL for good.
        rec->buffering = false;
    }
    if (rec->notify != nullptr) {
        notify(rec, E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, extra, 0);
    } else {
        PLAY_WARN("call back is null , stop myself");
    }
}

namespace {

void onWarning(GstMessage* msg, GstElement* pipeline) {
    GError* err = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_warning(msg, &err, &debug);
    dump(pipeline, "gst-play.warning");
    std::printf("WARNING %s\n", err ? err->message : "?");
    if (debug != nullptr) {
        std::printf("WARNING debug information: %s\n", debug);
    }
    std::fflush(stdout);
    g_clear_error(&err);
    g_free(debug);
}

void onEndOfStream(PlayRecord* rec) {
    PLAY_INFO("Reached end of play list.");
    if (rec->notify != nullptr && !rec->endNotified.exchange(true)) {
        notify(rec, E_VYR_MEDIA_PLAYER_NOTIFY_END_OF_STREAM, 0, 0);
    }
    Json::Value none;
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, DLNA_EVT_STOP, none);
}

void onBuffering(PlayRecord* rec, GstMessage* msg, GstElement* pipeline) {
    gint percent = 0;
    gst_message_parse_buffering(msg, &percent);
    if (pipeline == nullptr) {
        return;
    }
    if (percent < 100) {
        if (!rec->buffering && !rec->isLive) {
            gst_element_set_state(pipeline, GST_STATE_PAUSED);
        }
        rec->buffering = true;
    } else if (rec->buffering) {
        rec->buffering = false;
        if (!rec->isLive) {
            gst_element_set_state(pipeline, GstState(rec->desiredState.load()));
        }
    }
}

void onStateChanged(PlayRecord* rec, GstMessage* msg) {
    const gchar* name = GST_MESSAGE_SRC_NAME(msg);
    if (name == nullptr || std::strncmp(name, "playbin", 7) != 0) {
        return;
    }
    GstState oldState;
    GstState newState;
    GstState pending;
    gst_message_parse_state_changed(msg, &oldState, &newState, &pending);
    if (newState == GST_STATE_PAUSED) {
        PLAY_INFO("status: prepared...");
        if (rec->notify != nullptr && !rec->preparedNotified.exchange(true)) {
            notify(rec, E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED, 0, 0);
        }
    } else if (newState == GST_STATE_PLAYING) {
        PLAY_INFO("status: playing...");
    } else if (newState == GST_STATE_NULL) {
        PLAY_INFO("status: null...");
    }
}

void onPropertyNotify(GstMessage* msg) {
    GstObject* object = nullptr;
    const gchar* property = nullptr;
    const GValue* value = nullptr;
    gst_message_parse_property_notify(msg, &object, &property, &value);
    gchar* path = object ? gst_object_get_path_string(object) : g_strdup("?");
    gchar* text = value ? g_strdup_value_contents(value) : g_strdup("(no value)");
    PLAY_INFO("%s: %s = %s", path, property ? property : "?", text);
    g_free(path);
    g_free(text);
}

void onUnknownType(GstElement*, GstPad*, GstCaps* caps, gpointer data) {
    PlayRecord* rec = static_cast<PlayRecord*>(data);
    if (rec->notify == nullptr || caps == nullptr) {
        return;
    }
    gchar* text = gst_caps_to_string(caps);
    PLAY_INFO("unknown type: %s", text);
    if (g_str_has_prefix(text, "text")) {
        // subtitles without a decoder play on without them
    } else if (g_str_has_prefix(text, "audio")) {
        notify(rec, E_VYR_MEDIA_PLAYER_NOTIFY_AUDIO_NOT_SUPPORT, 0, 0);
    } else if (std::strstr(text, "video/") != nullptr) {
        rec->endNotified = true;
        notify(rec, E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT, 0, 0);
    }
    g_free(text);
}

}  // namespace

int classifyError(const GError* error, const char* debug) {
    if (error == nullptr) {
        return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
    }
    if (error->domain == GST_STREAM_ERROR) {
        switch (error->code) {
            case GST_STREAM_ERROR_FORMAT:
            case GST_STREAM_ERROR_TYPE_NOT_FOUND:
                return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
            case GST_STREAM_ERROR_DECODE:
            case GST_STREAM_ERROR_CODEC_NOT_FOUND:
                if (debug != nullptr && std::strstr(debug, "audio_dec:") != nullptr) {
                    return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC;
                }
                if (debug != nullptr && std::strstr(debug, "video_dec:") != nullptr) {
                    return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC;
                }
                return E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT;
            default:
                return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
        }
    }
    if (error->domain == GST_RESOURCE_ERROR &&
        (error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ)) {
        return E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT;
    }
    return E_VYR_MEDIA_PLAYER_ERROR_UNKOWN;
}

void onElementAdded(GstBin*, GstElement* element, gpointer data) {
    gchar* name = gst_element_get_name(element);
    if (std::strstr(name, "uridecodebin") != nullptr) {
        // The board's decode bin reports its media type; a plain one has no such property.
        GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "media-type");
        if (spec != nullptr && spec->value_type == G_TYPE_INT) {
            gint mediaType = 0;
            g_object_get(element, "media-type", &mediaType, nullptr);
            PLAY_INFO("media-type %d", mediaType);
        }
        g_signal_connect(element, "element-added", G_CALLBACK(onElementAdded), data);
    } else if (std::strstr(name, "decodebin") != nullptr) {
        g_signal_connect(element, "unknown-type", G_CALLBACK(onUnknownType), data);
    }
    g_free(name);
}

gboolean busHandler(GstBus*, GstMessage* msg, gpointer data) {
    PlayRecord* rec = static_cast<PlayRecord*>(data);
    GstElement* pipeline = refPipeline();
    switch (GST_MESSAGE_TYPE(msg)) {
        case GST_MESSAGE_EOS:
            onEndOfStream(rec);
            break;
        case GST_MESSAGE_ERROR:
            failAttempt(rec, pipeline, msg);
            break;
        case GST_MESSAGE_WARNING:
            onWarning(msg, pipeline);
            break;
        case GST_MESSAGE_BUFFERING:
            onBuffering(rec, msg, pipeline);
            break;
        case GST_MESSAGE_STATE_CHANGED:
            onStateChanged(rec, msg);
            break;
        case GST_MESSAGE_CLOCK_LOST:
            if (pipeline != nullptr) {
                gst_element_set_state(pipeline, GST_STATE_PAUSED);
                gst_element_set_state(pipeline, GST_STATE_PLAYING);
            }
            break;
        case GST_MESSAGE_LATENCY:
            if (pipeline != nullptr) {
                gst_bin_recalculate_latency(GST_BIN(pipeline));
            }
            break;
        case GST_MESSAGE_ASYNC_DONE:
            dump(pipeline, "gst-play.async-done");
            PLAY_INFO("Prerolled.");
            break;
        case GST_MESSAGE_REQUEST_STATE: {
            GstState state = GST_STATE_VOID_PENDING;
            gst_message_parse_request_state(msg, &state);
            if (pipeline != nullptr) {
                gst_element_set_state(pipeline, state);
            }
            break;
        }
        case GST_MESSAGE_PROPERTY_NOTIFY:
            onPropertyNotify(msg);
            break;
        default:
            break;
    }
    if (pipeline != nullptr) {
        gst_object_unref(pipeline);
    }
    return TRUE;
}

}  // namespace dmrplayer
