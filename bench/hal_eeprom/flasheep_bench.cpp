// Reads and writes per second through the flash EEPROM store, alone and with
// a second process writing to the store at the same time (argument 1), and a
// byte read with and without a writer in the same run, interleaved, with
// their ratio (target: a flash read within 10x of the read alone).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vyrflasheep.h"
#include "vyrtest/flash_image.h"
#include "vyrbench/bench_args.h"

namespace {

constexpr uint32_t kBlk = VYR_FLASHEEP_BLOCK_SIZE;
constexpr uint32_t kFlashAddress = 40 * kBlk + 10;  // a block read from flash on every access
constexpr uint32_t kRamAddress = 645;               // block 1, answered from RAM
constexpr uint32_t k4K = 4096;

// The image, the open store and, when asked, a child process that keeps writing.
class Setup {
public:
    explicit Setup(bool contended) : m_image(0x00) {
        if (contended) {
            m_child = fork();
            if (m_child == 0) {
                VyrFlashEepOpen();
                uint8_t buf[k4K] = {0};
                for (uint8_t i = 0;; ++i) {
                    VyrFlashEepWriteByte(60 * kBlk + 1, i);
                    VyrFlashEepWriteMulti(70 * kBlk, k4K, buf);
                }
            }
        }
        m_open = VyrFlashEepOpen() == 0;
    }
    ~Setup() {
        VyrFlashEepClose();
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
    }
    bool open() const { return m_open; }

private:
    flasheeptest::FlashImage m_image;
    pid_t m_child = -1;
    bool m_open = false;
};

// A writer process that can be paused between its writes, so reads alone and
// reads beside it alternate in one run. Its writes go to `blkIndex`: a byte
// and then 4 KiB from there, or with `byteOnly` the byte alone.
class PausableWriter {
public:
    PausableWriter(uint32_t blkIndex, bool byteOnly) {
        void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (mem == MAP_FAILED) {
            return;
        }
        m_shared = new (mem) Shared();
        m_child = fork();
        if (m_child == 0) {
            VyrFlashEepOpen();
            std::vector<uint8_t> buf(k4K, 0);
            for (uint8_t i = 0;; ++i) {
                if (!m_shared->run.load()) {
                    m_shared->idle.store(true);
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    continue;
                }
                m_shared->idle.store(false);
                auto start = std::chrono::steady_clock::now();
                VyrFlashEepWriteByte(blkIndex * kBlk + 1, i);
                if (!byteOnly) {
                    VyrFlashEepWriteMulti(blkIndex * kBlk, k4K, buf.data());
                }
                auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now() - start);
                m_shared->writeNs.fetch_add(static_cast<uint64_t>(ns.count()));
                // A byte write and 4 KiB cover nine blocks.
                m_shared->blockWrites.fetch_add(byteOnly ? 1 : 9);
            }
        }
    }
    ~PausableWriter() {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        if (m_shared != nullptr) {
            munmap(m_shared, sizeof(Shared));
        }
    }
    bool started() const { return m_child > 0; }
    // Resumes the writer and returns once it is inside a write.
    void resume() {
        m_shared->run.store(true);
        while (m_shared->idle.load()) {
            std::this_thread::yield();
        }
    }
    // Returns once the writer has finished its current write and waits.
    void pause() {
        m_shared->run.store(false);
        while (!m_shared->idle.load()) {
            std::this_thread::yield();
        }
    }
    // Mean time of one block write of the writer so far, in microseconds.
    double blockWriteUs() const {
        uint64_t n = m_shared->blockWrites.load();
        return n == 0 ? 0.0 : static_cast<double>(m_shared->writeNs.load()) / 1e3 / static_cast<double>(n);
    }

private:
    struct Shared {
        std::atomic<bool> run{false};
        std::atomic<bool> idle{true};
        std::atomic<uint64_t> writeNs{0};
        std::atomic<uint64_t> blockWrites{0};
    };
    Shared* m_shared = nullptr;
    pid_t m_child = -1;
};

// Reads of `address`, alternately with the writer paused and running; the
// counters give the mean read time of each and their ratio.
void readBesideWriter(benchmark::State& state, uint32_t address, uint32_t writerBlk, bool byteOnly = false,
                      int kReads = 200) {
    flasheeptest::FlashImage image(0x00);
    // Forked first: a store opened before would share its file offsets with the child.
    PausableWriter writer(writerBlk, byteOnly);
    if (!writer.started()) {
        state.SkipWithError("writer did not start");
        return;
    }
    if (VyrFlashEepOpen() != 0) {
        state.SkipWithError("store did not open");
        return;
    }
    std::chrono::nanoseconds alone{0};
    std::chrono::nanoseconds beside{0};
    int64_t rounds = 0;
    bool failed = false;
    auto timeReads = [&] {
        uint8_t v = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReads; ++i) {
            failed |= VyrFlashEepReadByte(address, &v) != 0;
        }
        return std::chrono::steady_clock::now() - start;
    };
    for (auto _ : state) {
        writer.pause();
        alone += timeReads();
        writer.resume();
        beside += timeReads();
        ++rounds;
        if (failed) {
            state.SkipWithError("read failed");
            break;
        }
    }
    writer.pause();
    VyrFlashEepClose();
    double reads = static_cast<double>(rounds * kReads);
    double aloneUs = static_cast<double>(alone.count()) / 1e3 / reads;
    double besideUs = static_cast<double>(beside.count()) / 1e3 / reads;
    state.counters["alone_us"] = aloneUs;
    state.counters["writer_us"] = besideUs;
    state.counters["ratio"] = aloneUs > 0 ? besideUs / aloneUs : 0;
    state.counters["block_write_us"] = writer.blockWriteUs();
    state.SetItemsProcessed(static_cast<int64_t>(reads) * 2);
}

// The writer on other blocks: a read waits for none of its writes.
void BM_ReadByteFlashBesideWriter(benchmark::State& state) {
    readBesideWriter(state, kFlashAddress, 60);
}

void BM_ReadByteRamBesideWriter(benchmark::State& state) {
    readBesideWriter(state, kRamAddress, 60);
}

// A writer rewriting the read's own block: with fair waiting a read waits for
// at most the write in progress and the writer cannot take the block again
// ahead of it, so writer_us stays within about one block_write_us.
void BM_ReadByteFlashSameBlockAsWriter(benchmark::State& state) {
    readBesideWriter(state, kFlashAddress, kFlashAddress / kBlk, true, 20);
}

template <typename Op>
void runStore(benchmark::State& state, int64_t bytesPerOp, Op op) {
    Setup setup(state.range(0) != 0);
    if (!setup.open()) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state) {
        if (!op()) {
            state.SkipWithError("store operation failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytesPerOp);
}

void BM_ReadByteRam(benchmark::State& state) {
    uint8_t v = 0;
    runStore(state, 1, [&] { return VyrFlashEepReadByte(kRamAddress, &v) == 0; });
}

void BM_ReadByteFlash(benchmark::State& state) {
    uint8_t v = 0;
    runStore(state, 1, [&] { return VyrFlashEepReadByte(kFlashAddress, &v) == 0; });
}

void BM_WriteByte(benchmark::State& state) {
    uint8_t v = 0;
    runStore(state, 1, [&] { return VyrFlashEepWriteByte(kFlashAddress, ++v) == 0; });
}

void BM_Read4K(benchmark::State& state) {
    std::vector<uint8_t> buf(k4K);
    runStore(state, k4K, [&] { return VyrFlashEepReadMulti(20 * kBlk, k4K, buf.data()) == 0; });
}

void BM_Write4K(benchmark::State& state) {
    std::vector<uint8_t> buf(k4K, 0x5A);
    // A 4 KiB range covers the check-value bytes of its blocks, so the store
    // answers -1 after storing the data bytes; only the rate counts here.
    runStore(state, k4K, [&] {
        VyrFlashEepWriteMulti(20 * kBlk, k4K, buf.data());
        return true;
    });
}

}  // namespace

BENCHMARK(BM_ReadByteRam)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_ReadByteFlash)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_WriteByte)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_Read4K)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_Write4K)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_ReadByteFlashBesideWriter)->UseRealTime();
BENCHMARK(BM_ReadByteRamBesideWriter)->UseRealTime();
BENCHMARK(BM_ReadByteFlashSameBlockAsWriter)->UseRealTime();

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The store's console lines go to standard output; the figures go to standard error.
    int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devnull >= 0) {
        dup2(devnull, 1);
        close(devnull);
    }
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
