// Headless test sinks registered as a static plugin (see media_sinks.h).
#include <condition_variable>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <gst/base/gstbasesink.h>
#include <gst/gst.h>

#include "vyrtest/media_sinks.h"

namespace {

std::mutex g_logLock;
std::condition_variable g_logChanged;
std::vector<std::string> g_sinkLog;
int g_frames = 0;

void logEntry(const std::string& entry) {
    {
        std::lock_guard<std::mutex> guard(g_logLock);
        g_sinkLog.push_back(entry);
    }
    g_logChanged.notify_all();
}

// Segment rates show that a rate change reached the sink.
gboolean logSegmentRate(GstBaseSink* sink, GstEvent* event, const char* kind, GstBaseSinkClass* parent) {
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
        const GstSegment* segment = nullptr;
        gst_event_parse_segment(event, &segment);
        char rate[32];
        g_snprintf(rate, sizeof rate, "%g", segment->rate);
        logEntry(std::string(kind) + "-rate=" + rate);
    }
    return parent->event(sink, event);
}

}  // namespace

extern "C" {

// ---- video sink with the board's properties ----
struct VyrTestVideoSink {
    GstBaseSink parent;
    gboolean screenMute;
    gint picMode;
    gint32 rect[4];
    gint width;
    gint height;
};
struct VyrTestVideoSinkClass {
    GstBaseSinkClass parent_class;
};
G_DEFINE_TYPE(VyrTestVideoSink, vyr_test_video_sink, GST_TYPE_BASE_SINK)

enum { PROP_0, PROP_SCREEN_MUTE, PROP_PIC_MODE, PROP_RECT_CLIP, PROP_WIDTH, PROP_HEIGHT };

static void vyr_test_video_sink_set_property(GObject* object, guint id, const GValue* value,
                                             GParamSpec* pspec) {
    auto* self = reinterpret_cast<VyrTestVideoSink*>(object);
    switch (id) {
        case PROP_SCREEN_MUTE:
            self->screenMute = g_value_get_boolean(value);
            logEntry(std::string("screen-mute=") + (self->screenMute ? "true" : "false"));
            break;
        case PROP_PIC_MODE:
            self->picMode = g_value_get_int(value);
            logEntry("pic-mode=" + std::to_string(self->picMode));
            break;
        case PROP_RECT_CLIP: {
            const auto* rect = static_cast<const gint32*>(g_value_get_pointer(value));
            if (rect != nullptr) {
                std::memcpy(self->rect, rect, sizeof self->rect);
                logEntry("rect-clip=" + std::to_string(rect[0]) + "," + std::to_string(rect[1]) + "," +
                         std::to_string(rect[2]) + "," + std::to_string(rect[3]));
            }
            break;
        }
        default:
            G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

static void vyr_test_video_sink_get_property(GObject* object, guint id, GValue* value, GParamSpec* pspec) {
    auto* self = reinterpret_cast<VyrTestVideoSink*>(object);
    switch (id) {
        case PROP_SCREEN_MUTE:
            g_value_set_boolean(value, self->screenMute);
            break;
        case PROP_PIC_MODE:
            g_value_set_int(value, self->picMode);
            break;
        case PROP_RECT_CLIP:
            g_value_set_pointer(value, self->rect);
            break;
        case PROP_WIDTH:
            g_value_set_int(value, self->width);
            break;
        case PROP_HEIGHT:
            g_value_set_int(value, self->height);
            break;
        default:
            G_OBJECT_WARN_INVALID_PROPERTY_ID(object, id, pspec);
    }
}

static gboolean vyr_test_video_sink_set_caps(GstBaseSink* sink, GstCaps* caps) {
    auto* self = reinterpret_cast<VyrTestVideoSink*>(sink);
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    gst_structure_get_int(s, "width", &self->width);
    gst_structure_get_int(s, "height", &self->height);
    return TRUE;
}

static GstFlowReturn countFrame(GstBaseSink*, GstBuffer*) {
    {
        std::lock_guard<std::mutex> guard(g_logLock);
        g_frames++;
    }
    g_logChanged.notify_all();
    return GST_FLOW_OK;
}

static gboolean vyr_test_video_sink_event(GstBaseSink* sink, GstEvent* event) {
    return logSegmentRate(sink, event, "video", GST_BASE_SINK_CLASS(vyr_test_video_sink_parent_class));
}

static GstStaticPadTemplate videoTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("video/x-raw"));
static GstStaticPadTemplate audioTemplate =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS("audio/x-raw"));

static void vyr_test_video_sink_class_init(VyrTestVideoSinkClass* klass) {
    GObjectClass* gobject = G_OBJECT_CLASS(klass);
    gobject->set_property = vyr_test_video_sink_set_property;
    gobject->get_property = vyr_test_video_sink_get_property;
    auto rw = static_cast<GParamFlags>(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
    auto ro = static_cast<GParamFlags>(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
    g_object_class_install_property(
        gobject, PROP_SCREEN_MUTE,
        g_param_spec_boolean("screen-mute", "Screen mute", "Video muted", TRUE, rw));
    g_object_class_install_property(
        gobject, PROP_PIC_MODE,
        g_param_spec_int("pic-mode", "Picture mode", "Display ratio", 0, G_MAXINT, 4, rw));
    g_object_class_install_property(
        gobject, PROP_RECT_CLIP,
        g_param_spec_pointer("rect-clip", "Rectangle", "Video window (4 x int32)", rw));
    g_object_class_install_property(gobject, PROP_WIDTH,
                                    g_param_spec_int("width", "Width", "Video width", 0, G_MAXINT, 0, ro));
    g_object_class_install_property(gobject, PROP_HEIGHT,
                                    g_param_spec_int("height", "Height", "Video height", 0, G_MAXINT, 0, ro));
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &videoTemplate);
    gst_element_class_set_static_metadata(element, "Test video sink", "Sink/Video",
                                          "Headless video sink with the board's properties", "vyr");
    GstBaseSinkClass* base = GST_BASE_SINK_CLASS(klass);
    base->set_caps = vyr_test_video_sink_set_caps;
    base->render = countFrame;
    base->event = vyr_test_video_sink_event;
}

static void vyr_test_video_sink_init(VyrTestVideoSink* self) {
    self->screenMute = TRUE;
    self->picMode = 4;
    gst_base_sink_set_sync(GST_BASE_SINK(self), TRUE);
}

// ---- video sink without board properties ----
struct VyrPlainVideoSink {
    GstBaseSink parent;
};
struct VyrPlainVideoSinkClass {
    GstBaseSinkClass parent_class;
};
G_DEFINE_TYPE(VyrPlainVideoSink, vyr_plain_video_sink, GST_TYPE_BASE_SINK)

static gboolean vyr_plain_video_sink_event(GstBaseSink* sink, GstEvent* event) {
    return logSegmentRate(sink, event, "video", GST_BASE_SINK_CLASS(vyr_plain_video_sink_parent_class));
}

static void vyr_plain_video_sink_class_init(VyrPlainVideoSinkClass* klass) {
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &videoTemplate);
    gst_element_class_set_static_metadata(element, "Plain test video sink", "Sink/Video",
                                          "Headless video sink without board properties", "vyr");
    GstBaseSinkClass* base = GST_BASE_SINK_CLASS(klass);
    base->render = countFrame;
    base->event = vyr_plain_video_sink_event;
}

static void vyr_plain_video_sink_init(VyrPlainVideoSink* self) {
    gst_base_sink_set_sync(GST_BASE_SINK(self), TRUE);
}

// ---- audio sink ----
struct VyrTestAudioSink {
    GstBaseSink parent;
};
struct VyrTestAudioSinkClass {
    GstBaseSinkClass parent_class;
};
G_DEFINE_TYPE(VyrTestAudioSink, vyr_test_audio_sink, GST_TYPE_BASE_SINK)

static GstFlowReturn dropBuffer(GstBaseSink*, GstBuffer*) {
    return GST_FLOW_OK;
}

static gboolean vyr_test_audio_sink_event(GstBaseSink* sink, GstEvent* event) {
    return logSegmentRate(sink, event, "audio", GST_BASE_SINK_CLASS(vyr_test_audio_sink_parent_class));
}

static void vyr_test_audio_sink_class_init(VyrTestAudioSinkClass* klass) {
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &audioTemplate);
    gst_element_class_set_static_metadata(element, "Test audio sink", "Sink/Audio", "Headless audio sink",
                                          "vyr");
    GstBaseSinkClass* base = GST_BASE_SINK_CLASS(klass);
    base->render = dropBuffer;
    base->event = vyr_test_audio_sink_event;
}

static void vyr_test_audio_sink_init(VyrTestAudioSink* self) {
    gst_base_sink_set_sync(GST_BASE_SINK(self), TRUE);
}

// Leak-checker suppression for every program that uses these sinks (kept in
// this object so that it is always linked): GLib allocates a block while it is
// loaded and never frees it.
const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n";
}

static gboolean registerSinks(GstPlugin* plugin) {
    const guint top = GST_RANK_PRIMARY + 1;
    return gst_element_register(plugin, "vyrtestvideosink", top, vyr_test_video_sink_get_type()) &&
           gst_element_register(plugin, "vyrplainvideosink", GST_RANK_NONE,
                                vyr_plain_video_sink_get_type()) &&
           gst_element_register(plugin, "vyrtestaudiosink", top, vyr_test_audio_sink_get_type());
}

}  // extern "C"

namespace vyrtest {
namespace media {

bool ensureGst() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        if (!gst_is_initialized()) {
            gst_init(nullptr, nullptr);
        }
        ok = gst_plugin_register_static(GST_VERSION_MAJOR, GST_VERSION_MINOR, "vyrtestsinks",
                                        "Headless test sinks", registerSinks, "1.0", "LGPL", "vyrtest",
                                        "vyrtest", "vyrtest") != FALSE;
    });
    return ok;
}

void selectVideoSink(VideoSink sink) {
    ensureGst();
    const guint top = GST_RANK_PRIMARY + 1;
    GstElementFactory* board = gst_element_factory_find("vyrtestvideosink");
    GstElementFactory* plain = gst_element_factory_find("vyrplainvideosink");
    if (board != nullptr) {
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(board),
                                    sink == VideoSink::WithBoardProperties ? top : guint(GST_RANK_NONE));
        gst_object_unref(board);
    }
    if (plain != nullptr) {
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(plain),
                                    sink == VideoSink::Plain ? top : guint(GST_RANK_NONE));
        gst_object_unref(plain);
    }
}

std::vector<std::string> sinkLog() {
    std::lock_guard<std::mutex> guard(g_logLock);
    return g_sinkLog;
}

void clearSinkLog() {
    std::lock_guard<std::mutex> guard(g_logLock);
    g_sinkLog.clear();
}

bool waitForSinkLog(const std::string& entry, int timeoutMs) {
    std::unique_lock<std::mutex> lock(g_logLock);
    return g_logChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&entry] {
        for (const std::string& e : g_sinkLog) {
            if (e == entry) {
                return true;
            }
        }
        return false;
    });
}

bool waitForVideoFrames(int count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(g_logLock);
    return g_logChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [count] { return g_frames >= count; });
}

int videoFramesRendered() {
    std::lock_guard<std::mutex> guard(g_logLock);
    return g_frames;
}

}  // namespace media
}  // namespace vyrtest
