#pragma once
// Driving a real pipeline into paths only the board's hardware reaches, and
// waiting on a main context without sleeping.
#include <gst/gst.h>

namespace vyrtest {
namespace media {

// Posts an error message from `src` on its bus, as a hardware decoder would.
bool postError(GstElement* src, GQuark domain, int code, const char* message, const char* debug);
// Posts an end-of-stream message from `src` (a pipeline) on its bus.
bool postEos(GstElement* src);
// Posts an element message carrying `structure` (taken).
bool postElement(GstElement* src, GstStructure* structure);
// Posts on `pipeline`'s bus a state change of `from` (any element, inside the
// pipeline or not), as a look-alike element would report it.
bool postStateChanged(GstElement* pipeline, GstElement* from, GstState oldState, GstState newState);

// Posts a buffering message of `percent` from `src` on its bus.
bool postBuffering(GstElement* src, int percent);
// Posts a tag message carrying `tags` (taken) from `src` on its bus.
bool postTag(GstElement* src, GstTagList* tags);

// Runs a low-priority source on `context` and waits for it: everything
// already pending there (bus messages included) has been handled.
bool drainContext(GMainContext* context, int timeoutMs = 20000);
// The same on the default main context.
bool drainDefaultContext(int timeoutMs = 20000);

// Holds buffers at every sink of a pipeline (events still pass), so that no
// sink can pre-roll: a seek stays pending until the gate opens.
class SinkGate {
public:
    explicit SinkGate(GstElement* pipeline);
    ~SinkGate();  // opens
    SinkGate(const SinkGate&) = delete;
    SinkGate& operator=(const SinkGate&) = delete;
    void open();
    int sinkCount() const { return m_count; }

private:
    static constexpr int kMax = 8;
    GstPad* m_pads[kMax] = {};
    gulong m_probes[kMax] = {};
    int m_count = 0;
};

}  // namespace media
}  // namespace vyrtest
