// The directory listing of 100,000 files (tags skipped) beside
// `find | sort`, and the copy of a 1 GiB tree beside `cp -a`, on the same
// folders in the same run, printed with their ratios. Files go to /dev/shm
// when it exists (STORAGE_BENCH_DIR overrides), so the disk does not set the
// pace; the folder is the only allowed client root of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DirListing.h"
#include "FileOps.h"
#include "vyrhost/program_runner.h"
#include "vyrhost/unique_fd.h"
#include "vyrbench/bench_args.h"

namespace {
constexpr int kListFiles = 100000;
constexpr size_t kMiB = 1024 * 1024;
constexpr int kTreeFiles = 64;  // 64 files of 16 MiB in 8 folders: 1 GiB
constexpr size_t kTreeFileMiB = 16;
std::string g_dir;

std::string listDir() {
    return g_dir + "/list";
}
std::string treeDir() {
    return g_dir + "/tree";
}
std::string copyDir() {
    return g_dir + "/copy";
}

bool makeListing() {
    if (mkdir(listDir().c_str(), 0755) != 0) {
        return false;
    }
    for (int i = 0; i < kListFiles; ++i) {
        std::string name = listDir() + "/file-" + std::to_string(i) + ".mp3";
        vyrhost::UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        if (!fd) {
            return false;
        }
    }
    return true;
}

bool makeTree() {
    std::vector<char> block(kMiB);
    std::mt19937 gen(35);
    for (char& c : block) {
        c = static_cast<char>(gen());
    }
    if (mkdir(treeDir().c_str(), 0755) != 0) {
        return false;
    }
    for (int i = 0; i < kTreeFiles; ++i) {
        std::string dir = treeDir() + "/d" + std::to_string(i % 8);
        mkdir(dir.c_str(), 0755);
        vyrhost::UniqueFd fd(
            open((dir + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        for (size_t m = 0; fd && m < kTreeFileMiB; ++m) {
            block[0] = static_cast<char>(i + m);
            if (write(fd.get(), block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
                return false;
            }
        }
        if (!fd) {
            return false;
        }
    }
    return true;
}

bool listInProcess() {
    size_t entries = 0;
    std::string request = listDir() + "/" + '\0' + '\x08';  // every entry, no tags
    bool ok = storage::ReadDirAdvanced(request, static_cast<int>(request.size()), 1,
                                       [&](const std::string& chunk) { entries += chunk.size(); });
    return ok && entries > 0;
}

bool listWithFind() {
    std::string out;
    vyrhost::RunOptions o;
    o.output = &out;
    return vyrhost::runProgram(
               {"sh", "-c", "find \"$1\" -mindepth 1 -maxdepth 1 -printf '%f %s %T@\\n' | sort", "sh",
                listDir()},
               o) == 0 &&
           !out.empty();
}

bool copyInProcess() {
    return storage::CopyDir(treeDir() + "/", copyDir() + "/") == 0;
}
bool copyWithCp() {
    return vyrhost::runProgram({"cp", "-a", treeDir(), copyDir()}) == 0;
}

void BM_Run(benchmark::State& state, bool (*run)(), int64_t bytes) {
    for (auto _ : state) {
        if (!run()) {
            state.SkipWithError("run failed");
            break;
        }
        if (bytes > 0) {
            state.PauseTiming();
            storage::RemoveTree(copyDir());
            state.ResumeTiming();
        }
    }
    if (bytes > 0) {
        state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    }
}

const int64_t kTreeBytes = int64_t(kTreeFiles) * int64_t(kTreeFileMiB * kMiB);

BENCHMARK_CAPTURE(BM_Run, ListInProcess, listInProcess, 0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, ListFindSort, listWithFind, 0)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, CopyInProcess, copyInProcess, kTreeBytes)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, CopyCpA, copyWithCp, kTreeBytes)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            size_t a = name.find('/'), b = name.find('/', a + 1);
            if (!r.error_occurred && a != std::string::npos) {
                seconds[name.substr(a + 1, b - a - 1)] = r.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> seconds;
};
}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    benchmark::Initialize(&argc, argv);
    const char* base = std::getenv("STORAGE_BENCH_DIR");
    struct stat st;
    std::string tmpl = std::string(base ? base : (stat("/dev/shm", &st) == 0 ? "/dev/shm" : "/tmp")) +
                       "/storage-bench.XXXXXX";
    if (mkdtemp(&tmpl[0]) == nullptr) {
        std::fprintf(stderr, "storage_bench: cannot make a folder for %s\n", tmpl.c_str());
        return 1;
    }
    g_dir = tmpl;
    setenv("VYR_STORAGE_ALLOWED_ROOTS", g_dir.c_str(), 1);
    if (!makeListing() || !makeTree()) {
        std::fprintf(stderr, "storage_bench: cannot write the test files in %s\n", g_dir.c_str());
        storage::RemoveTree(g_dir);
        return 1;
    }
    std::printf("files in %s\n", g_dir.c_str());
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& s = reporter.seconds;
    if (s["ListInProcess"] > 0 && s["ListFindSort"] > 0) {
        std::printf("list %d files: in process %.1f ms, find + sort %.1f ms, ratio %.2fx (target <= 0.9x)\n",
                    kListFiles, s["ListInProcess"], s["ListFindSort"],
                    s["ListInProcess"] / s["ListFindSort"]);
    }
    if (s["CopyInProcess"] > 0 && s["CopyCpA"] > 0) {
        std::printf(
            "copy 1 GiB tree: in process %.0f MB/s, cp -a %.0f MB/s, throughput ratio %.2fx (target >= "
            "1x)\n",
            kTreeBytes / (s["CopyInProcess"] / 1e3) / 1e6, kTreeBytes / (s["CopyCpA"] / 1e3) / 1e6,
            s["CopyCpA"] / s["CopyInProcess"]);
    }
    storage::RemoveTree(g_dir);
    return 0;
}
