#pragma once
// Plays the synthesized WAV file through a playbin whose bus is watched on a
// GLib main loop of its own thread; bus messages become synthesizer events.
#include <mutex>

#include <gst/gst.h>

namespace quorin {
namespace service {

class AudioPlayer {
public:
    static AudioPlayer* Instance();

    // Builds pipeline, bus watch, loop and thread (an old pipeline goes first); READY.
    bool init();
    // Plays a local file (null: the last URI).
    void audioPlay(const char* path);
    void audioStop();
    void setPipelineState(GstState state);
    void audioPause() { setPipelineState(GST_STATE_PAUSED); }
    void audioResume() { setPipelineState(GST_STATE_PLAYING); }
    void skipCurPlaying(bool skip);
    // Raise the start-playing event at the next switch of the pipeline to playing.
    void setStartNotify(bool notify);

    // The state last requested through this class.
    GstState requestedState();
    // The pipeline's current state, queried within `timeout`; false without a pipeline.
    bool currentState(GstClockTime timeout, GstState* state);
    bool hasPipeline();
    // The pipeline (a reference the caller releases), or null: for tests that post bus messages.
    GstElement* pipelineRef();

    static gboolean bus_call(GstBus* bus, GstMessage* msg, gpointer player);
    static gpointer runMainloopthread(gpointer player);

private:
    AudioPlayer() = default;
    struct Loop {
        GThread* thread = nullptr;
        GMainLoop* loop = nullptr;
    };
    Loop teardownLocked();
    static void finish(Loop old);

    GstElement* m_pipeline = nullptr;
    GstBus* m_bus = nullptr;
    GMainLoop* m_loop = nullptr;
    GThread* m_loopThread = nullptr;
    gchar* m_uri = nullptr;
    std::mutex m_mutex;
    std::mutex m_lifeMutex;  // serialises init and stop
    bool m_startNotify = true;
    GstState m_state = GST_STATE_NULL;
    bool m_skip = false;
    guint m_watchId = 0;
};

}  // namespace service
}  // namespace quorin
