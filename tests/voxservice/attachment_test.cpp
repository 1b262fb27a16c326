// In-process attachments over a shared data stream.
#include <atomic>
#include <thread>

#include "Attachment.h"
#include "sds_fixture.h"

using namespace sdstest;
using namespace quorin::service::attachment;
using namespace std::chrono_literals;
using RS = AttachmentReader::ReadStatus;
using WS = AttachmentWriter::WriteStatus;

namespace {

class AttachmentTest : public LogFixture {};

std::vector<char> bytes(size_t n) {
    std::vector<char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<char>(i * 7 + 1);
    return v;
}

TEST_F(AttachmentTest, ReaderOverBytes) {
    struct Case {
        size_t chunk;
        std::vector<size_t> counts;
    } cases[] = {{10, {3}}, {2, {2, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk);
        auto r = AttachmentUtils::createAttachmentReader({'a', 'b', 'c'});
        ASSERT_TRUE(r);
        std::string got;
        char buf[10];
        RS st = RS::INTERNAL_ERROR;
        for (size_t expected : c.counts) {
            EXPECT_EQ(r->read(buf, c.chunk, &st), expected);
            EXPECT_EQ(st, RS::OK);
            got.append(buf, expected);
        }
        EXPECT_EQ(got, "abc");
        EXPECT_EQ(r->read(buf, c.chunk, &st), 0u);
        EXPECT_EQ(st, RS::CLOSED);
    }

    EXPECT_FALSE(AttachmentUtils::createAttachmentReader({}));
    EXPECT_EQ(count({"AttachmentUtils:createAttachmentReaderFailed", "reason=Failed to create stream"}), 1u);

    clearLogs();
    auto data = bytes(5000);
    auto r = AttachmentUtils::createAttachmentReader(data);
    ASSERT_TRUE(r);
    EXPECT_EQ(count({"AttachmentUtils:createAttachmentReaderExceptionSize", "size=5000"}), 1u);
    std::vector<char> out(6000);
    RS st;
    EXPECT_EQ(r->read(out.data(), out.size(), &st), 5000u);
    out.resize(5000);
    EXPECT_EQ(out, data);
}

TEST_F(AttachmentTest, OneWriterAndOneReaderPerAttachment) {
    InProcessAttachment a("one");
    EXPECT_EQ(a.getId(), "one");
    {
        auto w = a.createWriter(WriterPolicy::NONBLOCKING);
        auto r = a.createReader(ReaderPolicy::NONBLOCKING);
        ASSERT_TRUE(w && r);
        EXPECT_TRUE(a.hasCreatedWriter() && a.hasCreatedReader());
        EXPECT_FALSE(a.createWriter(WriterPolicy::NONBLOCKING));
        EXPECT_FALSE(a.createReader(ReaderPolicy::NONBLOCKING));
    }
    EXPECT_FALSE(a.createWriter(WriterPolicy::NONBLOCKING));
    EXPECT_FALSE(a.createReader(ReaderPolicy::NONBLOCKING));

    // The attachment's own stream holds 1 MiB of bytes.
    InProcessAttachment big("big");
    auto w = big.createWriter(WriterPolicy::OVERWRITE);
    auto data = bytes(1048576 + 10);
    WS ws;
    EXPECT_EQ(w->write(data.data(), data.size(), &ws), 1048576u);
    EXPECT_EQ(w->write(data.data(), 10, &ws), 10u);
    // Position 0 is gone, so no reader can start there.
    EXPECT_FALSE(big.createReader(ReaderPolicy::NONBLOCKING));
}

TEST_F(AttachmentTest, ReadStatusesAndClosePoints) {
    InProcessAttachment a("s");
    auto w = a.createWriter(WriterPolicy::NONBLOCKING);
    auto r = a.createReader(ReaderPolicy::NONBLOCKING);
    auto data = bytes(100);
    WS ws = WS::INTERNAL_ERROR;
    EXPECT_EQ(w->write(data.data(), 100, &ws), 100u);
    EXPECT_EQ(ws, WS::OK);

    char buf[100];
    RS st = RS::INTERNAL_ERROR;
    EXPECT_EQ(r->read(buf, 40, &st), 40u);
    EXPECT_EQ(r->getNumUnreadBytes(), 60u);
    EXPECT_EQ(r->read(buf, 0, &st), 0u);
    EXPECT_EQ(st, RS::OK);

    st = RS::WOULD_BLOCK;
    EXPECT_EQ(r->read(buf, 10, nullptr), 0u);
    EXPECT_EQ(count({"InProcessAttachmentReader:readFailed", "reason=read status is nullptr"}), 1u);
    EXPECT_EQ(r->read(buf, 10, &st, -1ms), 0u);
    EXPECT_EQ(st, RS::INTERNAL_ERROR);
    EXPECT_EQ(count({"readFailed", "reason=negative timeout"}), 1u);
    EXPECT_EQ(r->read(nullptr, 10, &st), 0u);
    EXPECT_EQ(st, RS::INTERNAL_ERROR);
    EXPECT_EQ(count({"SdsReader:readFailed", "reason=nullBuffer"}), 1u);
    EXPECT_EQ(count({"InProcessAttachmentReader:readFailed", "reason=unhandled error code", "code=-4"}), 1u);
    EXPECT_EQ(r->getNumUnreadBytes(), 60u);

    // Close at the writer: what was committed is still there, then the end.
    w->write(data.data(), 5, &ws);
    r->close(AttachmentReader::ClosePoint::CLOSE_AT_WRITER);
    w->write(data.data(), 5, &ws);
    EXPECT_EQ(r->read(buf, 100, &st), 65u);
    EXPECT_EQ(st, RS::OK);
    EXPECT_EQ(r->read(buf, 100, &st), 0u);
    EXPECT_EQ(st, RS::CLOSED);

    // Close at the reader: the next read is the end.
    auto r2 = AttachmentUtils::createAttachmentReader({'x', 'y'});
    r2->close(AttachmentReader::ClosePoint::CLOSE_AT_READER);
    EXPECT_EQ(r2->read(buf, 10, &st), 0u);
    EXPECT_EQ(st, RS::CLOSED);
}

TEST_F(AttachmentTest, WriterStatuses) {
    auto s = std::shared_ptr<SDS>(makeStream(8, 1, 1, 1));
    auto w = InProcessAttachmentWriter::create(s, WriterPolicy::NONBLOCKING);
    auto r = InProcessAttachmentReader::create(ReaderPolicy::NONBLOCKING, s, 0, Ref::AFTER_STREAM_START);
    ASSERT_TRUE(w && r);
    EXPECT_FALSE(InProcessAttachmentWriter::create(s, WriterPolicy::NONBLOCKING));
    EXPECT_EQ(count({"InProcessAttachmentWriter:createFailed", "reason=could not create instance"}), 1u);

    auto data = bytes(9);
    WS ws = WS::INTERNAL_ERROR;
    EXPECT_EQ(w->write(data.data(), 10, nullptr), 0u);
    EXPECT_EQ(count({"writeFailed", "reason=writeStatus is nullptr"}), 1u);
    EXPECT_EQ(w->write(data.data(), 0, &ws), 0u);
    EXPECT_EQ(ws, WS::OK);
    EXPECT_EQ(w->write(data.data(), 8, &ws), 8u);
    EXPECT_EQ(w->write(data.data(), 1, &ws), 0u);
    EXPECT_EQ(ws, WS::WOULD_BLOCK);
    EXPECT_EQ(w->write(nullptr, 1, &ws), 0u);
    EXPECT_EQ(ws, WS::INTERNAL_ERROR);
    EXPECT_EQ(count({"AttachmentWriter has generated an internal error."}), 1u);

    // Another writer took over: this one's writes end and it closes itself.
    auto other = s->createWriter(WriterPolicy::NONBLOCKING, true);
    EXPECT_EQ(w->write(data.data(), 1, &ws), 0u);
    EXPECT_EQ(ws, WS::CLOSED);
    EXPECT_EQ(count({"writeFailed", "reason=underlying SDS is closed"}), 1u);
    other.reset();
    w->close();
    EXPECT_EQ(w->write(data.data(), 1, &ws), 0u);
    EXPECT_EQ(ws, WS::CLOSED);

    // A stream with one-byte words never refuses a one-byte read as too small;
    // four-byte words do.
    auto s4 = std::shared_ptr<SDS>(makeStream(8, 4, 1, 1));
    auto r4 = InProcessAttachmentReader::create(ReaderPolicy::NONBLOCKING, s4, 0, Ref::AFTER_STREAM_START);
    char b[4];
    RS st;
    EXPECT_EQ(r4->read(b, 3, &st), 0u);
    EXPECT_EQ(st, RS::BELOW_WORD_SIZE);

    EXPECT_FALSE(InProcessAttachmentReader::create(ReaderPolicy::NONBLOCKING, nullptr));
    EXPECT_EQ(count({"ConstructorFailed", "reason=SDS parameter is nullptr"}), 1u);
}

// A streaming thread seeks while another thread reads.
TEST_F(AttachmentTest, SeekWhileReading) {
    InProcessAttachment a("seek");
    auto w = a.createWriter(WriterPolicy::NONBLOCKING);
    auto data = bytes(4096);
    WS ws;
    ASSERT_EQ(w->write(data.data(), data.size(), &ws), data.size());
    w->close();
    std::shared_ptr<AttachmentReader> r = a.createReader(ReaderPolicy::NONBLOCKING);
    std::atomic<bool> done{false};
    std::atomic<int> badBytes{0};
    std::thread seeker([&] {
        for (uint64_t i = 0; !done; i = (i + 97) % 4096) r->seek(i);
    });
    std::thread readerThread([&] {
        char buf[64];
        RS st;
        for (int round = 0; round < 2000; ++round) {
            size_t n = r->read(buf, sizeof buf, &st);
            if (n == 0 && st != RS::CLOSED) badBytes++;
            if (st == RS::CLOSED) r->seek(0);
        }
    });
    readerThread.join();
    done = true;
    seeker.join();
    EXPECT_EQ(badBytes, 0);
    EXPECT_TRUE(r->seek(100));
    char buf[4];
    RS st;
    EXPECT_EQ(r->read(buf, 4, &st), 4u);
    EXPECT_EQ(std::vector<char>(buf, buf + 4), std::vector<char>(data.begin() + 100, data.begin() + 104));
}

}  // namespace
