#include "context.h"

#include <atomic>

namespace {
// Published by the manager thread, read by any thread that schedules work.
// No reference is held: the manager thread owns the context.
std::atomic<GMainContext*> g_btMainContext{nullptr};

guint attachAndDrop(GSource* source) {
    guint id = g_source_attach(source, g_btMainContext.load());
    g_source_unref(source);
    return id;
}
}  // namespace

extern "C" {

GMainContext* btmgr_get_main_context(void) {
    return g_btMainContext.load();
}

void btmgr_set_main_context(GMainContext* context) {
    g_btMainContext.store(context);
}

guint btmgr_timeout_add(guint interval, GSourceFunc function, gpointer data) {
    if (function == nullptr) {
        // G_STRFUNC would give the C++ signature; hosts expect the plain name.
        g_return_if_fail_warning(G_LOG_DOMAIN, "btmgr_timeout_add", "function != NULL");
        return 0;
    }
    GSource* source = g_timeout_source_new(interval);
    g_source_set_callback(source, function, data, nullptr);
    return attachAndDrop(source);
}

guint btmgr_idle_add(GSourceFunc function, gpointer data) {
    if (function == nullptr) {
        g_return_if_fail_warning(G_LOG_DOMAIN, "btmgr_idle_add", "function != NULL");
        return 0;
    }
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, function, data, nullptr);
    return attachAndDrop(source);
}

guint btmgr_io_add_watch_full(GIOChannel* channel, gint priority, GIOCondition condition, GIOFunc function,
                              gpointer data, GDestroyNotify notify) {
    if (channel == nullptr) {
        g_return_if_fail_warning(G_LOG_DOMAIN, "btmgr_io_add_watch_full", "channel != NULL");
        return 0;
    }
    GSource* source = g_io_create_watch(channel, condition);
    if (priority != 0) {
        g_source_set_priority(source, priority);
    }
    g_source_set_callback(source, G_SOURCE_FUNC(function), data, notify);
    return attachAndDrop(source);
}

guint btmgr_io_add_watch(GIOChannel* channel, GIOCondition condition, GIOFunc function, gpointer data) {
    return btmgr_io_add_watch_full(channel, 0, condition, function, data, nullptr);
}

gboolean btmgr_source_remove(guint id) {
    if (id == 0) {
        return FALSE;
    }
    GSource* source = g_main_context_find_source_by_id(g_btMainContext.load(), id);
    if (source == nullptr) {
        return FALSE;
    }
    g_source_destroy(source);
    return TRUE;
}

}  // extern "C"
