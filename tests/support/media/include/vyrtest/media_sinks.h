#pragma once
// Headless sinks for playbin tests, registered as a static plugin at a rank
// above every real sink so that autovideosink/autoaudiosink pick them:
//   "vyrtestvideosink"  video sink with the board's properties "screen-mute"
//                       (default true), "pic-mode", "rect-clip" (pointer to four
//                       int32), "width", "height" (from the negotiated caps);
//   "vyrplainvideosink" video sink without any of them;
//   "vyrtestaudiosink"  audio sink.
// All render in real time (synchronised to the clock) and drop the data.
// Every property write and every segment rate is recorded in one log per process.
#include <string>
#include <vector>

#include <gst/gst.h>

namespace vyrtest {
namespace media {

// Initialises GStreamer (once) and registers the sinks; true when usable.
bool ensureGst();

enum class VideoSink { WithBoardProperties, Plain };
// Which video sink autovideosink picks from now on.
void selectVideoSink(VideoSink sink);

// The sink log: entries like "screen-mute=false", "pic-mode=2",
// "rect-clip=1,2,3,4", "video-rate=2", "audio-rate=0.5".
std::vector<std::string> sinkLog();
void clearSinkLog();
// Waits until `entry` is logged (true) or the timeout passes (false).
bool waitForSinkLog(const std::string& entry, int timeoutMs = 20000);
// Frames rendered by the test video sinks so far, and a wait for `count` of them.
int videoFramesRendered();
bool waitForVideoFrames(int count, int timeoutMs = 20000);

}  // namespace media
}  // namespace vyrtest
