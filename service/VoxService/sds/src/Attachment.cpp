#include "Attachment.h"

#include "QuorinLogger.h"

namespace quorin {
namespace service {
namespace attachment {

namespace {

using utils::logger::getConsoleLogger;
using utils::logger::kLevelError;
using utils::logger::kLevelInfo;
using utils::logger::kLevelWarn;
using utils::logger::LogEntry;
using utils::sds::ReaderPolicy;
using utils::sds::WriterPolicy;

constexpr const char* kTagReader = "InProcessAttachmentReader";
constexpr const char* kTagWriter = "InProcessAttachmentWriter";
constexpr const char* kTagUtils = "AttachmentUtils";
constexpr unsigned kDefaultWords = 1048576;
constexpr size_t kLargeDataWarnBytes = 4096;

void logError(const char* tag, const char* event, const char* reason) {
    getConsoleLogger().log(kLevelError, LogEntry(tag, event).d("reason", reason));
}

}  // namespace

// ---- Reader

InProcessAttachmentReader::InProcessAttachmentReader(ReaderPolicy policy, std::shared_ptr<SDSType> sds) {
    if (!sds) {
        logError(kTagReader, "ConstructorFailed", "SDS parameter is nullptr");
        return;
    }
    m_reader = sds->createReader(policy, false);
    if (!m_reader) logError(kTagReader, "ConstructorFailed", "could not create an SDS reader");
}

InProcessAttachmentReader::~InProcessAttachmentReader() {
    std::lock_guard<std::mutex> lock(m_mutex);
    closeLocked(ClosePoint::CLOSE_AT_WRITER);
    m_reader.reset();
}

std::unique_ptr<InProcessAttachmentReader> InProcessAttachmentReader::create(
    ReaderPolicy policy, std::shared_ptr<SDSType> sds, uint64_t index, SDSType::Reader::Reference reference) {
    std::unique_ptr<InProcessAttachmentReader> reader(new InProcessAttachmentReader(policy, std::move(sds)));
    if (!reader->m_reader) {
        logError(kTagReader, "createFailed", "object not fully created");
        return nullptr;
    }
    if (!reader->m_reader->seek(index, reference)) {
        logError(kTagReader, "ConstructorFailed", "seek failed");
        return nullptr;
    }
    return reader;
}

size_t InProcessAttachmentReader::read(void* buf, size_t numBytes, ReadStatus* readStatus,
                                       std::chrono::milliseconds timeout) {
    if (readStatus == nullptr) {
        logError(kTagReader, "readFailed", "read status is nullptr");
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_reader) {
        logError(kTagReader, "readFailed", "closed or uninitialized SDS");
        *readStatus = ReadStatus::CLOSED;
        return 0;
    }
    if (timeout.count() < 0) {
        logError(kTagReader, "readFailed", "negative timeout");
        *readStatus = ReadStatus::INTERNAL_ERROR;
        return 0;
    }
    *readStatus = ReadStatus::OK;
    if (numBytes == 0) return 0;
    const size_t wordSize = m_reader->getWordSize();
    if (numBytes < wordSize) {
        logError(kTagReader, "readFailed", "bytes requested smaller than SDS word size");
        *readStatus = ReadStatus::BELOW_WORD_SIZE;
        return 0;
    }
    ssize_t r = m_reader->read(buf, numBytes / wordSize, timeout);
    if (r > 0) return static_cast<size_t>(r) * wordSize;
    switch (r) {
        case SDSType::Reader::CLOSED:
            *readStatus = ReadStatus::CLOSED;
            break;
        case SDSType::Reader::WOULDBLOCK:
            *readStatus = ReadStatus::WOULD_BLOCK;
            break;
        case SDSType::Reader::TIMEDOUT:
            *readStatus = ReadStatus::TIMED_OUT;
            break;
        case SDSType::Reader::OVERRUN:
            *readStatus = ReadStatus::OVERRUN;
            logError(kTagReader, "readFailed", "memory overrun by writer");
            closeLocked(ClosePoint::CLOSE_AT_WRITER);
            break;
        default:
            getConsoleLogger().log(
                kLevelError,
                LogEntry(kTagReader, "readFailed").d("reason", "unhandled error code").d("code", r));
            *readStatus = ReadStatus::INTERNAL_ERROR;
            break;
    }
    return 0;
}

bool InProcessAttachmentReader::seek(uint64_t offset) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reader && m_reader->seek(offset, SDSType::Reader::Reference::AFTER_STREAM_START);
}

uint64_t InProcessAttachmentReader::getNumUnreadBytes() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_reader) {
        logError(kTagReader, "getNumUnreadBytesFailed", "noReader");
        return 0;
    }
    return m_reader->tell(SDSType::Reader::Reference::BEFORE_WRITER);
}

void InProcessAttachmentReader::close(ClosePoint closePoint) {
    std::lock_guard<std::mutex> lock(m_mutex);
    closeLocked(closePoint);
}

void InProcessAttachmentReader::closeLocked(ClosePoint closePoint) {
    if (!m_reader) return;
    switch (closePoint) {
        case ClosePoint::CLOSE_AT_READER:
            m_reader->close(0, SDSType::Reader::Reference::AFTER_READER);
            break;
        case ClosePoint::CLOSE_AT_WRITER:
            m_reader->close(0, SDSType::Reader::Reference::BEFORE_WRITER);
            break;
    }
}

// ---- Writer

InProcessAttachmentWriter::InProcessAttachmentWriter(std::shared_ptr<SDSType> sds, WriterPolicy policy) {
    if (!sds) {
        logError(kTagWriter, "constructorFailed", "SDS parameter is nullptr");
        return;
    }
    m_writer = sds->createWriter(policy, false);
}

InProcessAttachmentWriter::~InProcessAttachmentWriter() {
    close();
    m_writer.reset();
}

std::unique_ptr<InProcessAttachmentWriter> InProcessAttachmentWriter::create(std::shared_ptr<SDSType> sds,
                                                                             WriterPolicy policy) {
    std::unique_ptr<InProcessAttachmentWriter> writer(new InProcessAttachmentWriter(std::move(sds), policy));
    if (!writer->m_writer) {
        logError(kTagWriter, "createFailed", "could not create instance");
        return nullptr;
    }
    return writer;
}

size_t InProcessAttachmentWriter::write(const void* buf, size_t numBytes, WriteStatus* writeStatus,
                                        std::chrono::milliseconds timeout) {
    if (writeStatus == nullptr) {
        logError(kTagWriter, "writeFailed", "writeStatus is nullptr");
        return 0;
    }
    if (!m_writer) {
        logError(kTagWriter, "writeFailed", "SDS is closed or uninitialized");
        getConsoleLogger().log(kLevelError,
                               LogEntry(kTagWriter, "InProcessAttachmentWriter : SDS is closed!"));
        *writeStatus = WriteStatus::CLOSED;
        return 0;
    }
    *writeStatus = WriteStatus::OK;
    if (numBytes == 0) return 0;
    const size_t wordSize = m_writer->getWordSize();
    if (numBytes < wordSize) {
        logError(kTagWriter, "writeFailed", "number of bytes are smaller than the underlying word size");
        *writeStatus = WriteStatus::BELOW_WORD_SIZE;
        return 0;
    }
    ssize_t r = m_writer->write(buf, numBytes / wordSize, timeout);
    if (r > 0) return static_cast<size_t>(r) * wordSize;
    switch (r) {
        case SDSType::Writer::CLOSED:
            *writeStatus = WriteStatus::CLOSED;
            getConsoleLogger().log(
                kLevelInfo, LogEntry(kTagWriter, "writeFailed").d("reason", "underlying SDS is closed"));
            close();
            break;
        case SDSType::Writer::WOULDBLOCK:
            *writeStatus = WriteStatus::WOULD_BLOCK;
            break;
        case SDSType::Writer::TIMEDOUT:
            *writeStatus = WriteStatus::TIMED_OUT;
            break;
        case SDSType::Writer::INVALID:
            getConsoleLogger().log(kLevelError,
                                   LogEntry(kTagWriter, "AttachmentWriter has generated an internal error."));
            *writeStatus = WriteStatus::INTERNAL_ERROR;
            break;
        default:
            getConsoleLogger().log(kLevelError, LogEntry(kTagWriter, "writeFailed")
                                                    .d("reason", "unhandled error code from underlying SDS")
                                                    .d("code", std::to_string(r)));
            *writeStatus = WriteStatus::INTERNAL_ERROR;
            break;
    }
    return 0;
}

void InProcessAttachmentWriter::close() {
    if (m_writer) m_writer->close();
}

// ---- Attachment

InProcessAttachment::InProcessAttachment(const std::string& id, std::unique_ptr<SDSType> sds)
    : Attachment(id), m_sds(std::move(sds)) {
    if (!m_sds) {
        auto buffer =
            std::make_shared<std::vector<uint8_t>>(SDSType::calculateBufferSize(kDefaultWords, 1, 1));
        m_sds = SDSType::create(buffer, 1, 1, 1);
    }
}

std::unique_ptr<AttachmentWriter> InProcessAttachment::createWriter(WriterPolicy policy) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasCreatedWriter) return nullptr;
    auto writer = InProcessAttachmentWriter::create(m_sds, policy);
    if (writer) m_hasCreatedWriter = true;
    return writer;
}

std::unique_ptr<AttachmentReader> InProcessAttachment::createReader(ReaderPolicy policy) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hasCreatedReader) return nullptr;
    auto reader =
        InProcessAttachmentReader::create(policy, m_sds, 0, SDSType::Reader::Reference::AFTER_STREAM_START);
    if (reader) m_hasCreatedReader = true;
    return reader;
}

// ---- Utils

std::unique_ptr<AttachmentReader> AttachmentUtils::createAttachmentReader(const std::vector<char>& data) {
    auto buffer = std::make_shared<std::vector<uint8_t>>(
        SDSType::calculateBufferSize(static_cast<unsigned>(data.size()), 1, 1));
    std::shared_ptr<SDSType> sds = SDSType::create(buffer, 1, 1, 1);
    if (!sds) {
        logError(kTagUtils, "createAttachmentReaderFailed", "Failed to create stream");
        return nullptr;
    }
    auto writer = sds->createWriter(WriterPolicy::BLOCKING, false);
    if (!writer) {
        logError(kTagUtils, "createAttachmentReaderFailed", "Failed to create writer");
        return nullptr;
    }
    if (data.size() > kLargeDataWarnBytes) {
        getConsoleLogger().log(
            kLevelWarn, LogEntry(kTagUtils, "createAttachmentReaderExceptionSize").d("size", data.size()));
    }
    ssize_t written = writer->write(data.data(), data.size(), std::chrono::milliseconds(0));
    if (written < 0 || static_cast<size_t>(written) != data.size()) {
        getConsoleLogger().log(kLevelError, LogEntry(kTagUtils, "createAttachmentReaderFailed")
                                                .d("reason", "writing failed")
                                                .d("buffer size", data.size())
                                                .d("numWritten", written));
        return nullptr;
    }
    return InProcessAttachmentReader::create(ReaderPolicy::BLOCKING, sds, 0,
                                             SDSType::Reader::Reference::AFTER_STREAM_START);
}

}  // namespace attachment
}  // namespace service
}  // namespace quorin
