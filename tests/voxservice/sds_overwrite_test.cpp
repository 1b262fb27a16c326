// An OVERWRITE writer racing a slow reader: the reader is overrun and never
// takes an overwritten word for data. Each word carries its stream position.
#include <thread>

#include "sds_fixture.h"

// The ring copy races by design (the cursors catch it afterwards); nothing else may.
extern "C" const char* __tsan_default_suppressions() {
    return "race:quorin::utils::sds::detail::sdsRingCopy\n";
}

using namespace sdstest;
using namespace std::chrono_literals;

namespace {

class SdsOverwrite : public LogFixture {};

TEST_F(SdsOverwrite, SlowReaderIsOverrunAndNeverSeesOverwrittenWords) {
    constexpr uint64_t kWords = 200000;
    constexpr unsigned kRing = 16;
    auto s = makeStream(kRing, 8, 1, 1);
    auto r = s->createReader(ReaderPolicy::BLOCKING);
    auto w = s->createWriter(WriterPolicy::OVERWRITE);
    vyrtest::Gate lapped;

    uint64_t overruns = 0, good = 0, wrong = 0;
    std::thread reader([&] {
        // Start only once the writer is more than a ring ahead.
        lapped.wait();
        uint64_t buf[5];
        for (;;) {
            uint64_t at = r->tell(Ref::AFTER_STREAM_START);
            ssize_t n = r->read(buf, 5, 0ms);
            if (n == SDS::Reader::CLOSED) break;
            if (n == SDS::Reader::OVERRUN) {
                ++overruns;
                // Half a ring behind the newest word: once the writer is done these read back whole.
                r->seek(kRing / 2, Ref::BEFORE_WRITER);
                continue;
            }
            if (n <= 0) {
                ++wrong;
                break;
            }
            for (ssize_t k = 0; k < n; ++k) (buf[k] == at + k ? good : wrong)++;
        }
    });
    uint64_t words[7];
    for (uint64_t pos = 0; pos < kWords;) {
        uint64_t chunk = std::min<uint64_t>(7, kWords - pos);
        for (uint64_t k = 0; k < chunk; ++k) words[k] = pos + k;
        if (w->write(words, chunk) != static_cast<ssize_t>(chunk)) {
            ADD_FAILURE() << "overwrite refused at " << pos;
            break;
        }
        pos += chunk;
        if (pos > 2 * kRing) lapped.open();
    }
    w->close();
    reader.join();
    EXPECT_GE(overruns, 1u);
    EXPECT_GT(good, 0u);
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
