// Shared data stream: buffer layout, writer and reader rules, and one writer
// feeding several reader threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>

#include "sds_fixture.h"

using namespace sdstest;
using namespace std::chrono_literals;

namespace {

std::vector<uint32_t> seq(uint32_t from, uint32_t n) {
    std::vector<uint32_t> v(n);
    for (uint32_t i = 0; i < n; ++i) v[i] = from + i;
    return v;
}

// Reads up to n words from a non-blocking reader.
std::vector<uint32_t> readWords(SDS::Reader& r, size_t n, ssize_t* result = nullptr) {
    std::vector<uint32_t> out(n);
    ssize_t got = r.read(out.data(), n, 0ms);
    if (result) *result = got;
    out.resize(got > 0 ? got : 0);
    return out;
}

class SdsLayout : public LogFixture {};
class SdsRules : public LogFixture {};
class SdsThreads : public LogFixture {};

TEST_F(SdsLayout, BufferSizeFollowsTheHostHeader) {
    const size_t h = sizeof(Header);
    ASSERT_EQ(h % 8, 0u);
    struct Case {
        unsigned words, wordSize, readers;
        size_t expected;
    } cases[] = {
        {1048576, 1, 1, h + 24 + 1048576},   {10, 1, 1, h + 24 + 10},
        {1, 3, 1, (h + 24 + 2) / 3 * 3 + 3}, {1, 2, 3, h + 8 + 48 + 2},
        {1, 1, 255, h + 256 + 16 * 255 + 1}, {1, 4, 0, h + 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SDS::calculateBufferSize(c.words, c.wordSize, c.readers), c.expected)
            << c.words << "," << c.wordSize << "," << c.readers;
    }
    EXPECT_EQ(total(), 0u);
    // With the 272-byte header of the target these are the documented figures.
    if (h == 272) {
        EXPECT_EQ(SDS::calculateBufferSize(1048576, 1, 1), 1048872u);
    }

    EXPECT_EQ(SDS::calculateBufferSize(0, 1, 1), 0u);
    EXPECT_EQ(count({"calculateBufferSizeFailed", "reason=numWordsZero"}), 1u);
    EXPECT_EQ(SDS::calculateBufferSize(1, 0, 1), 0u);
    EXPECT_EQ(count({"calculateBufferSizeFailed", "reason=wordSizeZero"}), 1u);
    EXPECT_EQ(total(), 2u);
    // Huge inputs no longer wrap to a small size.
    size_t big = SDS::calculateBufferSize(0xffffffffu, 0xffffffffu, 255);
    EXPECT_TRUE(big == 0 || big > 0xffffffffull) << big;
}

TEST_F(SdsLayout, CreateChecksItsArguments) {
    auto buf = [](size_t n) { return std::make_shared<std::vector<uint8_t>>(n); };
    const size_t exact = SDS::calculateBufferSize(1, 4, 2);

    EXPECT_FALSE(SDS::create(nullptr, 4, 2, 2));
    EXPECT_EQ(count({"SharedDataStream:createFailed", "reason=nullBuffer"}), 1u);

    EXPECT_FALSE(SDS::create(buf(exact - 1), 4, 2, 2));
    EXPECT_EQ(count({"createFailed", "reason=bufferSizeTooSmall", "bufferSize=" + std::to_string(exact - 1),
                     "expectedSize=" + std::to_string(exact)}),
              1u);

    EXPECT_FALSE(SDS::create(buf(exact), 4, 2, 3));
    EXPECT_EQ(count({"createFailed", "maxEphemeralReaders"}), 1u);
    EXPECT_TRUE(SDS::create(buf(exact), 4, 2, 2));

    // An exact buffer holds one word, a larger one the whole words that fit.
    auto one = SDS::create(buf(exact), 4, 2, 2);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->getDataSize(), 1u);
    auto more = SDS::create(buf(exact + 4 * 9 + 3), 4, 2, 2);
    ASSERT_TRUE(more);
    EXPECT_EQ(more->getDataSize(), (exact + 4 * 9 + 3 - dataOffset(4, 2)) / 4);
    EXPECT_EQ(more->getDataSize(), 10u);

    // Word size and reader limits are checked after the size.
    clearLogs();
    EXPECT_TRUE(SDS::create(buf(SDS::calculateBufferSize(1, 65535, 1)), 65535, 1, 1));
    EXPECT_TRUE(SDS::create(buf(SDS::calculateBufferSize(1, 1, 255)), 1, 255, 255));
    EXPECT_FALSE(SDS::create(buf(16), 65536, 1, 1));
    EXPECT_EQ(count({"bufferSizeTooSmall"}), 1u);
    EXPECT_FALSE(SDS::create(buf(SDS::calculateBufferSize(1, 65536, 1)), 65536, 1, 1));
    EXPECT_EQ(count({"SdsBufferLayout:initFailed", "reason=wordSizeTooLarge", "wordSize=65536",
                     "wordSizeLimit=65535"}),
              1u);
    EXPECT_FALSE(SDS::create(buf(SDS::calculateBufferSize(1, 1, 256)), 1, 256, 1));
    EXPECT_EQ(count({"initFailed", "reason=maxReadersTooLarge", "maxReaders=256", "maxReadersLimit=255"}),
              1u);

    // No reader slots: the oldest cursor follows the writer.
    auto none = SDS::create(buf(SDS::calculateBufferSize(4, 4, 0)), 4, 0, 0);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->createReader(ReaderPolicy::NONBLOCKING));
    auto w = none->createWriter(WriterPolicy::NONBLOCKING);
    uint32_t words[4] = {1, 2, 3, 4};
    EXPECT_EQ(w->write(words, 4), 4);
    EXPECT_EQ(w->write(words, 4), SDS::Writer::WOULDBLOCK);

    const Header* h = more->layout().header();
    EXPECT_EQ(more->layout().data() - reinterpret_cast<const uint8_t*>(h),
              static_cast<ptrdiff_t>(dataOffset(4, 2)));
    EXPECT_EQ(h->magic, 0x53445348u);
    EXPECT_EQ(h->version, 2);
    EXPECT_EQ(h->wordSize, 4);
    EXPECT_EQ(h->maxReaders, 2);
}

// Each case gets a fresh stream of 8 four-byte words with two reader slots.
struct RuleCase {
    const char* name;
    std::function<void(SDS&, SdsRules&)> run;
};

Header& header(SDS& s) {
    return *s.layout().header();
}

TEST_F(SdsRules, EdgeCases) {
    const std::vector<RuleCase> cases = {
        {"overwrite keeps the first ring-full",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::OVERWRITE);
             auto in = seq(0, 10);
             EXPECT_EQ(w->write(in.data(), 10), 8);
             EXPECT_EQ(readWords(*r, 10), seq(0, 8));
         }},
        {"nonblocking refusal changes nothing",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             auto in = seq(0, 9);
             EXPECT_EQ(w->write(in.data(), 8), 8);
             EXPECT_EQ(w->write(in.data() + 8, 1), SDS::Writer::WOULDBLOCK);
             EXPECT_EQ(header(s).writeStartCursor, 8u);
             EXPECT_EQ(header(s).writeEndCursor, 8u);
             EXPECT_EQ(readWords(*r, 10), seq(0, 8));
             ssize_t res = 1;
             readWords(*r, 1, &res);
             EXPECT_EQ(res, SDS::Reader::WOULDBLOCK);
         }},
        {"no reader ever: the oldest cursor stays 0",
         [](SDS& s, SdsRules&) {
             auto in = seq(0, 9);
             {
                 auto w = s.createWriter(WriterPolicy::NONBLOCKING);
                 EXPECT_EQ(w->write(in.data(), 8), 8);
                 EXPECT_EQ(w->write(in.data(), 1), SDS::Writer::WOULDBLOCK);
             }
             EXPECT_EQ(header(s).oldestUnconsumedCursor, 0u);
             {
                 auto w = s.createWriter(WriterPolicy::BLOCKING);
                 EXPECT_EQ(w->write(in.data(), 1, 5ms), SDS::Writer::TIMEDOUT);
             }
             auto w = s.createWriter(WriterPolicy::OVERWRITE);
             EXPECT_EQ(w->write(in.data(), 3), 3);
             EXPECT_EQ(header(s).oldestUnconsumedCursor, 0u);
         }},
        {"blocking: timed out, then the space there is",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::BLOCKING);
             auto in = seq(0, 13);
             EXPECT_EQ(w->write(in.data(), 8, 5ms), 8);
             EXPECT_EQ(w->write(in.data() + 8, 5, 5ms), SDS::Writer::TIMEDOUT);
             EXPECT_EQ(readWords(*r, 3), seq(0, 3));
             EXPECT_EQ(w->write(in.data() + 8, 5, 5ms), 3);
             EXPECT_EQ(readWords(*r, 20), seq(3, 8));
         }},
        {"a write after close and bad arguments",
         [](SDS& s, SdsRules& t) {
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             uint32_t x = 1;
             EXPECT_EQ(w->write(nullptr, 1), SDS::Writer::INVALID);
             EXPECT_EQ(w->write(&x, 0), SDS::Writer::INVALID);
             EXPECT_EQ(t.count({"SdsWriter:writeFailed", "reason=nullBuffer"}), 1u);
             EXPECT_EQ(t.count({"SdsWriter:writeFailed", "reason=zeroNumWords"}), 1u);
             w->close();
             EXPECT_EQ(w->write(&x, 1), SDS::Writer::CLOSED);
             EXPECT_EQ(t.count({"SdsWriter:writeFailed", "reason=writerDisabled"}), 1u);
         }},
        {"a second writer only by force",
         [](SDS& s, SdsRules& t) {
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             EXPECT_FALSE(s.createWriter(WriterPolicy::NONBLOCKING));
             EXPECT_EQ(
                 t.count({"createWriterFailed", "reason=existingWriterAttached", "forceReplacement=false"}),
                 1u);
             EXPECT_TRUE(s.createWriter(WriterPolicy::NONBLOCKING, true));
         }},
        {"a displaced writer is harmless",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto old = s.createWriter(WriterPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::NONBLOCKING, true);
             uint32_t x = 7, y = 9;
             EXPECT_EQ(old->write(&x, 1), SDS::Writer::CLOSED);
             old.reset();
             EXPECT_EQ(header(s).writerActive, 1);
             EXPECT_EQ(header(s).writerClosed, 0);
             EXPECT_EQ(w->write(&y, 1), 1);
             EXPECT_EQ(readWords(*r, 4), std::vector<uint32_t>{9});
         }},
        {"a late reader starts at the oldest intact word",
         [](SDS& s, SdsRules&) {
             auto w = s.createWriter(WriterPolicy::OVERWRITE);
             auto in = seq(0, 13);
             EXPECT_EQ(w->write(in.data(), 5), 5);
             {
                 auto r = s.createReader(ReaderPolicy::NONBLOCKING);
                 EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 0u);
                 EXPECT_EQ(r->tell(Ref::BEFORE_WRITER), 5u);
             }
             EXPECT_EQ(w->write(in.data() + 5, 8), 8);
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 13u - 8u);
             EXPECT_EQ(readWords(*r, 20), seq(5, 8));
             auto fresh = s.createReader(ReaderPolicy::NONBLOCKING, true);
             EXPECT_EQ(fresh->tell(Ref::AFTER_STREAM_START), 13u);
         }},
        {"seek errors",
         [](SDS& s, SdsRules& t) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::OVERWRITE);
             auto in = seq(0, 20);
             w->write(in.data(), 3);
             readWords(*r, 3);
             EXPECT_FALSE(r->seek(5, Ref::BEFORE_READER));
             EXPECT_EQ(t.count({"SdsReader:seekFailed", "reason=seekBeforeStreamStart",
                                "reference=BEFORE_READER", "seekOffset=5", "readerCursor=3"}),
                       1u);
             EXPECT_FALSE(r->seek(4, Ref::BEFORE_WRITER));
             EXPECT_EQ(t.count({"seekBeforeStreamStart", "reference=BEFORE_WRITER", "writeStartCursor=3"}),
                       1u);
             r->close(6, Ref::AFTER_STREAM_START);
             EXPECT_FALSE(r->seek(7, Ref::AFTER_STREAM_START));
             EXPECT_EQ(t.count({"reason=seekBeyondCloseIndex", "position=7", "readerCloseIndex=6"}), 1u);
             EXPECT_TRUE(r->seek(6, Ref::AFTER_STREAM_START));
             EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 6u);
             // Beyond the writer is allowed, and then nothing is unread.
             auto r2 = s.createReader(ReaderPolicy::NONBLOCKING);
             EXPECT_TRUE(r2->seek(10, Ref::AFTER_STREAM_START));
             EXPECT_EQ(r2->tell(Ref::BEFORE_WRITER), 0u);
             EXPECT_EQ(r2->tell(Ref::AFTER_STREAM_START), 10u);
             w->write(in.data(), 12);
             EXPECT_FALSE(r2->seek(1, Ref::AFTER_STREAM_START));
             EXPECT_EQ(t.count({"reason=seekOverwrittenData"}), 1u);
             EXPECT_EQ(r2->tell(static_cast<Ref>(9)), std::numeric_limits<uint64_t>::max());
             EXPECT_EQ(t.count({"tellFailed", "reason=invalidReference"}), 1u);
         }},
        {"a backward seek lowers the oldest cursor",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             auto in = seq(0, 8);
             w->write(in.data(), 8);
             readWords(*r, 6);
             EXPECT_EQ(header(s).oldestUnconsumedCursor, 6u);
             EXPECT_TRUE(r->seek(4, Ref::BEFORE_READER));
             EXPECT_EQ(header(s).oldestUnconsumedCursor, 2u);
             EXPECT_EQ(readWords(*r, 2), seq(2, 2));
         }},
        {"close points",
         [](SDS& s, SdsRules& t) {
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             auto a = s.createReader(ReaderPolicy::NONBLOCKING);
             auto b = s.createReader(ReaderPolicy::NONBLOCKING);
             auto in = seq(0, 5);
             w->write(in.data(), 5);
             ssize_t res = 1;
             a->close(0, Ref::BEFORE_READER);
             readWords(*a, 1, &res);
             EXPECT_EQ(res, SDS::Reader::CLOSED);
             b->close(2, Ref::AFTER_READER);
             EXPECT_EQ(readWords(*b, 10), seq(0, 2));
             readWords(*b, 1, &res);
             EXPECT_EQ(res, SDS::Reader::CLOSED);
             a.reset();
             a = s.createReader(ReaderPolicy::NONBLOCKING);
             a->close(0, Ref::AFTER_READER);
             readWords(*a, 1, &res);
             EXPECT_EQ(res, SDS::Reader::CLOSED);
             b.reset();
             b = s.createReader(ReaderPolicy::NONBLOCKING);
             b->close(6, Ref::BEFORE_WRITER);
             EXPECT_EQ(t.count({"closeFailed", "reason=invalidIndex", "reference=BEFORE_WRITER", "offset=6",
                                "writeStartCursor=5"}),
                       1u);
             readWords(*b, 1, &res);
             EXPECT_EQ(res, SDS::Reader::CLOSED);
         }},
        {"a refused piece leaves the cursor",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             auto in = seq(0, 12);
             w->write(in.data(), 8);
             readWords(*r, 6);
             EXPECT_EQ(w->write(in.data() + 8, 4), 4);
             int pieces = 0;
             EXPECT_EQ(r->read([&](void*, size_t) { return ++pieces == 1; }, 6, 0ms), SDS::Reader::INVALID);
             EXPECT_EQ(pieces, 2);
             EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 6u);
             EXPECT_EQ(readWords(*r, 6), seq(6, 6));
         }},
        {"read arguments and end of stream",
         [](SDS& s, SdsRules& t) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             uint32_t x[2];
             EXPECT_EQ(r->read(static_cast<void*>(nullptr), 1, 0ms), SDS::Reader::INVALID);
             EXPECT_EQ(r->read(std::function<bool(void*, size_t)>(), 1, 0ms), SDS::Reader::INVALID);
             EXPECT_EQ(r->read(x, 0, 0ms), SDS::Reader::INVALID);
             EXPECT_EQ(t.count({"SdsReader:readFailed", "reason=nullBuffer"}), 1u);
             EXPECT_EQ(t.count({"readFailed", "reason=nullFunction"}), 1u);
             EXPECT_EQ(t.count({"readFailed", "reason=invalidNumWords", "numWords=0"}), 1u);
             EXPECT_EQ(r->read(x, 1, 0ms), SDS::Reader::WOULDBLOCK);
             auto blocking = s.createReader(ReaderPolicy::BLOCKING);
             EXPECT_EQ(blocking->read(x, 1, 5ms), SDS::Reader::TIMEDOUT);
             auto w = s.createWriter(WriterPolicy::NONBLOCKING);
             w->write(x, 2);
             w.reset();
             EXPECT_EQ(r->read(x, 4, 0ms), 2);
             EXPECT_EQ(r->read(x, 1, 0ms), SDS::Reader::CLOSED);
             EXPECT_EQ(blocking->read(x, 4, 0ms), 2);
             EXPECT_EQ(blocking->read(x, 1, 0ms), SDS::Reader::CLOSED);
         }},
        {"a reader left behind is overrun",
         [](SDS& s, SdsRules&) {
             auto r = s.createReader(ReaderPolicy::NONBLOCKING);
             auto w = s.createWriter(WriterPolicy::OVERWRITE);
             auto in = seq(0, 9);
             w->write(in.data(), 8);
             w->write(in.data() + 8, 1);
             ssize_t res = 1;
             auto got = readWords(*r, 4, &res);
             EXPECT_EQ(res, SDS::Reader::OVERRUN);
             EXPECT_TRUE(got.empty());
             EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 0u);
         }},
        {"reader slots run out and come back",
         [](SDS& s, SdsRules& t) {
             auto a = s.createReader(ReaderPolicy::NONBLOCKING);
             auto b = s.createReader(ReaderPolicy::NONBLOCKING);
             ASSERT_TRUE(a && b);
             EXPECT_EQ(a->getId(), 0u);
             EXPECT_EQ(b->getId(), 1u);
             EXPECT_FALSE(s.createReader(ReaderPolicy::NONBLOCKING));
             EXPECT_EQ(t.count({"reason=noAvailableReaders"}), 1u);
             a.reset();
             auto c = s.createReader(ReaderPolicy::NONBLOCKING);
             ASSERT_TRUE(c);
             EXPECT_EQ(c->getId(), 0u);
         }},
        {"explicit slots: in use or out of range",
         [](SDS& s, SdsRules& t) {
             auto a = s.createReader(ReaderPolicy::NONBLOCKING);
             std::mutex& m = header(s).readerSlotMutex;
             std::unique_lock<std::mutex> lock(m);
             EXPECT_FALSE(s.createReaderLocked(0, ReaderPolicy::NONBLOCKING, false, false, &lock));
             EXPECT_EQ(t.count({"createReaderLockedFailed", "reason=readerAlreadyAttached", "readerId=0"}),
                       1u);
             EXPECT_FALSE(s.createReaderLocked(2, ReaderPolicy::NONBLOCKING, false, false, &lock));
             EXPECT_EQ(t.count({"createReaderLockedFailed", "reason=invalidReaderId", "readerId=2"}), 1u);
             EXPECT_TRUE(lock.owns_lock());
             auto b = s.createReaderLocked(1, ReaderPolicy::NONBLOCKING, false, false, &lock);
             EXPECT_TRUE(b);
             EXPECT_FALSE(lock.owns_lock());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        auto s = makeStream(8);
        ASSERT_TRUE(s);
        c.run(*s, *this);
    }
}

// Every reader sees every word once, in order, for each writer policy that waits for readers.
TEST_F(SdsThreads, OneWriterManyReaders) {
    constexpr uint32_t kWords = 20000;
    constexpr unsigned kReaders = 4;
    for (WriterPolicy policy : {WriterPolicy::BLOCKING, WriterPolicy::NONBLOCKING}) {
        SCOPED_TRACE(static_cast<int>(policy));
        // Eight-byte words: the race detector tracks memory in eight-byte cells.
        auto s = makeStream(64, 8, kReaders, kReaders);
        std::vector<std::unique_ptr<SDS::Reader>> readers;
        for (unsigned i = 0; i < kReaders; ++i) readers.push_back(s->createReader(ReaderPolicy::BLOCKING));
        std::vector<uint64_t> received(kReaders, 0);
        std::vector<bool> inOrder(kReaders, true);
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < kReaders; ++i) {
            threads.emplace_back([&, i] {
                uint64_t buf[37];
                for (;;) {
                    ssize_t n = readers[i]->read(buf, 37, 0ms);
                    if (n <= 0) break;
                    for (ssize_t k = 0; k < n; ++k) {
                        if (buf[k] != received[i]) inOrder[i] = false;
                        ++received[i];
                    }
                }
            });
        }
        auto w = s->createWriter(policy);
        std::vector<uint64_t> in(kWords);
        for (uint32_t i = 0; i < kWords; ++i) in[i] = i;
        uint32_t sent = 0;
        while (sent < kWords) {
            uint32_t chunk = std::min<uint32_t>(1 + sent % 50, kWords - sent);
            ssize_t n = w->write(in.data() + sent, chunk, 0ms);
            if (n == SDS::Writer::WOULDBLOCK) {
                std::this_thread::yield();
                continue;
            }
            if (n <= 0) {
                ADD_FAILURE() << "write gave " << n;
                break;
            }
            sent += static_cast<uint32_t>(n);
        }
        w->close();
        for (auto& t : threads) t.join();
        for (unsigned i = 0; i < kReaders; ++i) {
            EXPECT_EQ(received[i], kWords) << "reader " << i;
            EXPECT_TRUE(inOrder[i]) << "reader " << i;
        }
    }
}

TEST_F(SdsThreads, NewDataReaderSeesOnlyLaterWords) {
    auto s = makeStream(16);
    auto w = s->createWriter(WriterPolicy::BLOCKING);
    auto in = seq(0, 8);
    w->write(in.data(), 5);
    auto r = s->createReader(ReaderPolicy::BLOCKING, true);
    EXPECT_EQ(r->tell(Ref::AFTER_STREAM_START), 5u);
    vyrtest::Recorder<uint32_t> got;
    std::thread reader([&] {
        uint32_t buf[8];
        for (;;) {
            ssize_t n = r->read(buf, 8, 0ms);
            if (n <= 0) break;
            for (ssize_t k = 0; k < n; ++k) got.add(buf[k]);
        }
    });
    w->write(in.data() + 5, 3);
    ASSERT_TRUE(got.waitCount(3));
    w->close();
    reader.join();
    EXPECT_EQ(got.values(), seq(5, 3));
}

// A reader that sought past the committed end sleeps until the stream reaches
// its place while earlier commits feed the others; its time-out and the
// writer's close end its wait as for any reader.
TEST_F(SdsThreads, ReaderAheadOfTheWriterWaitsForItsPlace) {
    auto s = makeStream(64, 4, 3, 3);
    auto w = s->createWriter(WriterPolicy::BLOCKING);
    auto atEnd = s->createReader(ReaderPolicy::BLOCKING);
    auto ahead = s->createReader(ReaderPolicy::BLOCKING);
    auto far = s->createReader(ReaderPolicy::BLOCKING);
    ASSERT_TRUE(ahead->seek(20, Ref::AFTER_STREAM_START));
    ASSERT_TRUE(far->seek(1000, Ref::AFTER_STREAM_START));
    uint32_t x = 0;
    EXPECT_EQ(far->read(&x, 1, 5ms), SDS::Reader::TIMEDOUT);

    vyrtest::Recorder<uint32_t> endWords, aheadWords;
    vyrtest::Recorder<ssize_t> farResult;
    auto drain = [](SDS::Reader* r, vyrtest::Recorder<uint32_t>* out, bool once) {
        uint32_t buf[32];
        for (;;) {
            ssize_t n = r->read(buf, 32, 0ms);
            for (ssize_t k = 0; k < n; ++k) out->add(buf[k]);
            if (n <= 0 || once) return;
        }
    };
    std::thread t1(drain, atEnd.get(), &endWords, false);
    std::thread t2(drain, ahead.get(), &aheadWords, true);
    std::thread t3([&] {
        uint32_t y;
        farResult.add(far->read(&y, 1, 0ms));
    });
    auto in = seq(0, 30);
    ASSERT_EQ(w->write(in.data(), 10), 10);
    ASSERT_TRUE(endWords.waitCount(10));
    EXPECT_EQ(aheadWords.size(), 0u);  // nothing at its place yet
    ASSERT_EQ(w->write(in.data() + 10, 20), 20);
    t2.join();
    EXPECT_EQ(aheadWords.values(), seq(20, 10));
    ASSERT_TRUE(endWords.waitCount(30));
    EXPECT_EQ(farResult.size(), 0u);
    w->close();
    ASSERT_TRUE(farResult.waitCount(1));
    EXPECT_EQ(farResult.values()[0], SDS::Reader::CLOSED);
    t1.join();
    t3.join();
    EXPECT_EQ(endWords.values(), seq(0, 30));
}

TEST_F(SdsThreads, WriterCloseWakesBlockingReaders) {
    auto s = makeStream(8, 4, 3, 3);
    auto w = s->createWriter(WriterPolicy::BLOCKING);
    vyrtest::Recorder<ssize_t> results;
    std::vector<std::unique_ptr<SDS::Reader>> readers;
    for (int i = 0; i < 3; ++i) readers.push_back(s->createReader(ReaderPolicy::BLOCKING));
    std::vector<std::thread> threads;
    for (auto& r : readers) {
        threads.emplace_back([&results, reader = r.get()] {
            uint32_t x;
            results.add(reader->read(&x, 1, 0ms));
        });
    }
    w->close();
    ASSERT_TRUE(results.waitCount(3));
    for (auto& t : threads) t.join();
    for (ssize_t r : results.values()) EXPECT_EQ(r, SDS::Reader::CLOSED);
}

}  // namespace
