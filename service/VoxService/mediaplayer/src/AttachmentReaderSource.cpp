#include "AttachmentReaderSource.h"

#include "PlayerGlib.h"

namespace quorin {
namespace service {
namespace mediaPlayer {

namespace {

constexpr const char* kTag = "AttachmentReaderSource";
constexpr size_t kBufferBytes = 4096;
constexpr std::chrono::milliseconds kReadTimeout{1};

using ReadStatus = attachment::AttachmentReader::ReadStatus;

bool isErrorStatus(ReadStatus status) {
    return status == ReadStatus::OVERRUN || status == ReadStatus::BELOW_WORD_SIZE ||
           status == ReadStatus::INTERNAL_ERROR;
}

bool isDataStatus(ReadStatus status) {
    return status == ReadStatus::OK || status == ReadStatus::WOULD_BLOCK || status == ReadStatus::TIMED_OUT;
}

}  // namespace

std::unique_ptr<AttachmentReaderSource> AttachmentReaderSource::create(
    PipelineInterface* pipeline, std::shared_ptr<attachment::AttachmentReader> reader,
    const utils::AudioFormat* format) {
    std::unique_ptr<AttachmentReaderSource> source(new AttachmentReaderSource(pipeline, std::move(reader)));
    if (!source->init(format)) {
        return nullptr;
    }
    return source;
}

AttachmentReaderSource::AttachmentReaderSource(PipelineInterface* pipeline,
                                               std::shared_ptr<attachment::AttachmentReader> reader)
    : BaseStreamSource(pipeline), m_reader(std::move(reader)) {}

AttachmentReaderSource::~AttachmentReaderSource() {
    close();
}

void AttachmentReaderSource::close() {
    if (m_reader) {
        m_reader->close(attachment::AttachmentReader::ClosePoint::CLOSE_AT_WRITER);
        m_reader.reset();
    }
}

gboolean AttachmentReaderSource::handleReadData() {
    if (!m_reader) {
        logReason(kTag, "handleReadDataFailed", "attachmentReaderIsNullPtr");
        return FALSE;
    }
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, kBufferBytes, nullptr);
    if (buffer == nullptr) {
        logReason(kTag, "handleReadDataFailed", "gstBufferNewAllocateFailed");
        signalEndOfData();
        return FALSE;
    }
    GstMapInfo info;
    if (!gst_buffer_map(buffer, &info, GST_MAP_WRITE)) {
        logReason(kTag, "handleReadDataFailed", "gstBufferMapFailed");
        gst_buffer_unref(buffer);
        signalEndOfData();
        return FALSE;
    }
    ReadStatus status = ReadStatus::OK;
    const size_t mapped = info.size;
    size_t size = m_reader->read(info.data, mapped, &status, kReadTimeout);
    gst_buffer_unmap(buffer, &info);

    if (isErrorStatus(status)) {
        logError(LogEntry(kTag, "handleReadDataFailed")
                     .d("reason", "readFailed")
                     .d("error", static_cast<uint32_t>(status)));
        gst_buffer_unref(buffer);
        signalEndOfData();
        return FALSE;
    }
    if (size == 0) {
        gst_buffer_unref(buffer);
        if (isDataStatus(status)) {
            updateOnReadDataHandler();
            return TRUE;
        }
        signalEndOfData();
        return FALSE;
    }
    if (!isDataStatus(status) && status != ReadStatus::CLOSED) {
        gst_buffer_unref(buffer);
        signalEndOfData();
        return FALSE;
    }
    if (size < mapped) {
        gst_buffer_set_size(buffer, static_cast<gssize>(size));
    }
    installOnReadDataHandler();
    GstAppSrc* appsrc = getAppSrc();
    GstFlowReturn flow = GST_FLOW_ERROR;
    if (appsrc != nullptr) {
        flow = gst_app_src_push_buffer(appsrc, buffer);
    } else {
        gst_buffer_unref(buffer);
    }
    if (flow == GST_FLOW_OK) {
        return TRUE;
    }
    logError(LogEntry(kTag, "handleReadDataFailed")
                 .d("reason", "gstAppSrcPushBufferFailed")
                 .d("error", gst_flow_get_name(flow)));
    signalEndOfData();
    return FALSE;
}

bool AttachmentReaderSource::handleSeekData(uint64_t offset) {
    logInfo(LogEntry(kTag, "handleSeekData").d("offset", offset));
    if (!m_reader) {
        logReason(kTag, "handleSeekDataFailed", "nullReader");
        return false;
    }
    return m_reader->seek(offset);
}

}  // namespace mediaPlayer
}  // namespace service
}  // namespace quorin
