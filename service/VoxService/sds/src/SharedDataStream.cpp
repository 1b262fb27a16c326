#include "SharedDataStream.h"

#include <cstring>
#include <ctime>
#include <limits>
#include <new>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "QuorinLogger.h"

namespace quorin {
namespace utils {
namespace sds {

namespace detail {
// Every copy of words into or out of the ring goes through here. An
// OVERWRITE writer may copy over words a reader is copying at the same time;
// the cursor checks catch it afterwards, and race tools are told about this
// one function only.
__attribute__((noinline)) void sdsRingCopy(void* dst, const void* src, size_t bytes) {
    std::memcpy(dst, src, bytes);
}
}  // namespace detail

namespace {

using logger::LogEntry;
using logger::loggerError;
using logger::loggerWarn;

constexpr const char* kTagStream = "SharedDataStream";
constexpr const char* kTagWriter = "SdsWriter";
constexpr const char* kTagReader = "SdsReader";
constexpr const char* kTagLayout = "SdsBufferLayout";
constexpr uint64_t kNoCloseIndex = std::numeric_limits<uint64_t>::max();
constexpr std::chrono::microseconds kSpinBeforeSleep(20);

bool roundUp(size_t value, size_t multiple, size_t* out) {
    size_t rem = value % multiple;
    if (rem == 0) {
        *out = value;
        return true;
    }
    return !__builtin_add_overflow(value, multiple - rem, out);
}

uint32_t traitsTag(const char* name) {
    uint32_t tag = 0;
    for (size_t i = 0; name[i] != '\0'; ++i) {
        tag ^= static_cast<uint32_t>(static_cast<uint8_t>(name[i])) << (8 * (i % 4));
    }
    return tag;
}

// A writer in full flow commits again within microseconds, and readers in
// full flow free space as fast: a side that finds nothing to do looks again
// for a little while before it sleeps, which costs a trip through the scheduler.
template <typename Pred>
bool spinUntil(const Pred& ready) {
    const auto end = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#elif defined(__arm__) || defined(__aarch64__)
            __asm__ __volatile__("yield");
#endif
        }
        if (std::chrono::steady_clock::now() >= end) return false;
    }
}

// Sleeps while *word is still `seen` (the kernel compares), at most `rel` when given.
void futexWait(std::atomic<uint32_t>* word, uint32_t seen, const timespec* rel) {
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, seen, rel, nullptr, 0);
}

void futexWake(std::atomic<uint32_t>* word, int count) {
    ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

const char* referenceName(uint32_t reference) {
    switch (reference) {
        case 0:
            return "AFTER_READER";
        case 1:
            return "BEFORE_READER";
        case 2:
            return "BEFORE_WRITER";
        case 3:
            return "AFTER_STREAM_START";
        default:
            return "UNKNOWN";
    }
}

}  // namespace

// ---- BufferLayout

template <typename T>
SharedDataStream<T>::BufferLayout::BufferLayout(std::shared_ptr<Buffer> buffer)
    : m_buffer(std::move(buffer)) {}

template <typename T>
SharedDataStream<T>::BufferLayout::~BufferLayout() {
    if (m_data == nullptr) return;
    Header* h = header();
    std::unique_lock<typename T::Mutex> lock(h->layoutCountMutex);
    if (--h->layoutCount == 0) {
        lock.unlock();
        h->~Header();
    }
}

template <typename T>
bool SharedDataStream<T>::BufferLayout::init(unsigned wordSize, unsigned maxReaders,
                                             unsigned maxEphemeralReaders) {
    if (wordSize > std::numeric_limits<uint16_t>::max()) {
        loggerError(LogEntry(kTagLayout, "initFailed")
                        .d("reason", "wordSizeTooLarge")
                        .d("wordSize", wordSize)
                        .d("wordSizeLimit", std::numeric_limits<uint16_t>::max()));
        return false;
    }
    if (maxReaders > std::numeric_limits<uint8_t>::max()) {
        loggerError(LogEntry(kTagLayout, "initFailed")
                        .d("reason", "maxReadersTooLarge")
                        .d("maxReaders", maxReaders)
                        .d("maxReadersLimit", std::numeric_limits<uint8_t>::max()));
        return false;
    }
    uint8_t* base = m_buffer->data();
    size_t arraysAt = sizeof(Header) + (maxReaders + 7) / 8 * 8;
    size_t dataAt = dataOffset(wordSize, maxReaders);
    m_readerActive = reinterpret_cast<std::atomic<uint8_t>*>(base + sizeof(Header));
    m_readerCursors = reinterpret_cast<std::atomic<uint64_t>*>(base + arraysAt);
    m_readerCloseIndices = m_readerCursors + maxReaders;
    m_data = base + dataAt;
    m_dataWords = (m_buffer->size() - dataAt) / wordSize;
    m_waits.reset(new ReaderWait[maxReaders]);

    // The mutexes and condition variables are constructed where they live.
    Header* h = new (base) Header();
    h->magic = kMagic;
    h->version = kVersion;
    h->traitsTag = traitsTag(T::traitsName);
    h->wordSize = static_cast<uint16_t>(wordSize);
    h->maxReaders = static_cast<uint8_t>(maxReaders);
    h->maxEphemeralReaders = static_cast<uint8_t>(maxEphemeralReaders);
    h->writerActive = 0;
    h->writerClosed = 0;
    h->writeStartCursor = 0;
    h->writeEndCursor = 0;
    h->oldestUnconsumedCursor = 0;
    h->layoutCount = 1;
    h->writerToken = 0;
    for (unsigned i = 0; i < maxReaders; ++i) {
        new (&m_readerActive[i]) std::atomic<uint8_t>(0);
        new (&m_readerCursors[i]) std::atomic<uint64_t>(0);
        new (&m_readerCloseIndices[i]) std::atomic<uint64_t>(0);
    }
    return true;
}

template <typename T>
uint64_t SharedDataStream<T>::BufferLayout::activeMinCursor() const {
    Header* h = header();
    uint64_t min = std::numeric_limits<uint64_t>::max();
    for (unsigned i = 0; i < h->maxReaders; ++i) {
        if (!m_readerActive[i]) continue;
        // One load: the reader may move on meanwhile.
        uint64_t cursor = m_readerCursors[i];
        if (cursor < min) min = cursor;
    }
    return min == std::numeric_limits<uint64_t>::max() ? h->writeStartCursor.load() : min;
}

template <typename T>
void SharedDataStream<T>::BufferLayout::updateOldestUnconsumedCursor() {
    // Most reads leave the oldest cursor where it is (another reader is further
    // behind): only a possible rise takes the lock. Cursors move back only under
    // it, and the reader that moves last sees every other move.
    if (activeMinCursor() <= header()->oldestUnconsumedCursor) return;
    std::lock_guard<typename T::Mutex> lock(header()->spaceMutex);
    updateOldestUnconsumedCursorLocked();
}

template <typename T>
void SharedDataStream<T>::BufferLayout::updateOldestUnconsumedCursorLocked() {
    Header* h = header();
    uint64_t min = activeMinCursor();
    if (h->oldestUnconsumedCursor < min) {
        h->oldestUnconsumedCursor = min;
        h->spaceAvailable.notify_all();
    }
}

template <typename T>
void SharedDataStream<T>::BufferLayout::waitForData(uint8_t id, const std::function<bool()>& ready,
                                                    const std::chrono::steady_clock::time_point* deadline) {
    ReaderWait& own = m_waits[id];
    if (spinUntil(ready)) return;
    for (;;) {
        const bool ahead = m_readerCursors[id] > header()->writeStartCursor;
        std::atomic<uint32_t>& word = ahead ? own.sequence : m_commits;
        std::atomic<uint32_t>& sleepers = ahead ? m_aheadSleepers : m_endSleepers;
        const uint32_t seen = word.load();
        // Counted first, checked after: a commit after the check sees the count.
        if (ahead) own.asleep.store(1);
        sleepers.fetch_add(1);
        timespec rel{};
        bool done = ready();
        if (!done && deadline != nullptr) {
            auto left = *deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                done = true;
            } else {
                auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                rel.tv_sec = static_cast<time_t>(ns / 1000000000);
                rel.tv_nsec = static_cast<long>(ns % 1000000000);
            }
        }
        if (!done) futexWait(&word, seen, deadline != nullptr ? &rel : nullptr);
        sleepers.fetch_sub(1);
        if (ahead) own.asleep.store(0);
        if (done) return;
    }
}

template <typename T>
void SharedDataStream<T>::BufferLayout::wakeReaders(bool all) {
    if (m_endSleepers.load() > 0) {
        m_commits.fetch_add(1);
        futexWake(&m_commits, std::numeric_limits<int>::max());
    }
    if (m_aheadSleepers.load() == 0) return;
    Header* h = header();
    const uint64_t start = h->writeStartCursor;
    for (unsigned i = 0; i < h->maxReaders; ++i) {
        ReaderWait& w = m_waits[i];
        if (!w.asleep.load() || (!all && m_readerCursors[i].load() >= start)) continue;
        w.sequence.fetch_add(1);
        futexWake(&w.sequence, 1);
    }
}

// ---- Stream

template <typename T>
size_t SharedDataStream<T>::dataOffset(unsigned wordSize, unsigned maxReaders) {
    if (wordSize == 0) return 0;
    size_t arraysAt = sizeof(typename BufferLayout::Header) + (size_t(maxReaders) + 7) / 8 * 8;
    size_t end = arraysAt + 16 * size_t(maxReaders);
    size_t d = 0;
    return roundUp(end, wordSize, &d) ? d : 0;
}

template <typename T>
size_t SharedDataStream<T>::calculateBufferSize(unsigned numWords, unsigned wordSize, unsigned maxReaders) {
    if (numWords == 0) {
        loggerError(LogEntry(kTagStream, "calculateBufferSizeFailed").d("reason", "numWordsZero"));
        return 0;
    }
    if (wordSize == 0) {
        loggerError(LogEntry(kTagStream, "calculateBufferSizeFailed").d("reason", "wordSizeZero"));
        return 0;
    }
    size_t d = dataOffset(wordSize, maxReaders);
    size_t words = 0;
    size_t total = 0;
    if (d == 0 || __builtin_mul_overflow(size_t(numWords), size_t(wordSize), &words) ||
        __builtin_add_overflow(d, words, &total)) {
        loggerError(LogEntry(kTagStream, "calculateBufferSizeFailed")
                        .d("reason", "sizeOverflow")
                        .d("numWords", numWords)
                        .d("wordSize", wordSize)
                        .d("maxReaders", maxReaders));
        return 0;
    }
    return total;
}

template <typename T>
std::unique_ptr<SharedDataStream<T>> SharedDataStream<T>::create(std::shared_ptr<Buffer> buffer,
                                                                 unsigned wordSize, unsigned maxReaders,
                                                                 unsigned maxEphemeralReaders) {
    size_t expected = calculateBufferSize(1, wordSize, maxReaders);
    if (expected == 0) return nullptr;
    if (!buffer) {
        loggerError(LogEntry(kTagStream, "createFailed").d("reason", "nullBuffer"));
        return nullptr;
    }
    if (buffer->size() < expected) {
        loggerError(LogEntry(kTagStream, "createFailed")
                        .d("reason", "bufferSizeTooSmall")
                        .d("bufferSize", buffer->size())
                        .d("expectedSize", expected));
        return nullptr;
    }
    if (maxReaders < maxEphemeralReaders) {
        loggerError(LogEntry(kTagStream, "createFailed").d("reason", "maxEphemeralReaders > maxReaders"));
        return nullptr;
    }
    auto layout = std::make_shared<BufferLayout>(std::move(buffer));
    std::unique_ptr<SharedDataStream> stream(new SharedDataStream(layout));
    if (!layout->init(wordSize, maxReaders, maxEphemeralReaders)) return nullptr;
    return stream;
}

template <typename T>
std::unique_ptr<typename SharedDataStream<T>::Writer> SharedDataStream<T>::createWriter(
    WriterPolicy policy, bool forceReplacement) {
    auto* h = m_layout->header();
    std::lock_guard<typename T::Mutex> lock(h->writerMutex);
    if (h->writerActive && !forceReplacement) {
        loggerError(LogEntry(kTagStream, "createWriterFailed")
                        .d("reason", "existingWriterAttached")
                        .d("forceReplacement", "false"));
        return nullptr;
    }
    uint64_t token = h->writerToken.fetch_add(1) + 1;
    std::unique_ptr<Writer> writer(new Writer(policy, m_layout, token));
    h->writerActive = 1;
    h->writeEndCursor = h->writeStartCursor.load();
    return writer;
}

template <typename T>
std::unique_ptr<typename SharedDataStream<T>::Reader> SharedDataStream<T>::createReader(
    ReaderPolicy policy, bool startWithNewData) {
    auto* h = m_layout->header();
    std::unique_lock<typename T::Mutex> lock(h->readerSlotMutex);
    for (size_t id = 0; id < h->maxEphemeralReaders; ++id) {
        if (!m_layout->readerActive()[id])
            return createReaderLocked(id, policy, startWithNewData, false, &lock);
    }
    loggerError(LogEntry(kTagStream, "createReaderFailed").d("reason", "noAvailableReaders"));
    return nullptr;
}

template <typename T>
std::unique_ptr<typename SharedDataStream<T>::Reader> SharedDataStream<T>::createReaderLocked(
    size_t id, ReaderPolicy policy, bool startWithNewData, bool forceReplacement,
    std::unique_lock<typename T::Mutex>* lock) {
    auto* h = m_layout->header();
    if (id >= h->maxReaders) {
        loggerError(LogEntry(kTagStream, "createReaderLockedFailed")
                        .d("reason", "invalidReaderId")
                        .d("readerId", id)
                        .d("maxReaders", h->maxReaders));
        return nullptr;
    }
    if (m_layout->readerActive()[id] && !forceReplacement) {
        loggerError(LogEntry(kTagStream, "createReaderLockedFailed")
                        .d("reason", "readerAlreadyAttached")
                        .d("readerId", id)
                        .d("forceReplacement", "false"));
        return nullptr;
    }
    std::unique_ptr<Reader> reader(new Reader(policy, m_layout, static_cast<uint8_t>(id)));
    lock->unlock();
    if (startWithNewData) {
        m_layout->updateOldestUnconsumedCursor();
        return reader;
    }
    const uint64_t dataWords = m_layout->dataWords();
    for (int attempt = 0; attempt < 3; ++attempt) {
        uint64_t start = h->writeStartCursor;
        uint64_t end = h->writeEndCursor;
        if (start < dataWords) {
            if (reader->seek(0, Reader::Reference::AFTER_STREAM_START)) return reader;
        } else if (end < start) {
            loggerError(LogEntry(kTagStream, "createReaderLockedError")
                            .d("reason", "writeCursorBeyondEndCursor?")
                            .d("readerId", id));
        } else if (end - start > dataWords) {
            loggerWarn(LogEntry(kTagStream, "createReaderLockedWarning")
                           .d("reason", "detectedWriterOverflow")
                           .d("readerId", id));
        } else if (reader->seek(start + dataWords - end, Reader::Reference::BEFORE_WRITER)) {
            return reader;
        }
    }
    loggerError(LogEntry(kTagStream, "createReaderLockedFailed")
                    .d("reason", "seekRetriesExhausted")
                    .d("readerId", id));
    return nullptr;
}

// ---- Writer

template <typename T>
SharedDataStream<T>::Writer::Writer(WriterPolicy policy, std::shared_ptr<BufferLayout> layout, uint64_t token)
    : m_policy(policy), m_layout(std::move(layout)), m_token(token) {}

template <typename T>
SharedDataStream<T>::Writer::~Writer() {
    close();
}

template <typename T>
ssize_t SharedDataStream<T>::Writer::write(const void* buf, size_t nWords,
                                           std::chrono::milliseconds timeout) {
    if (buf == nullptr) {
        loggerError(LogEntry(kTagWriter, "writeFailed").d("reason", "nullBuffer"));
        return INVALID;
    }
    if (nWords == 0) {
        loggerError(LogEntry(kTagWriter, "writeFailed").d("reason", "zeroNumWords"));
        return INVALID;
    }
    auto* h = m_layout->header();
    if (!h->writerActive || h->writerToken != m_token) {
        loggerError(LogEntry(kTagWriter, "writeFailed").d("reason", "writerDisabled"));
        return CLOSED;
    }
    const uint64_t dataWords = m_layout->dataWords();
    const uint64_t start = h->writeStartCursor;
    uint64_t end = start + nWords;
    std::unique_lock<typename T::Mutex> space(h->spaceMutex, std::defer_lock);
    switch (m_policy) {
        case WriterPolicy::OVERWRITE:
            if (nWords > dataWords) {
                nWords = dataWords;
                end = start + dataWords;
            }
            break;
        case WriterPolicy::NONBLOCKING: {
            space.lock();
            uint64_t oldest = h->oldestUnconsumedCursor;
            if (end >= oldest && end - oldest > dataWords) return WOULDBLOCK;
            break;
        }
        case WriterPolicy::BLOCKING: {
            auto full = [&] {
                uint64_t oldest = h->oldestUnconsumedCursor;
                return start >= oldest && start - oldest >= dataWords;
            };
            if (full()) spinUntil([&] { return !full(); });
            space.lock();
            if (timeout.count() == 0) {
                h->spaceAvailable.wait(space, [&] { return !full(); });
            } else if (!h->spaceAvailable.wait_until(space, std::chrono::steady_clock::now() + timeout,
                                                     [&] { return !full(); })) {
                return TIMEDOUT;
            }
            uint64_t oldest = h->oldestUnconsumedCursor;
            uint64_t free = start < oldest ? dataWords : std::min(dataWords, oldest + dataWords - start);
            if (nWords > free) {
                nWords = free;
                end = start + free;
            }
            break;
        }
    }
    h->writeEndCursor = end;
    if (space.owns_lock()) space.unlock();
    // The claim above must be visible before any word below lands: pairs with
    // the reader's acquire fence between its copy and its overrun check.
    std::atomic_thread_fence(std::memory_order_release);

    const size_t wordSize = h->wordSize;
    const uint8_t* src = static_cast<const uint8_t*>(buf);
    uint64_t pos = start;
    uint64_t count = nWords;
    if (count > dataWords) {
        // Only the last dataWords words survive; each keeps the slot of its position.
        uint64_t skip = count - dataWords;
        src += skip * wordSize;
        pos += skip;
        count = dataWords;
    }
    uint64_t slot = pos % dataWords;
    uint64_t first = std::min(count, dataWords - slot);
    detail::sdsRingCopy(m_layout->dataAt(slot), src, first * wordSize);
    if (count > first)
        detail::sdsRingCopy(m_layout->dataAt(0), src + first * wordSize, (count - first) * wordSize);

    // No lock: a reader between its check and its sleep has flagged itself
    // asleep first, so the wake below finds it. Sequentially consistent (so
    // also a release): a reader's load of writeStartCursor that sees it sees
    // the words copied above.
    h->writeStartCursor = h->writeEndCursor.load();
    m_layout->wakeReaders(false);
    return static_cast<ssize_t>(nWords);
}

template <typename T>
void SharedDataStream<T>::Writer::close() {
    auto* h = m_layout->header();
    std::lock_guard<typename T::Mutex> lock(h->writerMutex);
    if (m_closed) return;
    // A writer displaced by a forced replacement leaves its successor alone.
    if (h->writerActive && h->writerToken == m_token) {
        h->writerActive = 0;
        h->writerClosed = 1;
        m_layout->wakeReaders(true);
    }
    m_closed = true;
}

// ---- Reader

template <typename T>
SharedDataStream<T>::Reader::Reader(ReaderPolicy policy, std::shared_ptr<BufferLayout> layout, uint8_t id)
    : m_policy(policy),
      m_layout(std::move(layout)),
      m_id(id),
      m_cursor(&m_layout->readerCursors()[id]),
      m_closeIndex(&m_layout->readerCloseIndices()[id]) {
    *m_cursor = m_layout->header()->writeStartCursor.load();
    *m_closeIndex = kNoCloseIndex;
    m_layout->readerActive()[id] = 1;
}

template <typename T>
SharedDataStream<T>::Reader::~Reader() {
    seek(0, Reference::BEFORE_WRITER);
    std::lock_guard<typename T::Mutex> lock(m_layout->header()->readerSlotMutex);
    m_layout->readerActive()[m_id] = 0;
    m_layout->updateOldestUnconsumedCursor();
}

template <typename T>
ssize_t SharedDataStream<T>::Reader::read(std::function<bool(void*, size_t)> callback, size_t nWords,
                                          std::chrono::milliseconds timeout) {
    if (!callback) {
        loggerError(LogEntry(kTagReader, "readFailed").d("reason", "nullFunction"));
        return INVALID;
    }
    if (nWords == 0) {
        loggerError(LogEntry(kTagReader, "readFailed").d("reason", "invalidNumWords").d("numWords", 0));
        return INVALID;
    }
    auto* h = m_layout->header();
    const uint64_t dataWords = m_layout->dataWords();
    const uint64_t cursor = *m_cursor;
    const uint64_t closeIndex = *m_closeIndex;
    if (cursor >= closeIndex) return CLOSED;
    uint64_t end = h->writeEndCursor;
    if (end >= cursor && end - cursor > dataWords) return OVERRUN;

    // tell() loads writeStartCursor (sequentially consistent, so an acquire):
    // pairs with the writer's store after its copy, so the words up to it are whole.
    uint64_t available = tell(Reference::BEFORE_WRITER);
    if (available == 0) {
        if (h->writeEndCursor != 0 && !h->writerActive) return CLOSED;
        if (m_policy == ReaderPolicy::NONBLOCKING) return WOULDBLOCK;
        if (m_policy == ReaderPolicy::BLOCKING) {
            const auto deadline = std::chrono::steady_clock::now() + timeout;
            m_layout->waitForData(
                m_id, [&] { return h->writerClosed || tell(Reference::BEFORE_WRITER) > 0; },
                timeout.count() == 0 ? nullptr : &deadline);
            // An OVERWRITE writer may have lapped this reader while it slept.
            end = h->writeEndCursor;
            if (end >= cursor && end - cursor > dataWords) return OVERRUN;
            available = tell(Reference::BEFORE_WRITER);
            if (available == 0) return h->writerClosed ? CLOSED : TIMEDOUT;
        } else {
            return CLOSED;
        }
    }

    // The writer may have moved on since the overrun check: never hand out
    // more than the ring holds.
    uint64_t n = std::min<uint64_t>({nWords, available, dataWords});
    if (closeIndex < cursor + n) n = closeIndex - cursor;
    uint64_t slot = cursor % dataWords;
    uint64_t first = std::min(n, dataWords - slot);
    if (!callback(m_layout->dataAt(slot), first)) return INVALID;
    if (n > first && !callback(m_layout->dataAt(0), n - first)) return INVALID;

    // Words the writer claimed during the copy may have been overwritten: judge
    // from the cursor the read started at, before it moves. The fence keeps the
    // copy's loads ahead of the load of writeEndCursor; pairs with the writer's
    // release fence between its claim and its copy.
    std::atomic_thread_fence(std::memory_order_acquire);
    bool overrun = h->writeEndCursor - cursor > dataWords;
    m_cursor->fetch_add(n);
    m_layout->updateOldestUnconsumedCursor();
    return overrun ? OVERRUN : static_cast<ssize_t>(n);
}

template <typename T>
ssize_t SharedDataStream<T>::Reader::read(void* buf, size_t nWords, std::chrono::milliseconds timeout) {
    if (buf == nullptr) {
        loggerError(LogEntry(kTagReader, "readFailed").d("reason", "nullBuffer"));
        return INVALID;
    }
    const size_t wordSize = m_layout->header()->wordSize;
    uint8_t* out = static_cast<uint8_t*>(buf);
    return read(
        [&out, wordSize](void* words, size_t count) {
            detail::sdsRingCopy(out, words, count * wordSize);
            out += count * wordSize;
            return true;
        },
        nWords, timeout);
}

template <typename T>
bool SharedDataStream<T>::Reader::seek(uint64_t offset, Reference reference) {
    auto* h = m_layout->header();
    const uint64_t cursor = *m_cursor;
    uint64_t target = std::numeric_limits<uint64_t>::max();
    switch (reference) {
        case Reference::AFTER_READER:
            target = cursor + offset;
            break;
        case Reference::BEFORE_READER:
            if (cursor < offset) {
                loggerError(LogEntry(kTagReader, "seekFailed")
                                .d("reason", "seekBeforeStreamStart")
                                .d("reference", "BEFORE_READER")
                                .d("seekOffset", offset)
                                .d("readerCursor", cursor));
                return false;
            }
            target = cursor - offset;
            break;
        case Reference::BEFORE_WRITER: {
            uint64_t start = h->writeStartCursor;
            if (start < offset) {
                loggerError(LogEntry(kTagReader, "seekFailed")
                                .d("reason", "seekBeforeStreamStart")
                                .d("reference", "BEFORE_WRITER")
                                .d("seekOffset", offset)
                                .d("writeStartCursor", start));
                return false;
            }
            target = start - offset;
            break;
        }
        case Reference::AFTER_STREAM_START:
            target = offset;
            break;
    }
    const uint64_t closeIndex = *m_closeIndex;
    if (target > closeIndex) {
        loggerError(LogEntry(kTagReader, "seekFailed")
                        .d("reason", "seekBeyondCloseIndex")
                        .d("position", target)
                        .d("readerCloseIndex", closeIndex));
        return false;
    }
    auto overwritten = [&] {
        uint64_t end = h->writeEndCursor;
        if (target <= end && end - target > m_layout->dataWords()) {
            loggerError(LogEntry(kTagReader, "seekFailed").d("reason", "seekOverwrittenData"));
            return true;
        }
        return false;
    };
    if (target >= cursor) {
        if (overwritten()) return false;
        *m_cursor = target;
        m_layout->updateOldestUnconsumedCursor();
        return true;
    }
    std::lock_guard<typename T::Mutex> lock(h->spaceMutex);
    if (overwritten()) return false;
    *m_cursor = target;
    h->oldestUnconsumedCursor = 0;
    m_layout->updateOldestUnconsumedCursorLocked();
    return true;
}

template <typename T>
uint64_t SharedDataStream<T>::Reader::tell(Reference reference) const {
    switch (reference) {
        case Reference::AFTER_READER:
        case Reference::BEFORE_READER:
            return 0;
        case Reference::BEFORE_WRITER: {
            uint64_t start = m_layout->header()->writeStartCursor;
            uint64_t cursor = *m_cursor;
            return cursor >= start ? 0 : start - cursor;
        }
        case Reference::AFTER_STREAM_START:
            return *m_cursor;
    }
    loggerError(LogEntry(kTagReader, "tellFailed").d("reason", "invalidReference"));
    return std::numeric_limits<uint64_t>::max();
}

template <typename T>
void SharedDataStream<T>::Reader::close(uint64_t offset, Reference reference) {
    switch (reference) {
        case Reference::AFTER_READER:
            *m_closeIndex = *m_cursor + offset;
            return;
        case Reference::BEFORE_READER:
            *m_closeIndex = m_cursor->load();
            return;
        case Reference::AFTER_STREAM_START:
            *m_closeIndex = offset;
            return;
        case Reference::BEFORE_WRITER: {
            uint64_t start = m_layout->header()->writeStartCursor;
            if (start < offset) {
                loggerError(LogEntry(kTagReader, "closeFailed")
                                .d("reason", "invalidIndex")
                                .d("reference", referenceName(static_cast<uint32_t>(reference)))
                                .d("offset", offset)
                                .d("writeStartCursor", start));
                *m_closeIndex = 0;
                return;
            }
            *m_closeIndex = start - offset;
            return;
        }
    }
    loggerError(LogEntry(kTagReader, "closeFailed").d("reason", "invalidReference"));
    *m_closeIndex = 0;
}

template class SharedDataStream<InProcessSDSTraits>;

}  // namespace sds
}  // namespace utils
}  // namespace quorin
