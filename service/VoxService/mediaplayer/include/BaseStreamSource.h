#pragma once
// The per-stream head of the player's pipeline: an app source "src" feeding a
// decodebin "decoder", fed by a read handler on the player's loop thread that
// backs off while no data is there.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "AudioFormat.h"
#include "PipelineInterface.h"
#include "SourceInterface.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

class StreamPlayerTestPeer;

class BaseStreamSource : public SourceInterface {
public:
    explicit BaseStreamSource(PipelineInterface* pipeline);
    ~BaseStreamSource() override;
    BaseStreamSource(const BaseStreamSource&) = delete;
    BaseStreamSource& operator=(const BaseStreamSource&) = delete;

    bool handleEndOfStream() override { return true; }
    bool hasAdditionalData() override { return false; }
    void preprocess() override {}
    void setFragTime(std::chrono::milliseconds fragTime) override;

    virtual bool isOpen() = 0;
    virtual void close() = 0;
    // TRUE: call again; FALSE: stop.
    virtual gboolean handleReadData() = 0;
    virtual bool handleSeekData(uint64_t offset) = 0;

    // Test seam: told, on the loop thread, the interval of every read handler
    // that runs (0 for the idle one). An empty function removes it.
    using ReadAttemptHook = std::function<void(std::chrono::milliseconds interval)>;
    static void setReadAttemptHook(ReadAttemptHook hook);

protected:
    bool init(const utils::AudioFormat* format);
    GstAppSrc* getAppSrc() const;

    void signalEndOfData();
    void installOnReadDataHandler();
    void updateOnReadDataHandler();
    void uninstallOnReadDataHandler();
    void clearOnReadDataHandler();

    gboolean handleNeedData();
    gboolean handleEnoughData();

    static void onNeedData(GstElement* appsrc, guint length, gpointer source);
    static void onEnoughData(GstElement* appsrc, gpointer source);
    static gboolean onSeekData(GstElement* appsrc, guint64 offset, gpointer source);
    static gboolean onReadData(gpointer source);

    PipelineInterface* m_pipeline;

private:
    friend class StreamPlayerTestPeer;

    GMainContext* context() const;

    guint m_readHandlerId = 0;
    uint32_t m_readRetryCount = 0;
    std::function<gboolean()> m_needDataTask;
    std::function<gboolean()> m_enoughDataTask;
    gulong m_needDataHandlerId = 0;
    gulong m_enoughDataHandlerId = 0;
    gulong m_seekDataHandlerId = 0;
    std::mutex m_callbackIdMutex;
    guint m_needDataCallbackId = 0;
    guint m_enoughDataCallbackId = 0;
    std::chrono::milliseconds m_fragmenttime{0};
};

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
