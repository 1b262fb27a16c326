#pragma once
// The stream media player: plays attachment readers through one GStreamer
// pipeline ("audio-pipeline": a per-stream source head, then audioconvert,
// volume and autoaudiosink). All GStreamer work runs on the player's own loop
// thread and main context; commands are posted there and wait for their answer.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "MediaPlayerInterface.h"
#include "PipelineInterface.h"
#include "SourceInterface.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

class StreamPlayerTestPeer;

ErrorType gerrorToErrorType(const GError* error, bool isRemote);

class MediaPlayer : public MediaPlayerInterface,
                    private PipelineInterface,
                    public std::enable_shared_from_this<MediaPlayer> {
public:
    // Empty when initialisation fails.
    static std::shared_ptr<MediaPlayer> create();
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    SourceId setSource(std::shared_ptr<attachment::AttachmentReader> reader,
                       const utils::AudioFormat* format) override;
    bool play(SourceId id) override;
    bool stop(SourceId id) override;
    bool pause(SourceId id) override;
    bool resume(SourceId id) override;
    std::chrono::milliseconds getOffset(SourceId id) override;
    uint64_t getNumBytesBuffered() override;
    void setObserver(std::shared_ptr<MediaPlayerObserverInterface> observer) override;

    // Stops the pipeline and the loop thread; no command may follow.
    void doShutdown();

    static gboolean onErrorCallback(gpointer player);

private:
    friend class StreamPlayerTestPeer;

    class OffsetManager {
    public:
        void setIsSeekable(bool seekable) { m_seekable = seekable; }
        void setSeekPoint(std::chrono::milliseconds point) {
            m_seekPoint = point;
            m_seekPointSet = true;
        }
        std::chrono::milliseconds getSeekPoint() const { return m_seekPoint; }
        bool isSeekable() const { return m_seekable; }
        bool isSeekPointSet() const { return m_seekPointSet; }
        void clear() {
            m_seekPoint = std::chrono::milliseconds(0);
            m_seekable = false;
            m_seekPointSet = false;
        }

    private:
        std::chrono::milliseconds m_seekPoint{0};
        bool m_seekable = false;
        bool m_seekPointSet = false;
    };

    struct AudioPipeline {
        GstAppSrc* appsrc = nullptr;
        GstElement* decoder = nullptr;
        GstElement* converter = nullptr;
        GstElement* volume = nullptr;
        GstElement* audioSink = nullptr;
        GstElement* pipeline = nullptr;
    };

    MediaPlayer();
    bool init();
    bool setupPipeline();
    bool onLoopThread() const;

    // PipelineInterface
    void setAppSrc(GstAppSrc* appSrc) override;
    GstAppSrc* getAppSrc() const override;
    void setDecoder(GstElement* decoder) override;
    GstElement* getDecoder() const override;
    GstElement* getPipeline() const override;
    guint queueCallback(const std::function<gboolean()>* task) override;
    GMainContext* getMainContext() const override;

    static gboolean onCallback(gpointer task);
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer player);
    static void onPadAdded(GstElement* decoder, GstPad* pad, gpointer player);

    // Posts handler(promise) to the loop and waits for its answer; failValue
    // when it cannot be posted or when called on the loop thread itself.
    template <typename T, typename Handler>
    T postAndWait(const char* command, T failValue, Handler handler);

    void handleSetAttachmentReaderSource(std::shared_ptr<attachment::AttachmentReader> reader,
                                         std::promise<SourceId>* promise, const utils::AudioFormat* format);
    void handlePlay(SourceId id, std::promise<bool>* promise);
    void handleStop(SourceId id, std::promise<bool>* promise);
    void handlePause(SourceId id, std::promise<bool>* promise);
    void handleResume(SourceId id, std::promise<bool>* promise);
    void handleGetOffset(SourceId id, std::promise<std::chrono::milliseconds>* promise);
    void handleSetObserver(std::shared_ptr<MediaPlayerObserverInterface> observer,
                           std::promise<bool>* promise);
    bool validateSourceAndId(SourceId id);

    gboolean handleBusMessage(GstMessage* message);
    void handleStateChanged(GstMessage* message);
    void handleBuffering(GstMessage* message);
    std::unique_ptr<const std::vector<MediaPlayerObserverInterface::TagKeyValueType>> collectTags(
        GstMessage* message);
    static void collectOneTag(const GstTagList* list, const gchar* tag, gpointer entries);
    bool queryIsSeekable(bool* isSeekable);
    bool seek();

    void sendPlaybackStarted();
    void sendPlaybackFinished();
    void sendPlaybackStopped();
    void sendPlaybackError(const ErrorType& type, const std::string& error);
    void sendPlaybackPaused();
    void sendPlaybackResumed();
    void sendBufferUnderrun();
    void sendBufferRefilled();
    void sendStreamTagsToObserver(
        std::unique_ptr<const std::vector<MediaPlayerObserverInterface::TagKeyValueType>> tags);

    void tearDownTransientPipelineElements(bool notifyStopped);
    void saveOffsetBeforeTeardown();
    void cleanUpSource();

    static std::atomic<SourceId> s_lastSourceId;

    OffsetManager m_offsetManager;
    AudioPipeline m_pipeline;
    // Guards the slots callers' threads read too: the source (play) and the
    // app source (getNumBytesBuffered).
    mutable std::mutex m_sharedMutex;
    GMainContext* m_context = nullptr;
    GMainLoop* m_mainLoop = nullptr;
    std::thread m_loopThread;
    std::atomic<bool> m_loopRunning{false};
    guint m_busWatchId = 0;

    bool m_startedReported = false;
    bool m_finishedReported = false;
    bool m_isPaused = false;
    bool m_inUnderrun = false;

    std::shared_ptr<MediaPlayerObserverInterface> m_observer;
    std::shared_ptr<SourceInterface> m_source;
    SourceId m_currentId = 0;

    bool m_playRequested = false;
    bool m_pauseRequested = false;
    bool m_resumeRequested = false;
    bool m_pauseWhilePending = false;

    std::chrono::milliseconds m_offsetAtTeardown{-1};
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
