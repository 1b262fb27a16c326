// The player's commands: posted to the loop thread, answered through promises.
#include "StreamMediaPlayer.h"

#include <string>

#include "AttachmentReaderSource.h"
#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

namespace {

constexpr const char* kTag = "MediaPlayer";
const std::chrono::milliseconds kNoOffset{-1};

}  // namespace

template <typename T, typename Handler>
T MediaPlayer::postAndWait(const char* command, T failValue, Handler handler) {
    // The loop thread would wait for itself (an observer callback, say).
    if (onLoopThread()) {
        logReason(kTag, (std::string(command) + "Failed").c_str(), "calledOnLoopThread");
        return failValue;
    }
    std::promise<T> promise;
    std::future<T> answer = promise.get_future();
    // Lives on this stack until it has run: this thread waits for it.
    std::function<gboolean()> task = [&] {
        handler(&promise);
        return FALSE;
    };
    if (queueCallback(&task) == 0) {
        return failValue;
    }
    return answer.get();
}

SourceId MediaPlayer::setSource(std::shared_ptr<attachment::AttachmentReader> reader,
                                const utils::AudioFormat* format) {
    return postAndWait<SourceId>("setSource", 0, [&](std::promise<SourceId>* promise) {
        handleSetAttachmentReaderSource(reader, promise, format);
    });
}

bool MediaPlayer::play(SourceId id) {
    std::shared_ptr<SourceInterface> source;
    {
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        source = m_source;
    }
    if (!source) {
        logReason(kTag, "playFailed", "sourceNotSet");
        return false;
    }
    source->preprocess();
    source.reset();
    return postAndWait<bool>("play", false, [&](std::promise<bool>* promise) { handlePlay(id, promise); });
}

bool MediaPlayer::stop(SourceId id) {
    return postAndWait<bool>("stop", false, [&](std::promise<bool>* promise) { handleStop(id, promise); });
}

bool MediaPlayer::pause(SourceId id) {
    return postAndWait<bool>("pause", false, [&](std::promise<bool>* promise) { handlePause(id, promise); });
}

bool MediaPlayer::resume(SourceId id) {
    return postAndWait<bool>("resume", false,
                             [&](std::promise<bool>* promise) { handleResume(id, promise); });
}

std::chrono::milliseconds MediaPlayer::getOffset(SourceId id) {
    return postAndWait<std::chrono::milliseconds>(
        "getOffset", kNoOffset,
        [&](std::promise<std::chrono::milliseconds>* promise) { handleGetOffset(id, promise); });
}

uint64_t MediaPlayer::getNumBytesBuffered() {
    GstAppSrc* appsrc = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        if (m_pipeline.appsrc == nullptr) {
            return 0;
        }
        // Held past the lock: the loop may drop the source meanwhile.
        appsrc = GST_APP_SRC(gst_object_ref(m_pipeline.appsrc));
    }
    uint64_t level = gst_app_src_get_current_level_bytes(appsrc);
    gst_object_unref(appsrc);
    return level;
}

void MediaPlayer::setObserver(std::shared_ptr<MediaPlayerObserverInterface> observer) {
    postAndWait<bool>("setObserver", false,
                      [&](std::promise<bool>* promise) { handleSetObserver(observer, promise); });
}

// ---- loop-thread handlers

void MediaPlayer::handleSetAttachmentReaderSource(std::shared_ptr<attachment::AttachmentReader> reader,
                                                  std::promise<SourceId>* promise,
                                                  const utils::AudioFormat* format) {
    tearDownTransientPipelineElements(true);
    std::shared_ptr<SourceInterface> source = AttachmentReaderSource::create(this, std::move(reader), format);
    if (!source) {
        logReason(kTag, "handleSetAttachmentReaderSourceFailed", "sourceIsNullptr");
        promise->set_value(0);
        return;
    }
    if (g_signal_connect(m_pipeline.decoder, "pad-added", G_CALLBACK(onPadAdded), this) == 0) {
        logReason(kTag, "handleSetAttachmentReaderSourceFailed", "connectPadAddedSignalFailed");
        source.reset();
        promise->set_value(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        m_source = std::move(source);
    }
    m_currentId = ++s_lastSourceId;
    m_offsetManager.setIsSeekable(true);
    promise->set_value(m_currentId);
}

bool MediaPlayer::validateSourceAndId(SourceId id) {
    if (!m_source) {
        logReason(kTag, "validateSourceAndIdFailed", "sourceNotSet");
        return false;
    }
    if (id != m_currentId) {
        logReason(kTag, "validateSourceAndIdFailed", "sourceIdMismatch");
        return false;
    }
    return true;
}

void MediaPlayer::handlePlay(SourceId id, std::promise<bool>* promise) {
    if (!validateSourceAndId(id)) {
        logError(LogEntry(kTag, "handlePlayFailed"));
        promise->set_value(false);
        return;
    }
    GstState state = GST_STATE_VOID_PENDING;
    if (gst_element_get_state(m_pipeline.pipeline, &state, nullptr, 0) == GST_STATE_CHANGE_FAILURE) {
        logReason(kTag, "handlePlayFailed", "gstElementGetStateFailed");
        promise->set_value(false);
        return;
    }
    if (state == GST_STATE_PLAYING || m_playRequested) {
        promise->set_value(false);
        return;
    }
    m_startedReported = false;
    m_finishedReported = false;
    m_pauseWhilePending = false;
    m_playRequested = true;
    promise->set_value(true);
    if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        const std::string reason = "reason=gstElementSetStateFailure";
        logError(LogEntry(kTag, "handlePlayFailed").m(reason));
        sendPlaybackError(ErrorType::INTERNAL, reason);
    }
}

void MediaPlayer::handleStop(SourceId id, std::promise<bool>* promise) {
    if (!validateSourceAndId(id)) {
        logError(LogEntry(kTag, "handleStopFailed"));
        promise->set_value(false);
        return;
    }
    GstState state = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    const char* reason = nullptr;
    if (gst_element_get_state(m_pipeline.pipeline, &state, &pending, 0) == GST_STATE_CHANGE_FAILURE) {
        reason = "gstElementGetStateFailure";
    } else if (state == GST_STATE_NULL) {
        reason = "alreadyStopped";
    } else if (pending == GST_STATE_NULL) {
        reason = "alreadyStopping";
    } else if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE) {
        reason = "gstElementSetStateFailure";
    }
    if (reason != nullptr) {
        logReason(kTag, "handleStopFailed", reason);
        promise->set_value(false);
        return;
    }
    promise->set_value(true);
    if (m_playRequested) {
        if (!m_startedReported) {
            sendPlaybackStarted();
        }
    } else if (m_resumeRequested) {
        m_resumeRequested = false;
        m_isPaused = false;
        if (m_observer) {
            m_observer->onPlaybackResumed(id);
        }
    }
    sendPlaybackStopped();
}

void MediaPlayer::handlePause(SourceId id, std::promise<bool>* promise) {
    GstState state = GST_STATE_VOID_PENDING;
    if (!validateSourceAndId(id)) {
        logError(LogEntry(kTag, "handlePauseFailed"));
        promise->set_value(false);
        return;
    }
    if (gst_element_get_state(m_pipeline.pipeline, &state, nullptr, 0) == GST_STATE_CHANGE_FAILURE) {
        logReason(kTag, "handlePauseFailed", "gstElementGetStateFailure");
        promise->set_value(false);
        return;
    }
    const bool pending = m_playRequested || m_resumeRequested;
    if (!pending && state != GST_STATE_PLAYING) {
        logReason(kTag, "handlePauseFailed", "noAudioPlaying");
        promise->set_value(false);
        return;
    }
    if (m_pauseRequested) {
        promise->set_value(false);
        return;
    }
    if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        logReason(kTag, "handlePauseFailed", "gstElementSetStateFailure");
        promise->set_value(false);
        return;
    }
    if (pending) {
        m_pauseWhilePending = true;
    } else {
        m_pauseRequested = true;
    }
    promise->set_value(true);
}

void MediaPlayer::handleResume(SourceId id, std::promise<bool>* promise) {
    if (!validateSourceAndId(id)) {
        logError(LogEntry(kTag, "handleResumeFailed"));
        promise->set_value(false);
        return;
    }
    GstState state = GST_STATE_VOID_PENDING;
    const char* reason = nullptr;
    if (gst_element_get_state(m_pipeline.pipeline, &state, nullptr, 0) == GST_STATE_CHANGE_FAILURE) {
        reason = "gstElementGetStateFailure";
    } else if (state == GST_STATE_PLAYING) {
        reason = "alreadyPlaying";
    } else if (state != GST_STATE_PAUSED) {
        reason = "notCurrentlyPaused";
    }
    if (reason != nullptr) {
        logReason(kTag, "handleResumeFailed", reason);
        promise->set_value(false);
        return;
    }
    if (m_resumeRequested) {
        promise->set_value(false);
        return;
    }
    if (gst_element_set_state(m_pipeline.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        logReason(kTag, "handleResumeFailed", "gstElementSetStateFailure");
        promise->set_value(false);
        return;
    }
    m_resumeRequested = true;
    m_pauseWhilePending = false;
    promise->set_value(true);
}

void MediaPlayer::handleGetOffset(SourceId id, std::promise<std::chrono::milliseconds>* promise) {
    if (m_pipeline.pipeline == nullptr) {
        logInfo(LogEntry(kTag, "handleGetOffsetStopped").m("pipelineNotSet"));
        promise->set_value(kNoOffset);
        return;
    }
    if (!validateSourceAndId(id)) {
        promise->set_value(m_offsetAtTeardown);
        return;
    }
    GstState state = GST_STATE_VOID_PENDING;
    GstStateChangeReturn r = gst_element_get_state(m_pipeline.pipeline, &state, nullptr, 0);
    logInfo(LogEntry(kTag, "State").d("newState", gst_element_state_get_name(state)));
    if (r == GST_STATE_CHANGE_FAILURE) {
        logReason(kTag, "handleGetOffsetFailed", "getElementGetStateFailure");
        promise->set_value(kNoOffset);
        return;
    }
    if (r == GST_STATE_CHANGE_ASYNC || r == GST_STATE_CHANGE_NO_PREROLL) {
        logInfo(LogEntry(kTag, "handleGetOffset")
                    .d("reason", "getElementGetStateUnsuccessful")
                    .d("stateChangeReturn", gst_element_state_change_return_get_name(r)));
        promise->set_value(kNoOffset);
        return;
    }
    if (state == GST_STATE_PAUSED || state == GST_STATE_PLAYING) {
        gint64 position = -1;
        if (!gst_element_query_position(m_pipeline.pipeline, GST_FORMAT_TIME, &position)) {
            logReason(kTag, "handleGetOffsetInMillisecondsFailed", "gstElementQueryPositionError");
            promise->set_value(kNoOffset);
            return;
        }
        promise->set_value(m_startedReported && state == GST_STATE_PLAYING
                               ? std::chrono::milliseconds(position / 1000000)
                               : kNoOffset);
        return;
    }
    logError(LogEntry(kTag, "handleGetOffsetFailed")
                 .d("reason", "invalidPipelineState")
                 .d("state", gst_element_state_get_name(state))
                 .d("expectedStates", std::string(gst_element_state_get_name(GST_STATE_PAUSED)) + "/" +
                                          gst_element_state_get_name(GST_STATE_PLAYING)));
    promise->set_value(kNoOffset);
}

void MediaPlayer::handleSetObserver(std::shared_ptr<MediaPlayerObserverInterface> observer,
                                    std::promise<bool>* promise) {
    m_observer = std::move(observer);
    promise->set_value(true);
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
