// What the pipeline reports on its bus: end of stream, errors, tags,
// buffering and state changes; seeking and the tag conversion.
#include "StreamMediaPlayer.h"

#include <cstring>
#include <string>

#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

namespace {

constexpr const char* kTag = "MediaPlayer";
using TagList = std::vector<MediaPlayerObserverInterface::TagKeyValueType>;
using TagType = MediaPlayerObserverInterface::TagType;

}  // namespace

ErrorType gerrorToErrorType(const GError* error, bool isRemote) {
    if (error == nullptr) {
        return ErrorType::UNKNOWN;
    }
    if (error->domain == GST_CORE_ERROR || error->domain == GST_LIBRARY_ERROR ||
        error->domain == GST_STREAM_ERROR) {
        return ErrorType::INTERNAL;
    }
    if (error->domain != GST_RESOURCE_ERROR) {
        return ErrorType::UNKNOWN;
    }
    if (!isRemote) {
        return ErrorType::INTERNAL;
    }
    switch (error->code) {
        case GST_RESOURCE_ERROR_BUSY:
            return ErrorType::REMOTE_BUSY;
        case GST_RESOURCE_ERROR_NOT_FOUND:
        case GST_RESOURCE_ERROR_OPEN_READ:
        case GST_RESOURCE_ERROR_OPEN_WRITE:
        case GST_RESOURCE_ERROR_OPEN_READ_WRITE:
        case GST_RESOURCE_ERROR_CLOSE:
        case GST_RESOURCE_ERROR_READ:
        case GST_RESOURCE_ERROR_WRITE:
        case GST_RESOURCE_ERROR_SEEK:
        case GST_RESOURCE_ERROR_SYNC:
        case GST_RESOURCE_ERROR_SETTINGS:
        case GST_RESOURCE_ERROR_NOT_AUTHORIZED:
            return ErrorType::REMOTE_REQUEST_FAILED;
        default:
            return ErrorType::INTERNAL;
    }
}

gboolean MediaPlayer::onBusMessage(GstBus*, GstMessage* message, gpointer player) {
    return static_cast<MediaPlayer*>(player)->handleBusMessage(message);
}

gboolean MediaPlayer::handleBusMessage(GstMessage* message) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            if (GST_MESSAGE_SRC(message) != GST_OBJECT(m_pipeline.pipeline) || !m_source) {
                break;
            }
            if (!m_source->handleEndOfStream()) {
                const std::string reason = "reason=sourceHandleEndOfStreamFailed";
                logError(LogEntry(kTag, "handleBusMessageFailed").m(reason));
                sendPlaybackError(ErrorType::INTERNAL, reason);
            } else if (!m_source->hasAdditionalData()) {
                sendPlaybackFinished();
            } else if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_NULL) ==
                       GST_STATE_CHANGE_FAILURE) {
                const std::string reason = "reason=setPipelineToNullFailed";
                logError(LogEntry(kTag, "continuingPlaybackFailed").m(reason));
                sendPlaybackError(ErrorType::INTERNAL, reason);
            } else if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PLAYING) ==
                       GST_STATE_CHANGE_FAILURE) {
                const std::string reason = "reason=setPipelineToPlayingFailed";
                logError(LogEntry(kTag, "continuingPlaybackFailed").m(reason));
                sendPlaybackError(ErrorType::INTERNAL, reason);
            }
            break;
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gchar* debug = nullptr;
            gst_message_parse_error(message, &error, &debug);
            const std::string text = error != nullptr && error->message != nullptr ? error->message : "";
            logError(LogEntry(kTag, "handleBusMessageError")
                         .d("source", GST_MESSAGE_SRC_NAME(message))
                         .d("error", text)
                         .d("debug", debug != nullptr ? debug : "noInfo"));
            const bool isRemote = m_source ? m_source->isPlaybackRemote() : false;
            sendPlaybackError(gerrorToErrorType(error, isRemote), text);
            g_clear_error(&error);
            g_free(debug);
            break;
        }
        case GST_MESSAGE_TAG:
            sendStreamTagsToObserver(collectTags(message));
            break;
        case GST_MESSAGE_BUFFERING:
            handleBuffering(message);
            break;
        case GST_MESSAGE_STATE_CHANGED:
            handleStateChanged(message);
            break;
        default:
            break;
    }
    return TRUE;
}

void MediaPlayer::handleBuffering(GstMessage* message) {
    gint percent = 0;
    gst_message_parse_buffering(message, &percent);
    if (percent < 100) {
        if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
            logError(LogEntry(kTag, "pausingOnBufferUnderrunFailed"));
            sendPlaybackError(ErrorType::INTERNAL, "pausingOnBufferUnderrunFailed");
        } else if (m_startedReported) {
            m_inUnderrun = true;
        }
        return;
    }
    if (m_pauseWhilePending) {
        return;
    }
    bool isSeekable = false;
    if (queryIsSeekable(&isSeekable)) {
        m_offsetManager.setIsSeekable(isSeekable);
    }
    if (m_offsetManager.isSeekable() && m_offsetManager.isSeekPointSet()) {
        seek();
        return;
    }
    if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        logError(LogEntry(kTag, "resumingOnBufferRefilledFailed"));
        sendPlaybackError(ErrorType::INTERNAL, "resumingOnBufferRefilledFailed");
    }
}

void MediaPlayer::handleStateChanged(GstMessage* message) {
    GstState oldState = GST_STATE_VOID_PENDING;
    GstState newState = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_message_parse_state_changed(message, &oldState, &newState, &pending);

    GstObject* from = GST_MESSAGE_SRC(message);
    if (from != GST_OBJECT(m_pipeline.pipeline)) {
        const gchar* name = from != nullptr ? GST_OBJECT_NAME(from) : nullptr;
        if (name == nullptr || std::strncmp(name, "tsdemux", 7) != 0 || m_pipeline.audioSink == nullptr) {
            return;
        }
        if (newState == GST_STATE_READY) {
            g_object_set(m_pipeline.audioSink, "sync", FALSE, nullptr);
        } else if (newState == GST_STATE_NULL) {
            g_object_set(m_pipeline.audioSink, "sync", TRUE, nullptr);
        }
        return;
    }

    if (newState == GST_STATE_PLAYING) {
        if (!m_startedReported) {
            sendPlaybackStarted();
            return;
        }
        if (m_inUnderrun) {
            if (m_observer) {
                m_observer->onBufferRefilled(m_currentId);
            }
            m_inUnderrun = false;
        }
        if (m_isPaused) {
            sendPlaybackResumed();
        }
    } else if (newState == GST_STATE_PAUSED && !m_pauseWhilePending) {
        if (pending == GST_STATE_PLAYING) {
            if (m_offsetManager.isSeekable() && m_offsetManager.isSeekPointSet() && !seek()) {
                logError(LogEntry(kTag, "seekFailed"));
                sendPlaybackError(ErrorType::INTERNAL, "seekFailed");
            }
        } else if (oldState == GST_STATE_PLAYING && pending == GST_STATE_VOID_PENDING) {
            if (m_inUnderrun) {
                if (m_observer) {
                    m_observer->onBufferUnderrun(m_currentId);
                }
            } else if (!m_isPaused) {
                sendPlaybackPaused();
            }
        }
    } else if (newState == GST_STATE_PAUSED) {
        if (m_playRequested) {
            if (!m_startedReported) {
                sendPlaybackStarted();
            }
        } else if (m_resumeRequested) {
            sendPlaybackResumed();
        }
        sendPlaybackPaused();
    } else if (newState == GST_STATE_NULL && oldState == GST_STATE_READY) {
        sendPlaybackStopped();
    }
}

std::unique_ptr<const TagList> MediaPlayer::collectTags(GstMessage* message) {
    GstTagList* list = nullptr;
    gst_message_parse_tag(message, &list);
    if (list == nullptr) {
        return nullptr;
    }
    if (gst_tag_list_n_tags(list) == 0) {
        gst_tag_list_unref(list);
        return nullptr;
    }
    auto entries = std::make_unique<TagList>();
    gst_tag_list_foreach(list, collectOneTag, entries.get());
    gst_tag_list_unref(list);
    return std::unique_ptr<const TagList>(entries.release());
}

void MediaPlayer::collectOneTag(const GstTagList* list, const gchar* tag, gpointer entries) {
    auto* out = static_cast<TagList*>(entries);
    const guint size = gst_tag_list_get_tag_size(list, tag);
    for (guint i = 0; i < size; i++) {
        const GValue* value = gst_tag_list_get_value_index(list, tag, i);
        if (value == nullptr) {
            continue;
        }
        MediaPlayerObserverInterface::TagKeyValueType entry{tag, "", TagType::STRING};
        if (G_VALUE_HOLDS_STRING(value)) {
            const gchar* s = g_value_get_string(value);
            entry.value = s != nullptr ? s : "";
        } else if (G_VALUE_HOLDS_UINT(value)) {
            entry.value = std::to_string(g_value_get_uint(value));
            entry.type = TagType::UINT;
        } else if (G_VALUE_HOLDS_INT(value)) {
            entry.value = std::to_string(g_value_get_int(value));
            entry.type = TagType::INT;
        } else if (G_VALUE_HOLDS_BOOLEAN(value)) {
            entry.value = g_value_get_boolean(value) ? "true" : "false";
            entry.type = TagType::BOOLEAN;
        } else if (G_VALUE_TYPE(value) == GST_TYPE_DATE_TIME) {
            auto* dateTime = static_cast<GstDateTime*>(g_value_get_boxed(value));
            gchar* text = dateTime != nullptr ? gst_date_time_to_iso8601_string(dateTime) : nullptr;
            if (text == nullptr) {
                continue;
            }
            entry.value = text;
            g_free(text);
        } else if (G_VALUE_HOLDS_DOUBLE(value)) {
            char text[64];
            g_snprintf(text, sizeof text, "%f", g_value_get_double(value));
            entry.value = text;
            entry.type = TagType::DOUBLE;
        } else {
            continue;
        }
        out->push_back(std::move(entry));
    }
}

bool MediaPlayer::queryIsSeekable(bool* isSeekable) {
    GstQuery* query = gst_query_new_seeking(GST_FORMAT_TIME);
    bool ok = gst_element_query(m_pipeline.pipeline, query) != FALSE;
    if (ok) {
        gboolean seekable = FALSE;
        gst_query_parse_seeking(query, nullptr, &seekable, nullptr, nullptr);
        *isSeekable = seekable != FALSE;
    } else {
        logReason(kTag, "queryIsSeekableFailed", "seekQueryFailed");
    }
    gst_query_unref(query);
    return ok;
}

bool MediaPlayer::seek() {
    bool ok = false;
    if (!m_offsetManager.isSeekable() || !m_offsetManager.isSeekPointSet()) {
        logError(LogEntry(kTag, "seekFailed")
                     .d("reason", "invalidState")
                     .d("isSeekable", m_offsetManager.isSeekable())
                     .d("seekPointSet", m_offsetManager.isSeekPointSet()));
    } else if (!gst_element_seek_simple(
                   m_pipeline.pipeline, GST_FORMAT_TIME,
                   static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                   m_offsetManager.getSeekPoint().count() * GST_MSECOND)) {
        logReason(kTag, "seekFailed", "gstElementSeekSimpleFailed");
    } else {
        ok = true;
    }
    m_offsetManager.clear();
    return ok;
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
