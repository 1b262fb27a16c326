#pragma once
// The current playbin of the media player, or an error line naming the caller.
#include <gst/gst.h>

namespace mpgst {

GstElement* currentPlaybin(const char* func, int line);

}  // namespace mpgst

#define MP_CURRENT_PLAYBIN() ::mpgst::currentPlaybin(__func__, __LINE__)
