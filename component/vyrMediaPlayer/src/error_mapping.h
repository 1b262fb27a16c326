#pragma once
// Maps a pipeline error to the player's error code, printing each branch taken.
#include <gst/gst.h>

namespace mpgst {

// `debug` is the message's debug text (may be null).
int mapGstError(const GError* err, const gchar* debug);

}  // namespace mpgst
