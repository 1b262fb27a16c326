#pragma once
// The play record and what the player's files share about it (private to the player).
#include <atomic>
#include <mutex>

#include <gst/gst.h>

#include "dmr_notify_type.h"

struct PlayRecord {
    gchar* uri = nullptr;
    GstElement* playbin = nullptr;
    // The record's own context: its bus watch is dispatched there by the
    // player's thread only, whatever thread made the record.
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GSource* busWatch = nullptr;
    // Written on the loop thread, streaming threads and the delegate's callers.
    std::atomic<bool> buffering{false};
    std::atomic<bool> isLive{false};
    // Nothing plays before a start(): a buffered stream reaching 100 % returns to this.
    std::atomic<int> desiredState{GST_STATE_PAUSED};
    // pause() asked for PAUSED since the last start(): not asked again.
    std::atomic<bool> pauseAsked{false};
    VyrPlayerNotifyFunc notify = nullptr;
    std::atomic<bool> endNotified{false};
    std::atomic<bool> preparedNotified{false};
    unsigned long owner = 0;  // serial of the handle that made it
    // The current attempt at the stream has failed and was reported; a request
    // from NULL starts a new attempt.
    std::mutex failLock;
    bool failed = false;
};

namespace dmrplayer {

// The current record, or null. Read by the timer thread while the delegate's
// callers replace it.
extern std::atomic<PlayRecord*> g_current;

// Calls the record's notification function, marked as coming from its player.
void notify(PlayRecord* rec, int code, int extra1, int extra2);
void notifyAs(unsigned long player, VyrPlayerNotifyFunc fn, int code, int extra1, int extra2);

// The current record's pipeline with a new reference, or null.
GstElement* refPipeline();
// Duration and position in ms: -1 without a pipeline, 0 when the query fails.
int durationMs();
int positionMs();
// Asks the current pipeline for `state`; a refusal ends the attempt as failed.
void requestState(GstState state);

gboolean busHandler(GstBus* bus, GstMessage* msg, gpointer data);
// Ends a failed attempt (its bus error, or null when there is none): the
// pipeline to NULL and one error notification, however many saw the failure.
void failAttempt(PlayRecord* rec, GstElement* pipeline, GstMessage* error);
// "element-added" of the playbin.
void onElementAdded(GstBin* bin, GstElement* element, gpointer data);
// The error extra of a GStreamer error and its debug text.
int classifyError(const GError* error, const char* debug);

// Player log lines in the "play" debug category once it exists, on the console before.
void playLog(GstDebugLevel level, const char* func, int line, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
// Makes the "play" category (once).
void ensurePlayCategory();

}  // namespace dmrplayer

#define PLAY_LOG(level, fmt, ...) ::dmrplayer::playLog(level, __func__, __LINE__, fmt, ##__VA_ARGS__)
#define PLAY_INFO(fmt, ...) PLAY_LOG(GST_LEVEL_INFO, fmt, ##__VA_ARGS__)
#define PLAY_WARN(fmt, ...) PLAY_LOG(GST_LEVEL_WARNING, fmt, ##__VA_ARGS__)
#define PLAY_ERROR(fmt, ...) PLAY_LOG(GST_LEVEL_ERROR, fmt, ##__VA_ARGS__)
