#pragma once
// A stream of fixed-size words from one writer to several readers. All shared
// state (header, reader cursors, data ring) lives in one caller-supplied byte
// buffer; the stream, its writer and its readers are thin views on it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/types.h>

namespace quorin {
namespace utils {
namespace sds {

struct InProcessSDSTraits {
    using Mutex = std::mutex;
    using ConditionVariable = std::condition_variable;
    using Buffer = std::vector<uint8_t>;
    static constexpr const char* traitsName = "quorin::utils::sds::InProcessSDSTraits";
};

enum class WriterPolicy : uint32_t { OVERWRITE = 0, NONBLOCKING = 1, BLOCKING = 2 };
enum class ReaderPolicy : uint32_t { NONBLOCKING = 0, BLOCKING = 1 };

template <typename T>
class SharedDataStream {
public:
    using Buffer = typename T::Buffer;

    class BufferLayout {
    public:
        struct alignas(8) Header {
            uint32_t magic;
            uint8_t version;
            uint8_t pad0[3];
            uint32_t traitsTag;
            uint16_t wordSize;
            uint8_t maxReaders;
            uint8_t maxEphemeralReaders;
            // Kept for the layout; blocked readers sleep on waits of their own
            // (see BufferLayout::waitForData) so a commit wakes only those it feeds.
            typename T::ConditionVariable dataAvailable;
            typename T::Mutex dataMutex;
            typename T::ConditionVariable spaceAvailable;
            typename T::Mutex spaceMutex;
            std::atomic<uint8_t> writerActive;
            std::atomic<uint8_t> writerClosed;
            typename T::Mutex writerMutex;
            std::atomic<uint64_t> writeStartCursor;
            std::atomic<uint64_t> writeEndCursor;
            std::atomic<uint64_t> oldestUnconsumedCursor;
            uint32_t layoutCount;
            typename T::Mutex layoutCountMutex;
            typename T::Mutex readerSlotMutex;
            // Identifies the attached writer, so one displaced by a forced
            // replacement can no longer write or detach its successor.
            std::atomic<uint64_t> writerToken;
        };
        static constexpr uint32_t kMagic = 0x53445348;
        static constexpr uint8_t kVersion = 2;

        explicit BufferLayout(std::shared_ptr<Buffer> buffer);
        ~BufferLayout();
        BufferLayout(const BufferLayout&) = delete;
        BufferLayout& operator=(const BufferLayout&) = delete;

        bool init(unsigned wordSize, unsigned maxReaders, unsigned maxEphemeralReaders);
        void updateOldestUnconsumedCursor();
        void updateOldestUnconsumedCursorLocked();
        // Blocks reader `id` until ready() holds or the deadline (none: null) passes.
        void waitForData(uint8_t id, const std::function<bool()>& ready,
                         const std::chrono::steady_clock::time_point* deadline);
        // Wakes the sleeping readers that have committed words to read (all: every one).
        void wakeReaders(bool all);

        Header* header() const { return reinterpret_cast<Header*>(m_buffer->data()); }
        std::atomic<uint8_t>* readerActive() const { return m_readerActive; }
        std::atomic<uint64_t>* readerCursors() const { return m_readerCursors; }
        std::atomic<uint64_t>* readerCloseIndices() const { return m_readerCloseIndices; }
        uint64_t dataWords() const { return m_dataWords; }
        uint8_t* data() const { return m_data; }
        uint8_t* dataAt(uint64_t slot) const { return m_data + slot * header()->wordSize; }

    private:
        // Waits live beside the buffer, not in it: the writer and the readers
        // share one process. A reader at the committed end sleeps on the commit
        // count (any commit feeds it); one that sought past the end sleeps on a
        // word of its own, woken once the stream reaches it.
        struct alignas(64) ReaderWait {
            std::atomic<uint32_t> sequence{0};
            std::atomic<uint32_t> asleep{0};
        };
        uint64_t activeMinCursor() const;

        std::shared_ptr<Buffer> m_buffer;
        std::unique_ptr<ReaderWait[]> m_waits;
        alignas(64) std::atomic<uint32_t> m_commits{0};
        std::atomic<uint32_t> m_endSleepers{0};
        std::atomic<uint32_t> m_aheadSleepers{0};
        std::atomic<uint8_t>* m_readerActive = nullptr;
        std::atomic<uint64_t>* m_readerCursors = nullptr;
        std::atomic<uint64_t>* m_readerCloseIndices = nullptr;
        uint64_t m_dataWords = 0;
        uint8_t* m_data = nullptr;
    };

    class Writer {
    public:
        enum Error : ssize_t { CLOSED = 0, WOULDBLOCK = -1, INVALID = -2, TIMEDOUT = -3 };
        Writer(WriterPolicy policy, std::shared_ptr<BufferLayout> layout, uint64_t token);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        ssize_t write(const void* buf, size_t nWords,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
        void close();
        size_t getWordSize() const { return m_layout->header()->wordSize; }

    private:
        WriterPolicy m_policy;
        std::shared_ptr<BufferLayout> m_layout;
        uint64_t m_token;
        bool m_closed = false;
    };

    class Reader {
    public:
        enum Error : ssize_t { CLOSED = 0, OVERRUN = -1, WOULDBLOCK = -2, TIMEDOUT = -3, INVALID = -4 };
        enum class Reference : uint32_t {
            AFTER_READER = 0,
            BEFORE_READER = 1,
            BEFORE_WRITER = 2,
            AFTER_STREAM_START = 3
        };
        Reader(ReaderPolicy policy, std::shared_ptr<BufferLayout> layout, uint8_t id);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        ssize_t read(std::function<bool(void*, size_t)> callback, size_t nWords,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
        ssize_t read(void* buf, size_t nWords,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(0));
        bool seek(uint64_t offset, Reference reference = Reference::AFTER_READER);
        uint64_t tell(Reference reference = Reference::AFTER_STREAM_START) const;
        void close(uint64_t offset = 0, Reference reference = Reference::AFTER_READER);
        size_t getId() const { return m_id; }
        size_t getWordSize() const { return m_layout->header()->wordSize; }

    private:
        ReaderPolicy m_policy;
        std::shared_ptr<BufferLayout> m_layout;
        uint8_t m_id;
        std::atomic<uint64_t>* m_cursor;
        std::atomic<uint64_t>* m_closeIndex;
    };

    static size_t calculateBufferSize(unsigned numWords, unsigned wordSize, unsigned maxReaders);
    // Offset of the data ring for these parameters; 0 when it does not fit in size_t.
    static size_t dataOffset(unsigned wordSize, unsigned maxReaders);
    static std::unique_ptr<SharedDataStream> create(std::shared_ptr<Buffer> buffer, unsigned wordSize = 1,
                                                    unsigned maxReaders = 1,
                                                    unsigned maxEphemeralReaders = 0);

    std::unique_ptr<Writer> createWriter(WriterPolicy policy, bool forceReplacement = false);
    std::unique_ptr<Reader> createReader(ReaderPolicy policy, bool startWithNewData = false);
    std::unique_ptr<Reader> createReaderLocked(size_t id, ReaderPolicy policy, bool startWithNewData,
                                               bool forceReplacement,
                                               std::unique_lock<typename T::Mutex>* lock);
    size_t getMaxReaders() const { return m_layout->header()->maxReaders; }
    size_t getWordSize() const { return m_layout->header()->wordSize; }
    uint64_t getDataSize() const { return m_layout->dataWords(); }
    // For tests and diagnostics.
    const BufferLayout& layout() const { return *m_layout; }

private:
    explicit SharedDataStream(std::shared_ptr<BufferLayout> layout) : m_layout(std::move(layout)) {}
    std::shared_ptr<BufferLayout> m_layout;
};

extern template class SharedDataStream<InProcessSDSTraits>;

}  // namespace sds
}  // namespace utils
}  // namespace quorin
