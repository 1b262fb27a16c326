#include "BaseStreamSource.h"

#include <string>

#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

namespace {

constexpr const char* kTag = "BaseStreamSource";
// Retry intervals (ms) while reads find no data, by retry count.
constexpr guint kRetryIntervalsMs[] = {0, 10, 10, 10, 20, 20, 50, 100};
constexpr uint32_t kMaxRetryIndex = sizeof(kRetryIntervalsMs) / sizeof(kRetryIntervalsMs[0]) - 1;

std::mutex g_hookMutex;
BaseStreamSource::ReadAttemptHook g_readAttemptHook;

void logInitFailed(const char* reason) {
    logReason(kTag, "initFailed", reason);
}

std::string capsText(const utils::AudioFormat& format) {
    using utils::AudioFormat;
    std::string text;
    switch (format.encoding) {
        case AudioFormat::Encoding::LPCM:
            text = "audio/x-raw";
            break;
        case AudioFormat::Encoding::OPUS:
            logError(LogEntry(kTag, "MediaPlayer does not handle OPUS data"));
            text = " ";
            break;
    }
    const std::string sample = (format.dataSigned ? "S" : "U") + std::to_string(format.sampleSizeInBits);
    switch (format.endianness) {
        case AudioFormat::Endianness::LITTLE:
            text += ",format=" + sample + "LE";
            break;
        case AudioFormat::Endianness::BIG:
            text += ",format=" + sample + "BE";
            break;
    }
    switch (format.layout) {
        case AudioFormat::Layout::NON_INTERLEAVED:
            text += ",layout=non-interleaved";
            break;
        case AudioFormat::Layout::INTERLEAVED:
            text += ",layout=interleaved";
            break;
    }
    text += ",channels=" + std::to_string(format.numChannels);
    text += ",rate=" + std::to_string(format.sampleRateHz);
    return text;
}

}  // namespace

BaseStreamSource::BaseStreamSource(PipelineInterface* pipeline)
    : m_pipeline(pipeline),
      m_needDataTask([this] { return handleNeedData(); }),
      m_enoughDataTask([this] { return handleEnoughData(); }) {}

BaseStreamSource::~BaseStreamSource() {
    GstAppSrc* appsrc = getAppSrc();
    if (appsrc != nullptr) {
        for (gulong* id : {&m_needDataHandlerId, &m_enoughDataHandlerId, &m_seekDataHandlerId}) {
            if (*id != 0) {
                g_signal_handler_disconnect(appsrc, *id);
                *id = 0;
            }
        }
    }
    GstElement* pipeline = m_pipeline != nullptr ? m_pipeline->getPipeline() : nullptr;
    if (pipeline != nullptr) {
        // The slot is cleared first: a caller's thread may still look at it.
        if (appsrc != nullptr) {
            m_pipeline->setAppSrc(nullptr);
            gst_bin_remove(GST_BIN(pipeline), GST_ELEMENT(appsrc));
        }
        GstElement* decoder = m_pipeline->getDecoder();
        if (decoder != nullptr) {
            m_pipeline->setDecoder(nullptr);
            gst_bin_remove(GST_BIN(pipeline), decoder);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_callbackIdMutex);
        if (m_needDataCallbackId != 0 && !removeSource(context(), m_needDataCallbackId)) {
            logError(LogEntry(kTag, "gSourceRemove failed for m_needDataCallbackId"));
        }
        if (m_enoughDataCallbackId != 0 && !removeSource(context(), m_enoughDataCallbackId)) {
            logError(LogEntry(kTag, "gSourceRemove failed for m_enoughDataCallbackId"));
        }
        m_needDataCallbackId = 0;
        m_enoughDataCallbackId = 0;
    }
    uninstallOnReadDataHandler();
}

void BaseStreamSource::setReadAttemptHook(ReadAttemptHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_readAttemptHook = std::move(hook);
}

GMainContext* BaseStreamSource::context() const {
    return m_pipeline != nullptr ? m_pipeline->getMainContext() : nullptr;
}

GstAppSrc* BaseStreamSource::getAppSrc() const {
    return m_pipeline != nullptr ? m_pipeline->getAppSrc() : nullptr;
}

bool BaseStreamSource::init(const utils::AudioFormat* format) {
    ElementRef appsrc = makeElement("appsrc", "src");
    if (!appsrc) {
        logInitFailed("createSourceElementFailed");
        return false;
    }
    gst_app_src_set_stream_type(GST_APP_SRC(appsrc.get()), GST_APP_STREAM_TYPE_SEEKABLE);
    if (format != nullptr) {
        GstCaps* caps = gst_caps_from_string(capsText(*format).c_str());
        if (caps == nullptr) {
            logReason(kTag, "BaseStreamSourceInitFailed", "capsNullForRawAudioFormat");
            return false;
        }
        gst_app_src_set_caps(GST_APP_SRC(appsrc.get()), caps);
        g_object_set(appsrc.get(), "format", GST_FORMAT_TIME, nullptr);
        gst_caps_unref(caps);
    }
    ElementRef decoder = makeElement("decodebin", "decoder");
    if (!decoder) {
        logInitFailed("createDecoderElementFailed");
        return false;
    }
    GstElement* pipeline = m_pipeline != nullptr ? m_pipeline->getPipeline() : nullptr;
    if (pipeline == nullptr) {
        logInitFailed("pipelineIsNotSet");
        return false;
    }
    GstBin* bin = GST_BIN(pipeline);
    // What reached the bin leaves it again on a later failure, so that a
    // failed source leaves the pipeline as it found it.
    auto fail = [&](const char* reason, bool appsrcAdded, bool decoderAdded) {
        logInitFailed(reason);
        if (decoderAdded) {
            gst_bin_remove(bin, decoder.get());
        }
        if (appsrcAdded) {
            gst_bin_remove(bin, appsrc.get());
        }
        return false;
    };
    if (!gst_bin_add(bin, appsrc.get())) {
        return fail("addingAppSrcToPipelineFailed", false, false);
    }
    if (!gst_bin_add(bin, decoder.get())) {
        return fail("addingDecoderToPipelineFailed", true, false);
    }
    if (!gst_element_link(appsrc.get(), decoder.get())) {
        return fail("createSourceToDecoderLinkFailed", true, true);
    }
    m_needDataHandlerId = g_signal_connect(appsrc.get(), "need-data", G_CALLBACK(onNeedData), this);
    if (m_needDataHandlerId == 0) {
        return fail("connectNeedDataSignalFailed", true, true);
    }
    m_enoughDataHandlerId = g_signal_connect(appsrc.get(), "enough-data", G_CALLBACK(onEnoughData), this);
    if (m_enoughDataHandlerId == 0) {
        return fail("connectEnoughDataSignalFailed", true, true);
    }
    m_seekDataHandlerId = g_signal_connect(appsrc.get(), "seek-data", G_CALLBACK(onSeekData), this);
    if (m_seekDataHandlerId == 0) {
        return fail("connectSeekDataSignalFailed", true, true);
    }
    m_pipeline->setAppSrc(GST_APP_SRC(appsrc.get()));
    m_pipeline->setDecoder(decoder.get());
    return true;
}

void BaseStreamSource::setFragTime(std::chrono::milliseconds fragTime) {
    logInfo(LogEntry(kTag, "setFragTime").d("m_fragmenttime", static_cast<long long>(fragTime.count())));
    m_fragmenttime = fragTime;
}

void BaseStreamSource::signalEndOfData() {
    GstAppSrc* appsrc = getAppSrc();
    GstFlowReturn result = appsrc != nullptr ? gst_app_src_end_of_stream(appsrc) : GST_FLOW_ERROR;
    if (result != GST_FLOW_OK) {
        logError(LogEntry(kTag, "signalEndOfDataFailed")
                     .d("reason", "gstAppSrcEndOfStreamFailed")
                     .d("result", gst_flow_get_name(result)));
    }
    clearOnReadDataHandler();
}

void BaseStreamSource::installOnReadDataHandler() {
    if (!isOpen()) {
        return;
    }
    if (m_readHandlerId != 0) {
        if (m_readRetryCount == 0) {
            return;
        }
        if (!removeSource(context(), m_readHandlerId)) {
            logError(LogEntry(kTag, "installOnReadDataHandlerError")
                         .d("reason", "gSourceRemoveFailed")
                         .d("sourceId", m_readHandlerId));
        }
    }
    m_readRetryCount = 0;
    m_readHandlerId = attachSource(context(), 0, onReadData, this);
}

void BaseStreamSource::updateOnReadDataHandler() {
    if (m_readRetryCount > kMaxRetryIndex) {
        return;
    }
    if (m_readHandlerId != 0 && !removeSource(context(), m_readHandlerId)) {
        logError(LogEntry(kTag, "updateOnReadDataHandlerError")
                     .d("reason", "gSourceRemoveFailed")
                     .d("sourceId", m_readHandlerId));
    }
    // A timeout source even for the first interval of 0, so that the count
    // keeps telling the kinds apart.
    GSource* source = g_timeout_source_new(kRetryIntervalsMs[m_readRetryCount]);
    g_source_set_callback(source, onReadData, this, nullptr);
    m_readHandlerId = g_source_attach(source, context());
    g_source_unref(source);
    m_readRetryCount++;
}

void BaseStreamSource::uninstallOnReadDataHandler() {
    if (m_readHandlerId != 0 && !removeSource(context(), m_readHandlerId)) {
        logError(LogEntry(kTag, "uninstallOnReadDataHandlerError")
                     .d("reason", "gSourceRemoveFailed")
                     .d("sourceId", m_readHandlerId));
    }
    clearOnReadDataHandler();
}

void BaseStreamSource::clearOnReadDataHandler() {
    m_readHandlerId = 0;
    m_readRetryCount = 0;
}

gboolean BaseStreamSource::handleNeedData() {
    {
        std::lock_guard<std::mutex> lock(m_callbackIdMutex);
        m_needDataCallbackId = 0;
    }
    installOnReadDataHandler();
    return FALSE;
}

gboolean BaseStreamSource::handleEnoughData() {
    {
        std::lock_guard<std::mutex> lock(m_callbackIdMutex);
        m_enoughDataCallbackId = 0;
    }
    uninstallOnReadDataHandler();
    return FALSE;
}

void BaseStreamSource::onNeedData(GstElement*, guint, gpointer source) {
    auto* self = static_cast<BaseStreamSource*>(source);
    std::lock_guard<std::mutex> lock(self->m_callbackIdMutex);
    if (self->m_needDataCallbackId == 0) {
        self->m_needDataCallbackId = self->m_pipeline->queueCallback(&self->m_needDataTask);
    }
}

void BaseStreamSource::onEnoughData(GstElement*, gpointer source) {
    auto* self = static_cast<BaseStreamSource*>(source);
    std::lock_guard<std::mutex> lock(self->m_callbackIdMutex);
    if (self->m_enoughDataCallbackId == 0) {
        self->m_enoughDataCallbackId = self->m_pipeline->queueCallback(&self->m_enoughDataTask);
    }
}

gboolean BaseStreamSource::onSeekData(GstElement*, guint64 offset, gpointer source) {
    return static_cast<BaseStreamSource*>(source)->handleSeekData(offset) ? TRUE : FALSE;
}

gboolean BaseStreamSource::onReadData(gpointer source) {
    auto* self = static_cast<BaseStreamSource*>(source);
    ReadAttemptHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_readAttemptHook;
    }
    if (hook) {
        guint interval = self->m_readRetryCount == 0 ? 0 : kRetryIntervalsMs[self->m_readRetryCount - 1];
        hook(std::chrono::milliseconds(interval));
    }
    return self->handleReadData();
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
