// The player's life: creation, its fixed pipeline tail, the loop thread,
// notifications, teardown and shutdown.
#include "StreamMediaPlayer.h"

#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

namespace {

constexpr const char* kTag = "MediaPlayer";

// The loop thread holds its own references: a player destroyed from one of
// its callbacks cannot join it, and leaves it to end on its own.
void runLoop(GMainLoop* loop, GMainContext* context) {
    g_main_context_push_thread_default(context);
    g_main_loop_run(loop);
    g_main_context_pop_thread_default(context);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
}

}  // namespace

std::atomic<SourceId> MediaPlayer::s_lastSourceId{0};

MediaPlayer::MediaPlayer() = default;

std::shared_ptr<MediaPlayer> MediaPlayer::create() {
    std::shared_ptr<MediaPlayer> player(new MediaPlayer());
    if (!player->init()) {
        return nullptr;
    }
    return player;
}

bool MediaPlayer::init() {
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        logReason(kTag, "initPlayerFailed", "gstInitCheckFailed");
        return false;
    }
    // A context of our own: a loop of another player or of the host on the
    // default context would otherwise compete for the same dispatch.
    m_context = g_main_context_new();
    m_mainLoop = m_context != nullptr ? g_main_loop_new(m_context, FALSE) : nullptr;
    if (m_mainLoop == nullptr) {
        logReason(kTag, "initPlayerFailed", "gstMainLoopNewFailed");
        return false;
    }
    // Quitting a loop that has not started running yet would be lost, so
    // the thread is known to run before init goes on.
    std::promise<void> running;
    std::function<gboolean()> markRunning = [&running] {
        running.set_value();
        return FALSE;
    };
    attachSource(m_context, 0, onCallback, &markRunning);
    m_loopThread = std::thread(runLoop, g_main_loop_ref(m_mainLoop), g_main_context_ref(m_context));
    running.get_future().wait();
    m_loopRunning = true;
    if (!setupPipeline()) {
        logReason(kTag, "initPlayerFailed", "setupPipelineFailed");
        return false;
    }
    return true;
}

bool MediaPlayer::setupPipeline() {
    auto fail = [](const char* reason) {
        logReason(kTag, "setupPipelineFailed", reason);
        return false;
    };
    ElementRef converter = makeElement("audioconvert", "converter");
    if (!converter) {
        return fail("createConverterElementFailed");
    }
    ElementRef volume = makeElement("volume", "volume");
    if (!volume) {
        return fail("createVolumeElementFailed");
    }
    ElementRef audioSink = makeElement("autoaudiosink", "audio_sink");
    if (!audioSink) {
        logError(LogEntry(kTag, "setupPipelineFailed")
                     .d("reason", "createAudioSinkElementFailed")
                     .d("audioSinkElement", "autoaudiosink"));
        return false;
    }
    GstElement* pipeline = gst_pipeline_new("audio-pipeline");
    if (pipeline == nullptr) {
        return fail("createPipelineElementFailed");
    }
    m_pipeline.pipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));
    GstBus* bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    GSource* watch = gst_bus_create_watch(bus);
    g_source_set_callback(watch, G_SOURCE_FUNC(onBusMessage), this, nullptr);
    m_busWatchId = g_source_attach(watch, m_context);
    g_source_unref(watch);
    gst_object_unref(bus);

    gst_bin_add_many(GST_BIN(pipeline), converter.get(), volume.get(), audioSink.get(), nullptr);
    m_pipeline.converter = converter.get();
    m_pipeline.volume = volume.get();
    m_pipeline.audioSink = audioSink.get();
    if (!gst_element_link_many(converter.get(), volume.get(), audioSink.get(), nullptr)) {
        return fail("createResampleToSinkLinkFailed");
    }
    return true;
}

MediaPlayer::~MediaPlayer() {
    cleanUpSource();
    if (m_mainLoop != nullptr) {
        g_main_loop_quit(m_mainLoop);
    }
    if (m_loopThread.joinable()) {
        if (onLoopThread()) {
            m_loopThread.detach();
        } else {
            m_loopThread.join();
        }
    }
    if (m_busWatchId != 0) {
        removeSource(m_context, m_busWatchId);
    }
    if (m_pipeline.pipeline != nullptr) {
        gst_element_set_state(m_pipeline.pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline.pipeline);
    }
    m_busWatchId = 0;
    m_pipeline = AudioPipeline();
    if (m_mainLoop != nullptr) {
        g_main_loop_unref(m_mainLoop);
    }
    if (m_context != nullptr) {
        g_main_context_unref(m_context);
    }
    m_source.reset();
    m_observer.reset();
}

void MediaPlayer::doShutdown() {
    if (m_pipeline.pipeline != nullptr) {
        gst_element_set_state(m_pipeline.pipeline, GST_STATE_NULL);
    }
    m_loopRunning = false;
    if (m_mainLoop != nullptr) {
        g_main_loop_quit(m_mainLoop);
    }
    if (onLoopThread()) {
        logReason(kTag, "doShutdownFailed", "calledOnLoopThread");
        return;
    }
    if (m_loopThread.joinable()) {
        m_loopThread.join();
    }
    m_observer.reset();
}

bool MediaPlayer::onLoopThread() const {
    return std::this_thread::get_id() == m_loopThread.get_id();
}

// ---- PipelineInterface

void MediaPlayer::setAppSrc(GstAppSrc* appSrc) {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_pipeline.appsrc = appSrc;
}

GstAppSrc* MediaPlayer::getAppSrc() const {
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    return m_pipeline.appsrc;
}

void MediaPlayer::setDecoder(GstElement* decoder) {
    m_pipeline.decoder = decoder;
}

GstElement* MediaPlayer::getDecoder() const {
    return m_pipeline.decoder;
}

GstElement* MediaPlayer::getPipeline() const {
    return m_pipeline.pipeline;
}

GMainContext* MediaPlayer::getMainContext() const {
    return m_context;
}

guint MediaPlayer::queueCallback(const std::function<gboolean()>* task) {
    // After shutdown nothing would run the task.
    if (!m_loopRunning || task == nullptr) {
        return 0;
    }
    return attachSource(m_context, 0, onCallback, const_cast<std::function<gboolean()>*>(task));
}

gboolean MediaPlayer::onCallback(gpointer task) {
    return (*static_cast<const std::function<gboolean()>*>(task))();
}

gboolean MediaPlayer::onErrorCallback(gpointer player) {
    static_cast<MediaPlayer*>(player)->sendPlaybackError(ErrorType::INTERNAL, "streamingError");
    return FALSE;
}

void MediaPlayer::onPadAdded(GstElement* decoder, GstPad*, gpointer player) {
    // Linked here on the streaming thread: waiting for the loop could meet a
    // loop that waits for this thread in a change to NULL.
    gst_element_link(decoder, static_cast<MediaPlayer*>(player)->m_pipeline.converter);
}

// ---- notifications

void MediaPlayer::sendPlaybackStarted() {
    if (m_startedReported) {
        return;
    }
    m_startedReported = true;
    m_playRequested = false;
    if (m_observer) {
        m_observer->onPlaybackStarted(m_currentId);
    }
}

void MediaPlayer::sendPlaybackFinished() {
    if (m_currentId == 0) {
        return;
    }
    m_isPaused = false;
    m_startedReported = false;
    if (!m_finishedReported) {
        m_finishedReported = true;
        if (m_observer) {
            m_observer->onPlaybackFinished(m_currentId);
        }
    }
    tearDownTransientPipelineElements(false);
}

void MediaPlayer::sendPlaybackStopped() {
    if (m_currentId == 0) {
        return;
    }
    if (m_observer) {
        m_observer->onPlaybackStopped(m_currentId);
    }
    tearDownTransientPipelineElements(false);
}

void MediaPlayer::sendPlaybackError(const ErrorType& type, const std::string& error) {
    if (m_currentId == 0) {
        return;
    }
    m_playRequested = false;
    m_pauseRequested = false;
    m_resumeRequested = false;
    m_pauseWhilePending = false;
    if (m_observer) {
        m_observer->onPlaybackError(m_currentId, type, error);
    }
    tearDownTransientPipelineElements(false);
}

void MediaPlayer::sendPlaybackPaused() {
    m_pauseRequested = false;
    m_isPaused = true;
    if (m_observer) {
        m_observer->onPlaybackPaused(m_currentId);
    }
}

void MediaPlayer::sendPlaybackResumed() {
    m_resumeRequested = false;
    m_isPaused = false;
    if (m_observer) {
        m_observer->onPlaybackResumed(m_currentId);
    }
}

void MediaPlayer::sendBufferUnderrun() {
    if (m_observer) {
        m_observer->onBufferUnderrun(m_currentId);
    }
}

void MediaPlayer::sendBufferRefilled() {
    if (m_observer) {
        m_observer->onBufferRefilled(m_currentId);
    }
}

void MediaPlayer::sendStreamTagsToObserver(
    std::unique_ptr<const std::vector<MediaPlayerObserverInterface::TagKeyValueType>> tags) {
    if (m_observer) {
        m_observer->onTags(m_currentId, std::move(tags));
    }
}

// ---- teardown

void MediaPlayer::saveOffsetBeforeTeardown() {
    gint64 position = -1;
    if (m_pipeline.pipeline != nullptr &&
        gst_element_query_position(m_pipeline.pipeline, GST_FORMAT_TIME, &position)) {
        m_offsetAtTeardown = std::chrono::milliseconds(position / 1000000);
        return;
    }
    logError(LogEntry(kTag, "saveOffsetBeforeTeardown - gst_element_query_position failed"));
    m_offsetAtTeardown = std::chrono::milliseconds(-1);
}

void MediaPlayer::cleanUpSource() {
    if (m_pipeline.pipeline != nullptr) {
        gst_element_set_state(m_pipeline.pipeline, GST_STATE_NULL);
    }
    std::shared_ptr<SourceInterface> source;
    {
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        source.swap(m_source);
    }
    // Its elements leave the bin here, outside the lock.
    source.reset();
}

void MediaPlayer::tearDownTransientPipelineElements(bool notifyStopped) {
    saveOffsetBeforeTeardown();
    if (notifyStopped) {
        sendPlaybackStopped();
    }
    m_currentId = 0;
    cleanUpSource();
    m_offsetManager.clear();
    m_playRequested = false;
    m_pauseRequested = false;
    m_resumeRequested = false;
    m_pauseWhilePending = false;
    m_startedReported = false;
    m_finishedReported = false;
    m_isPaused = false;
    m_inUnderrun = false;
    if (m_pipeline.audioSink != nullptr) {
        g_object_set(m_pipeline.audioSink, "sync", TRUE, nullptr);
    }
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
