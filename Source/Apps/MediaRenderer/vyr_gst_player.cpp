// The player's operations on the current play record (see VyrGstPlayer.h).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "Aml_MediaRenderDelegate.h"
#include "IPCService.h"
#include "VyrGstPlayer.h"
#include "dmr_log.h"
#include "player_record.h"
#include "player_timer.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace dmrplayer {

std::atomic<PlayRecord*> g_current{nullptr};

namespace {

std::mutex g_notifyLock;
VyrPlayerNotifyFunc g_notify = nullptr;

// Guards the record's pipeline pointer against release() while other threads query it.
std::mutex g_pipelineLock;

thread_local unsigned long t_notifying = 0;
std::atomic<unsigned long> g_nextSerial{1};

GstDebugCategory* g_playCategory = nullptr;

const char* levelName(GstDebugLevel level) {
    switch (level) {
        case GST_LEVEL_ERROR:
            return "Error";
        case GST_LEVEL_WARNING:
            return "Warning";
        case GST_LEVEL_INFO:
            return "Info";
        default:
            return "Debug";
    }
}

// The two decoder parameters of the board; a host without the module has neither.
void writeModuleParameter(const char* path) {
    vyrhost::UniqueFd fd(::open(VYR_PATH(path), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd) {
        return;
    }
    if (::write(fd.get(), "1", 1) != 1) {
        PLAY_WARN("cannot write %s", path);
    }
}

// Control points on the network choose the URI: only network streams are
// played, never a local file.
bool isNetworkUri(const NPT_String& uri) {
    static const char* const kSchemes[] = {"http://", "https://", "rtsp://"};
    for (const char* scheme : kSchemes) {
        if (uri.StartsWith(scheme, true)) {
            return true;
        }
    }
    return false;
}

struct SourceHold {
    std::mutex lock;
    std::condition_variable held;
    bool reached = false;
};

GstPadProbeReturn holdSource(GstPad*, GstPadProbeInfo*, gpointer data) {
    SourceHold* hold = static_cast<SourceHold*>(data);
    {
        std::lock_guard<std::mutex> guard(hold->lock);
        hold->reached = true;
    }
    hold->held.notify_all();
    // Blocked until the change to NULL flushes the pad.
    return GST_PAD_PROBE_OK;
}

// The HTTP source cancels a read in flight when it stops, and the cancelled
// read completes on its session thread after the message is gone (a crash
// in the library). Held between two pushes, it has no read in flight. A
// source that never sends (a stalled server) is taken down after the bound.
void holdSourceBetweenReads(GstElement* playbin) {
    const int kHoldMs = 2000;
    GstElement* source = nullptr;
    g_object_get(playbin, "source", &source, nullptr);
    if (source == nullptr) {
        return;
    }
    GstPad* pad = gst_element_get_static_pad(source, "src");
    gst_object_unref(source);
    if (pad == nullptr) {
        return;
    }
    if (gst_pad_get_task_state(pad) == GST_TASK_STARTED) {
        SourceHold hold;
        gulong probe = gst_pad_add_probe(
            pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM), holdSource,
            &hold, nullptr);
        {
            std::unique_lock<std::mutex> guard(hold.lock);
            if (!hold.held.wait_for(guard, std::chrono::milliseconds(kHoldMs), [&] {
                    return hold.reached || gst_pad_get_task_state(pad) != GST_TASK_STARTED;
                })) {
                PLAY_WARN("the source sent nothing in %d ms: taken down while it waits", kHoldMs);
            }
        }
        // Removed after NULL: the probe keeps the source still until it is flushed.
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_pad_remove_probe(pad, probe);
    }
    gst_object_unref(pad);
}

gboolean quitLoop(gpointer data) {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

}  // namespace

GstElement* refPipeline() {
    std::lock_guard<std::mutex> guard(g_pipelineLock);
    PlayRecord* rec = g_current.load();
    if (rec == nullptr || rec->playbin == nullptr) {
        return nullptr;
    }
    return GST_ELEMENT(gst_object_ref(rec->playbin));
}

void ensurePlayCategory() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!gst_is_initialized()) {
            gst_init(nullptr, nullptr);
        }
        g_playCategory = _gst_debug_category_new("play", 0, "zemios-dlna");
    });
}

void playLog(GstDebugLevel level, const char* func, int line, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (g_playCategory != nullptr) {
        gst_debug_log_valist(g_playCategory, level, "VyrGstPlayer", func, line, nullptr, fmt, ap);
    } else {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        vyrhost::consoleLog(stdout, "VyrDMR", levelName(level), nullptr, func, line, "%s\n", text);
    }
    va_end(ap);
}

void notifyAs(unsigned long player, VyrPlayerNotifyFunc fn, int code, int extra1, int extra2) {
    if (fn == nullptr) {
        return;
    }
    unsigned long outer = t_notifying;
    t_notifying = player;
    fn(code, extra1, extra2);
    t_notifying = outer;
}

void notify(PlayRecord* rec, int code, int extra1, int extra2) {
    notifyAs(rec->owner, rec->notify, code, extra1, extra2);
}

namespace {

// Milliseconds of a time query: -1 without a pipeline, 0 when the query fails.
int queryMs(gboolean (*query)(GstElement*, GstFormat, gint64*)) {
    GstElement* p = refPipeline();
    if (p == nullptr) {
        return -1;
    }
    gint64 ns = 0;
    int ms = 0;
    if (query(p, GST_FORMAT_TIME, &ns)) {
        ms = ns < 0 ? -1 : static_cast<int>(ns / GST_MSECOND);
    }
    gst_object_unref(p);
    return ms;
}

}  // namespace

int durationMs() {
    return queryMs(gst_element_query_duration);
}

int positionMs() {
    return queryMs(gst_element_query_position);
}

void requestState(GstState state) {
    PlayRecord* rec = g_current.load();
    GstElement* p = refPipeline();
    if (p == nullptr) {
        return;
    }
    if (rec == nullptr) {
        gst_object_unref(p);
        return;
    }
    GstStateChangeReturn result;
    {
        // One step with the error path: a failure taking the pipeline to NULL
        // between the read and the request would leave this new attempt marked
        // as failed, and its own error would be dropped.
        std::lock_guard<std::mutex> guard(rec->failLock);
        GstState current = GST_STATE_VOID_PENDING;
        gst_element_get_state(p, &current, nullptr, 0);
        if (current == GST_STATE_NULL) {
            rec->failed = false;
        }
        result = gst_element_set_state(p, state);
    }
    if (result == GST_STATE_CHANGE_FAILURE) {
        // A retry of a failed stream can fail at once without an error on the
        // bus: left alone, it would sit in READY with nothing reporting it.
        GstBus* bus = gst_element_get_bus(p);
        GstMessage* error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        failAttempt(rec, p, error);
        if (error != nullptr) {
            gst_message_unref(error);
        }
    }
    gst_object_unref(p);
}

}  // namespace dmrplayer

using namespace dmrplayer;

void regNotifyCallback(VyrPlayerNotifyFunc notify) {
    std::printf("set Notify callback\n");
    std::fflush(stdout);
    std::lock_guard<std::mutex> guard(g_notifyLock);
    g_notify = notify;
}

VyrGstPlayer::VyrGstPlayer(Aml_MediaRenderDelegate* delegate)
    : m_delegate(delegate), m_serial(g_nextSerial.fetch_add(1)) {}

VyrGstPlayer::~VyrGstPlayer() {
    PlayRecord* rec = g_current.load();
    if (rec != nullptr && rec->owner == m_serial) {
        stop();
    }
    Wait();
}

unsigned long VyrGstPlayer::notifyingPlayer() {
    return t_notifying;
}

void VyrGstPlayer::setDataSource(NPT_String uri) {
    VyrPlayerNotifyFunc fn;
    {
        std::lock_guard<std::mutex> guard(g_notifyLock);
        fn = g_notify;
    }
    if (!isNetworkUri(uri)) {
        // Reported from the player's thread once it starts, like a stream that cannot be opened.
        DMR_WARN("refusing uri %s: not a network stream\n", uri.GetChars());
        m_refused = true;
        m_refusedNotify = fn;
        return;
    }
    m_refused = false;
    writeModuleParameter("/sys/module/amvdec_ports/parameters/multiplanar");
    writeModuleParameter("/sys/module/amvdec_ports/parameters/vp9_need_prefix");
    ::setenv("XDG_RUNTIME_DIR", "/run", 1);
    ::setenv("WAYLAND_DISPLAY", "mmplayer", 1);
    ::setenv("WESTEROS_SINK_AMLOGIC_USE_DMABUF", "1", 1);
    ::setenv("WESTEROS_GL_USE_AMLOGIC_AVSYNC", "1", 1);
    ::setenv("WESTEROS_SINK_USE_FREERUN", "1", 1);
    ::setenv("WESTEROS_SINK_AMLOGIC_LM_MODE", "1", 1);

    ensurePlayCategory();
    GstElement* playbin = gst_element_factory_make("playbin", "playbin");
    if (playbin == nullptr) {
        PLAY_ERROR("play bin make failed!");
        std::printf("Failed to create 'playbin' element. Check your GStreamer installation.\n");
        std::fflush(stdout);
        return;
    }
    PlayRecord* rec = new PlayRecord();
    rec->uri = g_strdup(uri.GetChars());
    rec->playbin = GST_ELEMENT(gst_object_ref_sink(playbin));
    rec->context = g_main_context_new();
    rec->loop = g_main_loop_new(rec->context, FALSE);
    rec->notify = fn;
    rec->owner = m_serial;
    // Not gst_bus_add_watch: it attaches to the caller's thread-default context,
    // which is the UPnP thread's for an action.
    GstBus* bus = gst_element_get_bus(playbin);
    rec->busWatch = gst_bus_create_watch(bus);
    g_source_set_callback(
        rec->busWatch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(busHandler)), rec, nullptr);
    g_source_attach(rec->busWatch, rec->context);
    gst_object_unref(bus);
    g_signal_connect(playbin, "element-added", G_CALLBACK(onElementAdded), rec);
    g_current.store(rec);
    gst_element_set_state(playbin, GST_STATE_READY);

    PLAY_INFO("Now playing %s", rec->uri);
    g_object_set(playbin, "uri", rec->uri, nullptr);
    switch (gst_element_set_state(playbin, GST_STATE_PAUSED)) {
        case GST_STATE_CHANGE_ASYNC:
            PLAY_INFO("Prerolling...");
            break;
        case GST_STATE_CHANGE_NO_PREROLL:
            PLAY_INFO("Pipeline is live.");
            rec->isLive = true;
            break;
        case GST_STATE_CHANGE_FAILURE:
            PLAY_ERROR("Pipeline failed to PAUSE; an error message follows on the bus");
            break;
        default:
            break;
    }
    playerTimer::Timer::instance()->start(notifyPlayerCurTime, 1);
}

void VyrGstPlayer::Run() {
    PLAY_INFO("run_mainloop_thread in...");
    if (m_refused) {
        notifyAs(m_serial, m_refusedNotify, E_VYR_MEDIA_PLAYER_NOTIFY_ERROR,
                 E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT, 0);
    } else {
        PlayRecord* rec = g_current.load();
        if (rec != nullptr && rec->owner == m_serial) {
            g_main_context_push_thread_default(rec->context);
            g_main_loop_run(rec->loop);
            g_main_context_pop_thread_default(rec->context);
        }
    }
    PLAY_INFO("run_mainloop_thread out...");
}

void VyrGstPlayer::start() {
    PlayRecord* rec = g_current.load();
    if (rec == nullptr) {
        PLAY_WARN("player is not valid");
        return;
    }
    if (rec->desiredState == GST_STATE_PLAYING) {
        PLAY_INFO("already playing");
    } else {
        rec->desiredState = GST_STATE_PLAYING;
    }
    rec->pauseAsked = false;
    if (rec->buffering) {
        PLAY_INFO("Will play as soon as buffering finishes)");
    } else {
        requestState(GST_STATE_PLAYING);
    }
}

void VyrGstPlayer::pause() {
    PlayRecord* rec = g_current.load();
    if (rec == nullptr) {
        PLAY_WARN("player is not valid");
        return;
    }
    if (rec->pauseAsked.exchange(true)) {
        // Not asked again: after an error the pipeline is in NULL, and a second
        // PAUSED would open the failing stream over and over.
        PLAY_INFO("already paused");
        return;
    }
    rec->desiredState = GST_STATE_PAUSED;
    if (!rec->buffering) {
        requestState(GST_STATE_PAUSED);
    }
}

void VyrGstPlayer::seek(NPT_String& target) {
    if (g_current.load() == nullptr) {
        PLAY_WARN("player is not valid");
        return;
    }
    GstElement* p = refPipeline();
    if (p == nullptr) {
        return;
    }
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::vector<NPT_String> parts = target.Split(":");
    if (parts.size() == 3) {
        hours = std::atoi(parts[0].GetChars());
        minutes = std::atoi(parts[1].GetChars());
        seconds = std::atoi(parts[2].GetChars());
    }
    std::printf("seek to %d:%d:%d\n", hours, minutes, seconds);
    std::fflush(stdout);
    gint64 position = ((gint64(hours) * 60 + minutes) * 60 + seconds) * GST_SECOND;
    gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                            position);
    gst_object_unref(p);
}

void VyrGstPlayer::setVolume(NPT_String&) {
    if (g_current.load() == nullptr) {
        PLAY_WARN("player is not valid");
    }
}

void VyrGstPlayer::release() {
    PlayRecord* rec = g_current.load();
    if (rec == nullptr) {
        PLAY_WARN("player is not valid");
        return;
    }
    GstElement* playbin;
    {
        std::lock_guard<std::mutex> guard(g_pipelineLock);
        playbin = rec->playbin;
        rec->playbin = nullptr;
    }
    if (playbin != nullptr) {
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
}

void VyrGstPlayer::stop() {
    PLAY_INFO("===VyrGstPlayer stop===");
    PlayRecord* rec = g_current.load();
    if (rec == nullptr) {
        playerTimer::Timer::instance()->stop();
        return;
    }
    // A quit before the thread entered the loop would be lost: the idle source
    // quits it once it runs.
    GSource* quit = g_idle_source_new();
    g_source_set_priority(quit, G_PRIORITY_HIGH);
    g_source_set_callback(quit, quitLoop, g_main_loop_ref(rec->loop),
                          reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
    g_source_attach(quit, rec->context);
    g_main_loop_quit(rec->loop);
    // The bus handler runs on that thread: the record stays until it has ended.
    if (rec->owner == m_serial) {
        Wait();
    }
    g_source_destroy(quit);
    g_source_unref(quit);
    playerTimer::Timer::instance()->stop();

    rec->buffering = false;
    rec->isLive = false;
    rec->desiredState = GST_STATE_NULL;
    GstElement* playbin;
    {
        std::lock_guard<std::mutex> guard(g_pipelineLock);
        playbin = rec->playbin;
        rec->playbin = nullptr;
        g_current.store(nullptr);
    }
    // The loop's thread has ended: this thread alone takes the pipeline down,
    // its streaming threads are joined by the change to NULL.
    if (playbin != nullptr) {
        holdSourceBetweenReads(playbin);
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
    // The watch holds the bus and with it its poll sockets.
    g_source_destroy(rec->busWatch);
    g_source_unref(rec->busWatch);
    g_main_loop_unref(rec->loop);
    g_main_context_unref(rec->context);
    g_free(rec->uri);
    delete rec;
    PLAY_INFO("stop done!");
}

int VyrGstPlayer::getDuration() {
    return durationMs();
}

int VyrGstPlayer::getCurPosition() {
    return positionMs();
}

void VyrGstPlayer::notifyPlayerCurTime() {
    int duration = durationMs();
    if (duration == 0) {
        PLAY_INFO("duration_time is 0");
    }
    int position = positionMs();
    Aml_MediaRenderDelegate::getInstance()->setPosition(duration, position);
    if (duration != 0 && position >= duration) {
        PLAY_INFO("play complete");
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, "{\"durTime\":\"%d\",\"curTime\":\"%d\"}", duration, position);
    Json::Value data;
    data["time"] = text;
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, DLNA_EVT_TIME, data);
}
