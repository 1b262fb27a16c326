#include "loop_sources.h"

#ifndef GDBUS_NETMGR_VARIANT
#include "context.h"
#endif

namespace gdbus {

#ifdef GDBUS_NETMGR_VARIANT
guint loop_add_io_watch(GIOChannel* channel, GIOCondition condition, GIOFunc function, gpointer data) {
    return g_io_add_watch(channel, condition, function, data);
}
guint loop_add_timeout(guint interval, GSourceFunc function, gpointer data) {
    return g_timeout_add(interval, function, data);
}
guint loop_add_idle(GSourceFunc function, gpointer data) {
    return g_idle_add(function, data);
}
void loop_remove_source(guint id) {
    g_source_remove(id);
}
#else
guint loop_add_io_watch(GIOChannel* channel, GIOCondition condition, GIOFunc function, gpointer data) {
    return btmgr_io_add_watch(channel, condition, function, data);
}
guint loop_add_timeout(guint interval, GSourceFunc function, gpointer data) {
    return btmgr_timeout_add(interval, function, data);
}
guint loop_add_idle(GSourceFunc function, gpointer data) {
    return btmgr_idle_add(function, data);
}
void loop_remove_source(guint id) {
    btmgr_source_remove(id);
}
#endif

}  // namespace gdbus
