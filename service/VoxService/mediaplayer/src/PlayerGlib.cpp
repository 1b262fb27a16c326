#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

guint attachSource(GMainContext* ctx, guint intervalMs, GSourceFunc func, gpointer data) {
    GSource* source = intervalMs == 0 ? g_idle_source_new() : g_timeout_source_new(intervalMs);
    g_source_set_callback(source, func, data, nullptr);
    guint id = g_source_attach(source, ctx);
    g_source_unref(source);
    return id;
}

bool removeSource(GMainContext* ctx, guint id) {
    GSource* source = id != 0 ? g_main_context_find_source_by_id(ctx, id) : nullptr;
    if (source == nullptr) {
        return false;
    }
    g_source_destroy(source);
    return true;
}

ElementRef makeElement(const char* factory, const char* name) {
    GstElement* e = gst_element_factory_make(factory, name);
    if (e != nullptr) {
        gst_object_ref_sink(e);
    }
    return ElementRef(e);
}

void logAt(int level, const LogEntry& entry) {
    utils::logger::getConsoleLogger().log(level, entry);
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
