// One writer to 1, 4 and 8 reader threads with word sizes 1, 2 and 320. Each
// run also copies the same bytes with memcpy and reports both rates and their
// ratio (the stream should reach at least 0.3 of memcpy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "SharedDataStream.h"
#include "vyrbench/bench_args.h"

namespace {

using SDS = quorin::utils::sds::SharedDataStream<quorin::utils::sds::InProcessSDSTraits>;
using quorin::utils::sds::ReaderPolicy;
using quorin::utils::sds::WriterPolicy;
using Clock = std::chrono::steady_clock;

constexpr size_t kBytes = 16 << 20;  // per run, per reader
constexpr size_t kRingBytes = 1 << 20;
constexpr size_t kChunkBytes = 64 << 10;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_Stream(benchmark::State& state) {
    const unsigned readers = static_cast<unsigned>(state.range(0));
    const unsigned wordSize = static_cast<unsigned>(state.range(1));
    const size_t chunkWords = kChunkBytes / wordSize;
    const size_t totalWords = kBytes / wordSize;
    std::vector<uint8_t> src(chunkWords * wordSize, 0x5a);
    double streamSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto buffer = std::make_shared<std::vector<uint8_t>>(
            SDS::calculateBufferSize(static_cast<unsigned>(kRingBytes / wordSize), wordSize, readers));
        auto sds = SDS::create(buffer, wordSize, readers, readers);
        std::vector<std::unique_ptr<SDS::Reader>> rs;
        for (unsigned i = 0; i < readers; ++i) rs.push_back(sds->createReader(ReaderPolicy::BLOCKING));
        auto writer = sds->createWriter(WriterPolicy::BLOCKING);
        std::vector<std::thread> threads;
        auto start = Clock::now();
        for (auto& r : rs) {
            threads.emplace_back([&r, chunkWords, wordSize] {
                std::vector<uint8_t> dst(chunkWords * wordSize);
                while (r->read(dst.data(), chunkWords, std::chrono::milliseconds(0)) > 0) {
                    benchmark::DoNotOptimize(dst.data());
                }
            });
        }
        for (size_t sent = 0; sent < totalWords;) {
            ssize_t n = writer->write(src.data(), std::min(chunkWords, totalWords - sent),
                                      std::chrono::milliseconds(0));
            if (n <= 0) {
                state.SkipWithError("write failed");
                break;
            }
            sent += static_cast<size_t>(n);
        }
        writer->close();
        for (auto& t : threads) t.join();
        streamSeconds += seconds(start, Clock::now());

        // The same bytes with memcpy: into the ring once, out once per reader.
        std::vector<uint8_t> ring(kRingBytes), dst(chunkWords * wordSize);
        start = Clock::now();
        for (size_t done = 0; done < kBytes; done += src.size()) {
            size_t at = done % kRingBytes;
            std::memcpy(ring.data() + at, src.data(), std::min(src.size(), kRingBytes - at));
            for (unsigned i = 0; i < readers; ++i) {
                std::memcpy(dst.data(), ring.data() + at, std::min(src.size(), kRingBytes - at));
                benchmark::DoNotOptimize(dst.data());
            }
        }
        copySeconds += seconds(start, Clock::now());
    }
    const double bytes = static_cast<double>(kBytes) * readers * state.iterations();
    state.counters["stream_MBps"] = bytes / streamSeconds / 1e6;
    state.counters["memcpy_MBps"] = bytes / copySeconds / 1e6;
    state.counters["ratio"] = copySeconds / streamSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(BM_Stream)
    ->ArgNames({"readers", "wordSize"})
    ->ArgsProduct({{1, 4, 8}, {1, 2, 320}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
