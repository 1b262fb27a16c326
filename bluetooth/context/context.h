#pragma once
// Main-context functions of the Bluetooth manager. Everything the D-Bus layer
// schedules goes through these so that it lands on the manager's private
// context and never on the host's default one. Plain C names: hosts and the
// layer's copy in this library call them.
#include <glib.h>

#define BTMGR_EXPORT __attribute__((visibility("default")))

extern "C" {

BTMGR_EXPORT GMainContext* btmgr_get_main_context(void);
BTMGR_EXPORT void btmgr_set_main_context(GMainContext* context);

BTMGR_EXPORT guint btmgr_timeout_add(guint interval, GSourceFunc function, gpointer data);
BTMGR_EXPORT guint btmgr_idle_add(GSourceFunc function, gpointer data);
BTMGR_EXPORT guint btmgr_io_add_watch_full(GIOChannel* channel, gint priority, GIOCondition condition,
                                           GIOFunc function, gpointer data, GDestroyNotify notify);
BTMGR_EXPORT guint btmgr_io_add_watch(GIOChannel* channel, GIOCondition condition, GIOFunc function,
                                      gpointer data);
BTMGR_EXPORT gboolean btmgr_source_remove(guint id);

}  // extern "C"
