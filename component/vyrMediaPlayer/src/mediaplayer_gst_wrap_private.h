#pragma once
// The media player's state over GStreamer. Exported so that the host (and its
// tests) can reach the playbin; owned by the library.
#include <atomic>
#include <mutex>

#include <gst/gst.h>

#include "vyr_mediaplayer_common_type.h"

class MediaPlayerGstWrapPrivate {
public:
    MediaPlayerGstWrapPrivate() = default;
    virtual ~MediaPlayerGstWrapPrivate();

    static gboolean busCallback(GstBus* bus, GstMessage* msg, gpointer data);
    static void printOneTag(const GstTagList* list, const gchar* tag, gpointer userData);
    static void tagsChanageCallback(GstElement* playbin, gint stream, gpointer userData);

    // Sends one notification when a handler is set (loop thread). False when the
    // handler released the player: this state is gone and must not be touched.
    bool notify(int code, int ext1);
    // The kept video sink (new reference or null); taken from `playbin` when none
    // is kept and `playbin` is still the current one.
    GstElement* keptVideoSink(GstElement* playbin);
    // Stream counts and per-stream tags of `playbin` (the loop thread passes the
    // playbin its message holds, which a concurrent reset cannot free).
    void refreshMediaInfo(GstElement* playbin);
    void dropVideoSink();
    // Bus watch, then playbin pointer and kept sink together, then the playbin itself.
    void teardownPlaybin();

    GstElement* m_pstPlaybin = nullptr;
    GstElement* m_video_sink = nullptr;
    GMainLoop* m_pstMainloop = nullptr;
    guint m_u32BusWatchId = 0;
    // Written by seekTo on the caller's thread, cleared on the loop thread.
    std::atomic<int> m_i32SeekTo{-1};
    pfnMediaPlayerMSGHandler m_msg_callback_handler = nullptr;
    GThread* m_pstMainloopthread = nullptr;
    std::atomic<gboolean> m_firstPuaseState{0};
    std::atomic<int> n_video{-1};
    std::atomic<int> n_audio{-1};
    std::atomic<int> n_text{-1};
    gchar* m_pszUri = nullptr;
    gchar* m_pszSubUri = nullptr;

private:
    // m_video_sink is filled on the loop thread and dropped by reset on the caller's.
    std::mutex m_sinkLock;
};

extern MediaPlayerGstWrapPrivate* mpGstWrapPrivate;
