// Reads and writes per second through the flash EEPROM store, alone and with
// a second process writing to the store at the same time (argument 1).
#include <benchmark/benchmark.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "vyrflasheep.h"
#include "vyrtest/flash_image.h"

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

int main(int argc, char** argv) {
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
