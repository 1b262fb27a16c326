#pragma once
// What the stream media player offers the source at the head of its pipeline.
#include <functional>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

namespace quorin {
namespace service {
namespace mediaPlayer {

class PipelineInterface {
public:
    virtual void setAppSrc(GstAppSrc* appSrc) = 0;
    virtual GstAppSrc* getAppSrc() const = 0;
    virtual void setDecoder(GstElement* decoder) = 0;
    virtual GstElement* getDecoder() const = 0;
    virtual GstElement* getPipeline() const = 0;
    // Runs the task once on the player's loop thread; 0 when not posted. The
    // caller keeps the task alive until it has run.
    virtual guint queueCallback(const std::function<gboolean()>* task) = 0;
    virtual ~PipelineInterface() = default;
    // The context the player's loop runs: sources attach their read handlers there.
    virtual GMainContext* getMainContext() const = 0;
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
