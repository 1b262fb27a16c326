// CryptUtil against `openssl enc -aes-128-cbc` on the same files in the same
// run, printed as a ratio, and the peak resident memory of one encryption and
// decryption for a 1 MiB and a 256 MiB file (it must not grow with the size).
// Files go to /dev/shm when it exists (FILECRYPT_BENCH_DIR overrides), so the
// disk does not set the pace.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "crypto.h"
#include "vyrhost/program_runner.h"
#include "vyrbench/bench_args.h"

namespace {

constexpr size_t kMiB = 1024 * 1024;
const char* kPass = "BenchPassphraseQwErTyUiOpAsDfGh$JkL@ZxCv";
const char* kKeyHex = "000102030405060708090a0b0c0d0e0f";
const char* kIvHex = "f0e0d0c0b0a090807060504030201000";
std::string g_dir;

std::string file(size_t mib, const char* what) {
    return g_dir + "/" + std::to_string(mib) + "mib." + what;
}

bool makePlain(size_t mib) {
    FILE* f = std::fopen(file(mib, "plain").c_str(), "wb");
    if (f == nullptr) return false;
    std::mt19937_64 gen(mib);
    std::vector<uint64_t> block(kMiB / sizeof(uint64_t));
    bool ok = true;
    // A size that is no multiple of a chunk, so the padded tail is exercised.
    for (size_t i = 0; i < mib && ok; ++i) {
        for (auto& w : block) w = gen();
        size_t n = i + 1 == mib ? kMiB - 1000 : kMiB;
        ok = std::fwrite(block.data(), 1, n, f) == n;
    }
    return std::fclose(f) == 0 && ok;
}

bool openssl(size_t mib, bool encrypt) {
    std::vector<std::string> argv = {"openssl", "enc", "-aes-128-cbc", "-K", kKeyHex, "-iv", kIvHex};
    if (encrypt) {
        argv.insert(argv.end(), {"-in", file(mib, "plain"), "-out", file(mib, "ossl")});
    } else {
        argv.insert(argv.end(), {"-d", "-in", file(mib, "ossl"), "-out", file(mib, "ossldec")});
    }
    return vyrhost::runProgram(argv) == 0;
}

bool cryptEncrypt(size_t mib) {
    return quorin::crypto::CryptUtil::fileEncrypt(file(mib, "plain"), file(mib, "enc"));
}
bool cryptDecrypt(size_t mib) {
    return quorin::crypto::CryptUtil::fileDecrypt(file(mib, "enc"), file(mib, "dec"));
}
bool opensslEncrypt(size_t mib) {
    return openssl(mib, true);
}
bool opensslDecrypt(size_t mib) {
    return openssl(mib, false);
}

void BM_File(benchmark::State& state, bool (*run)(size_t mib)) {
    size_t mib = size_t(state.range(0));
    for (auto _ : state) {
        if (!run(mib)) {
            state.SkipWithError("run failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(mib * kMiB));
}

// Encryption first: the decryptions read what they wrote.
BENCHMARK_CAPTURE(BM_File, CryptUtilEncrypt, cryptEncrypt)
    ->Arg(256)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_File, OpensslEncEncrypt, opensslEncrypt)
    ->Arg(256)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_File, CryptUtilDecrypt, cryptDecrypt)
    ->Arg(256)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_File, OpensslEncDecrypt, opensslDecrypt)
    ->Arg(256)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            // Keyed by the captured name: "BM_File/<name>/256/...".
            std::string name = r.benchmark_name();
            size_t a = name.find('/'), b = name.find('/', a + 1);
            if (it != r.counters.end() && !r.error_occurred && a != std::string::npos) {
                rates[name.substr(a + 1, b - a - 1)] = it->second.value;
            }
        }
    }
    std::map<std::string, double> rates;
};

// Peak resident memory (KiB) of a fresh process that encrypts and decrypts one file.
long peakRssKiB(size_t mib) {
    pid_t pid = ::fork();
    if (pid == 0) {
        bool ok = quorin::crypto::CryptUtil::fileEncrypt(file(mib, "plain"), file(mib, "rss.enc")) &&
                  quorin::crypto::CryptUtil::fileDecrypt(file(mib, "rss.enc"), file(mib, "rss.dec"));
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    struct rusage ru {};
    if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return ru.ru_maxrss;
}

void removeFiles() {
    for (size_t mib : {size_t(1), size_t(256)}) {
        for (const char* w : {"plain", "enc", "dec", "ossl", "ossldec", "rss.enc", "rss.dec"}) {
            ::unlink(file(mib, w).c_str());
        }
    }
    ::rmdir(g_dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    ::setenv("VYR_FILECRYPT_PASSPHRASE", kPass, 1);
    const char* base = std::getenv("FILECRYPT_BENCH_DIR");
    struct stat st;
    std::string tmpl = std::string(base ? base : (::stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp")) +
                       "/filecrypt-bench.XXXXXX";
    if (::mkdtemp(&tmpl[0]) == nullptr) {
        std::fprintf(stderr, "filecrypt_bench: cannot make a folder for %s\n", tmpl.c_str());
        return 1;
    }
    g_dir = tmpl;
    if (!makePlain(1) || !makePlain(256)) {
        std::fprintf(stderr, "filecrypt_bench: cannot write the test files in %s\n", g_dir.c_str());
        removeFiles();
        return 1;
    }
    std::printf("files in %s\n", g_dir.c_str());
    long small = peakRssKiB(1);
    long large = peakRssKiB(256);

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [&](const char* what, const std::string& ours, const std::string& theirs) {
        double a = reporter.rates[ours], b = reporter.rates[theirs];
        if (a > 0 && b > 0) {
            std::printf("%s: CryptUtil %.0f MB/s, openssl enc %.0f MB/s, ratio %.2fx (target >= 0.80x)\n",
                        what, a / 1e6, b / 1e6, a / b);
        }
    };
    ratio("encrypt 256 MiB", "CryptUtilEncrypt", "OpensslEncEncrypt");
    ratio("decrypt 256 MiB", "CryptUtilDecrypt", "OpensslEncDecrypt");
    std::printf(
        "peak resident memory of one encryption and decryption: 1 MiB file %ld KiB, 256 MiB file %ld KiB\n",
        small, large);
    removeFiles();
    return small > 0 && large > 0 ? 0 : 1;
}
