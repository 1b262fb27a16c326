#pragma once
// Named one-producer, one-consumer byte channels. The in-process form maps
// byte counts and statuses onto a shared data stream.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SharedDataStream.h"

namespace quorin {
namespace service {
namespace attachment {

using SDSType = utils::sds::SharedDataStream<utils::sds::InProcessSDSTraits>;

class AttachmentReader {
public:
    enum class ReadStatus : uint32_t {
        OK = 0,
        WOULD_BLOCK = 1,
        TIMED_OUT = 2,
        CLOSED = 3,
        OVERRUN = 4,
        BELOW_WORD_SIZE = 5,
        INTERNAL_ERROR = 6
    };
    enum class ClosePoint : uint32_t { CLOSE_AT_READER = 0, CLOSE_AT_WRITER = 1 };

    virtual ~AttachmentReader() = default;
    virtual size_t read(void* buf, size_t numBytes, ReadStatus* readStatus,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(0)) = 0;
    virtual bool seek(uint64_t offset) = 0;
    virtual uint64_t getNumUnreadBytes() = 0;
    virtual void close(ClosePoint closePoint = ClosePoint::CLOSE_AT_READER) = 0;
};

class AttachmentWriter {
public:
    enum class WriteStatus : uint32_t {
        OK = 0,
        CLOSED = 1,
        WOULD_BLOCK = 2,
        BELOW_WORD_SIZE = 3,
        INTERNAL_ERROR = 4,
        TIMED_OUT = 5
    };

    virtual ~AttachmentWriter() = default;
    virtual size_t write(const void* buf, size_t numBytes, WriteStatus* writeStatus,
                         std::chrono::milliseconds timeout = std::chrono::milliseconds(0)) = 0;
    virtual void close() = 0;
};

class Attachment {
public:
    explicit Attachment(const std::string& id) : m_id(id) {}
    virtual ~Attachment() = default;
    virtual std::unique_ptr<AttachmentWriter> createWriter(
        utils::sds::WriterPolicy policy = utils::sds::WriterPolicy::NONBLOCKING) = 0;
    virtual std::unique_ptr<AttachmentReader> createReader(utils::sds::ReaderPolicy policy) = 0;

    std::string getId() const { return m_id; }
    bool hasCreatedReader() const { return m_hasCreatedReader; }
    bool hasCreatedWriter() const { return m_hasCreatedWriter; }

protected:
    const std::string m_id;
    std::mutex m_mutex;
    std::atomic<bool> m_hasCreatedWriter{false};
    std::atomic<bool> m_hasCreatedReader{false};
};

class InProcessAttachmentReader : public AttachmentReader {
public:
    InProcessAttachmentReader(utils::sds::ReaderPolicy policy, std::shared_ptr<SDSType> sds);
    ~InProcessAttachmentReader() override;
    static std::unique_ptr<InProcessAttachmentReader> create(
        utils::sds::ReaderPolicy policy, std::shared_ptr<SDSType> sds, uint64_t index = 0,
        SDSType::Reader::Reference reference = SDSType::Reader::Reference::AFTER_READER);

    size_t read(void* buf, size_t numBytes, ReadStatus* readStatus,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(0)) override;
    bool seek(uint64_t offset) override;
    uint64_t getNumUnreadBytes() override;
    void close(ClosePoint closePoint = ClosePoint::CLOSE_AT_READER) override;

private:
    void closeLocked(ClosePoint closePoint);

    // A streaming thread may seek while another thread reads.
    std::mutex m_mutex;
    std::shared_ptr<SDSType::Reader> m_reader;
};

class InProcessAttachmentWriter : public AttachmentWriter {
public:
    InProcessAttachmentWriter(std::shared_ptr<SDSType> sds,
                              utils::sds::WriterPolicy policy = utils::sds::WriterPolicy::NONBLOCKING);
    ~InProcessAttachmentWriter() override;
    static std::unique_ptr<InProcessAttachmentWriter> create(
        std::shared_ptr<SDSType> sds,
        utils::sds::WriterPolicy policy = utils::sds::WriterPolicy::NONBLOCKING);

    size_t write(const void* buf, size_t numBytes, WriteStatus* writeStatus,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(0)) override;
    void close() override;

private:
    std::shared_ptr<SDSType::Writer> m_writer;
};

class InProcessAttachment : public Attachment {
public:
    // Without a stream the attachment makes its own of 1 MiB of one-byte words.
    explicit InProcessAttachment(const std::string& id, std::unique_ptr<SDSType> sds = nullptr);

    std::unique_ptr<AttachmentWriter> createWriter(
        utils::sds::WriterPolicy policy = utils::sds::WriterPolicy::NONBLOCKING) override;
    std::unique_ptr<AttachmentReader> createReader(utils::sds::ReaderPolicy policy) override;

private:
    std::shared_ptr<SDSType> m_sds;
};

class AttachmentUtils {
public:
    // A reader that yields a copy of data, then reports the end.
    static std::unique_ptr<AttachmentReader> createAttachmentReader(const std::vector<char>& data);
};

}  // namespace attachment
}  // namespace service
}  // namespace quorin
