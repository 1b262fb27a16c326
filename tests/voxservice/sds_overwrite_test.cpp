// An OVERWRITE writer racing a slow reader: the reader is overrun and never
// takes an overwritten word for data. Each word carries its stream position.
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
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

namespace {

// True once the thread sits in a sleeping wait (the stream's futex).
bool threadSleeping(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// A blocking reader asking for more than the ring holds, lapped while it
// sleeps: it must be told OVERRUN, never handed words from past the ring.
TEST_F(SdsOverwrite, BlockingReaderLappedWhileAsleepStaysInsideTheRing) {
    constexpr unsigned kRing = 8;
    int laps = 0;
    for (int round = 0; round < 200 && laps < 5; ++round) {
        auto s = makeStream(kRing, 1, 1, 1);
        auto r = s->createReader(ReaderPolicy::BLOCKING);
        auto w = s->createWriter(WriterPolicy::OVERWRITE);
        std::atomic<pid_t> tid{0};
        ssize_t got = 0;
        uint8_t out[20] = {};
        std::thread reader([&] {
            tid = static_cast<pid_t>(::syscall(SYS_gettid));
            got = r->read(out, sizeof out, 0ms);
        });
        const long long bound = vyrtest::nowMs() + vyrtest::kWaitMs;
        while ((tid == 0 || !threadSleeping(tid)) && vyrtest::nowMs() < bound) std::this_thread::yield();
        ASSERT_TRUE(threadSleeping(tid)) << "reader never went to sleep";
        uint8_t words[kRing];
        for (int k = 0; k < 64; ++k) {
            for (unsigned i = 0; i < kRing; ++i) words[i] = static_cast<uint8_t>(k * kRing + i);
            ASSERT_EQ(w->write(words, kRing), static_cast<ssize_t>(kRing));
        }
        reader.join();
        if (got == SDS::Reader::OVERRUN) {
            ++laps;
            continue;
        }
        // Woken before the lap: whatever it read is the stream from its start.
        ASSERT_GT(got, 0);
        ASSERT_LE(got, static_cast<ssize_t>(kRing));
        for (ssize_t i = 0; i < got; ++i) EXPECT_EQ(out[i], i);
    }
    EXPECT_GE(laps, 1) << "the writer never lapped the sleeping reader";
}

}  // namespace
