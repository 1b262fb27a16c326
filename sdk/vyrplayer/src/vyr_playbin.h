#pragma once
// One playbin with headless sinks, its own GLib main loop thread and the
// reports it raises; shared by the media and the image player.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <gst/gst.h>

#include "VyrPlayerTypes.h"

class VyrPlaybin {
public:
    // image: reports carry 1 in both extras, no position ticks, end of stream kept quiet.
    VyrPlaybin(const char* name, bool image);
    ~VyrPlaybin();
    VyrPlaybin(const VyrPlaybin&) = delete;
    VyrPlaybin& operator=(const VyrPlaybin&) = delete;

    void setHandler(pfnVyrPlayerMSGHandler handler) { m_handler.store(handler); }
    // Called on the loop thread with each new artist tag text.
    void setArtistSink(std::function<void(const std::string&)> sink) { m_artistSink = std::move(sink); }

    static bool initGst();
    bool startLoop();
    // -1 for null, empty, a missing file or no GStreamer; replaces the current media.
    int setUri(const char* uriOrPath);
    bool hasMedia();
    int prepare();  // to PAUSED: PREPARED is reported once it is reached
    int play();
    int pause();
    int halt();   // to READY
    int reset();  // drops the media
    int seek(int ms);
    int setRate(double rate);
    int durationMs();
    int positionMs();
    int state();
    int intProperty(const char* name);
    int setIntProperty(const char* name, int value);
    // A text tag of track `index` ("get-audio-tags", "get-text-tags", "get-video-tags").
    bool trackTag(const char* signal, int index, const char* tag, std::string* out);
    // A tag of the stream ("title", "datetime", ...).
    bool streamTag(const char* tag, std::string* out);
    void fillInfo(HX_MM_IMediaInfo* info);

    void report(int msg, int ext1);
    // Hands a report to the registered function as it is.
    void deliver(int msg, int ext1, int ext2);

private:
    static gboolean onBus(GstBus* bus, GstMessage* msg, gpointer self);
    static gboolean onTick(gpointer self);
    void handle(GstMessage* msg);
    int setState(GstState s);
    void dropLocked();

    const std::string m_name;
    const bool m_image;
    std::atomic<pfnVyrPlayerMSGHandler> m_handler{nullptr};
    std::function<void(const std::string&)> m_artistSink;

    std::mutex m_mutex;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
    GstElement* m_playbin = nullptr;
    GSource* m_busSource = nullptr;
    GstTagList* m_tags = nullptr;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_eos = false;
    std::string m_lastArtist;
};
