// Bus injection, main-context draining and the sink gate (see media_bus.h).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "vyrtest/media_bus.h"

namespace vyrtest {
namespace media {

bool postError(GstElement* src, GQuark domain, int code, const char* message, const char* debug) {
    if (src == nullptr) {
        return false;
    }
    GError* err = g_error_new_literal(domain, code, message);
    GstMessage* msg = gst_message_new_error(GST_OBJECT(src), err, debug);
    g_error_free(err);
    return gst_element_post_message(src, msg) != FALSE;
}

bool postEos(GstElement* src) {
    return src != nullptr && gst_element_post_message(src, gst_message_new_eos(GST_OBJECT(src))) != FALSE;
}

bool postElement(GstElement* src, GstStructure* structure) {
    return src != nullptr &&
           gst_element_post_message(src, gst_message_new_element(GST_OBJECT(src), structure)) != FALSE;
}

bool postBuffering(GstElement* src, int percent) {
    return src != nullptr &&
           gst_element_post_message(src, gst_message_new_buffering(GST_OBJECT(src), percent)) != FALSE;
}

bool postTag(GstElement* src, GstTagList* tags) {
    if (src == nullptr) {
        gst_tag_list_unref(tags);
        return false;
    }
    return gst_element_post_message(src, gst_message_new_tag(GST_OBJECT(src), tags)) != FALSE;
}

bool postStateChanged(GstElement* pipeline, GstElement* from, GstState oldState, GstState newState) {
    if (pipeline == nullptr || from == nullptr) {
        return false;
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    if (bus == nullptr) {
        return false;
    }
    bool posted = gst_bus_post(bus, gst_message_new_state_changed(GST_OBJECT(from), oldState, newState,
                                                                  GST_STATE_VOID_PENDING)) != FALSE;
    gst_object_unref(bus);
    return posted;
}

namespace {

struct Drain {
    std::mutex lock;
    std::condition_variable done;
    bool ran = false;
};

gboolean markDrained(gpointer data) {
    Drain* d = static_cast<std::shared_ptr<Drain>*>(data)->get();
    {
        std::lock_guard<std::mutex> guard(d->lock);
        d->ran = true;
    }
    d->done.notify_all();
    return G_SOURCE_REMOVE;
}

void releaseDrain(gpointer data) {
    // The source owns one reference of the shared record.
    delete static_cast<std::shared_ptr<Drain>*>(data);
}

GstPadProbeReturn holdBuffer(GstPad*, GstPadProbeInfo*, gpointer) {
    return GST_PAD_PROBE_OK;
}

}  // namespace

bool drainContext(GMainContext* context, int timeoutMs) {
    auto drain = std::make_shared<Drain>();
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_LOW);
    g_source_set_callback(source, markDrained, new std::shared_ptr<Drain>(drain), releaseDrain);
    g_source_attach(source, context);
    g_source_unref(source);
    std::unique_lock<std::mutex> lock(drain->lock);
    return drain->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return drain->ran; });
}

bool drainDefaultContext(int timeoutMs) {
    return drainContext(nullptr, timeoutMs);
}

SinkGate::SinkGate(GstElement* pipeline) {
    if (pipeline == nullptr || !GST_IS_BIN(pipeline)) {
        return;
    }
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElement* e = GST_ELEMENT(g_value_get_object(&item));
        if (!GST_IS_BIN(e) && GST_OBJECT_FLAG_IS_SET(e, GST_ELEMENT_FLAG_SINK) && m_count < kMax) {
            GstPad* pad = gst_element_get_static_pad(e, "sink");
            if (pad != nullptr) {
                m_probes[m_count] = gst_pad_add_probe(
                    pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_BUFFER),
                    holdBuffer, nullptr, nullptr);
                m_pads[m_count] = pad;
                m_count++;
            }
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
}

SinkGate::~SinkGate() {
    open();
}

void SinkGate::open() {
    for (int i = 0; i < m_count; i++) {
        gst_pad_remove_probe(m_pads[i], m_probes[i]);
        gst_object_unref(m_pads[i]);
        m_pads[i] = nullptr;
    }
    m_count = 0;
}

}  // namespace media
}  // namespace vyrtest
