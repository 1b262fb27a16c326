#pragma once
// Where the layer's main-loop sources go: the Bluetooth manager's private
// context (through its btmgr_ functions) or, in the network manager, the
// process's default context.
#include <glib.h>

namespace gdbus {

guint loop_add_io_watch(GIOChannel* channel, GIOCondition condition, GIOFunc function, gpointer data);
guint loop_add_timeout(guint interval, GSourceFunc function, gpointer data);
guint loop_add_idle(GSourceFunc function, gpointer data);
// Removes a source this layer added and still owns (id not 0).
void loop_remove_source(guint id);

}  // namespace gdbus
