#pragma once

namespace mpgst {

// The GStreamer environment of the board, set before GStreamer starts.
void setPlayerEnvironment();

}  // namespace mpgst
