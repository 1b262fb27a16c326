#define LOG_TAG "Storage@Benchmark"
#include "Benchmark.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ConfinedPath.h"
#include "JobThread.h"
#include "StorageCmdUtils.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/spawn_args.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
// Only the report's first 1999 bytes are ever read.
constexpr int kReportRead = 2000;

std::string readReport() {
    char buf[kReportRead];
    int n = buffer_read_from_file(buf, sizeof(buf), BenchmarkReportPath());
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Starts the tool in the folder `dirFd` with its standard output replacing the report; the
// child's pid or -1.
pid_t spawnWithReport(const std::vector<std::string>& argv, const std::string& report, int dirFd) {
    vyrhost::SpawnArgs args(argv, {});
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addfchdir_np(&fa, dirFd);
    posix_spawn_file_actions_addopen(&fa, 1, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    vyrhost::spawnDefaultSignals(&attr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &fa, &attr, args.argv(), args.envp());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

// The tool's own files in the mount directory ("iozone*.tmp"), never following links.
void removeToolFiles(const std::string& dir) {
    // By descriptor beneath its root: the folder may have been swapped for a link since the start.
    vyrhost::UniqueFd path = OpenClientPath(dir, true);
    vyrhost::UniqueFd fd = path ? ReopenDirectory(path.get()) : vyrhost::UniqueFd();
    DIR* d = fd ? fdopendir(fd.get()) : nullptr;
    if (d == nullptr) {
        return;
    }
    fd.release();
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.compare(0, 6, "iozone") == 0 && name.size() >= 10 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0) {
            unlinkat(dirfd(d), e->d_name, 0);
        }
    }
    syncfs(dirfd(d));
    closedir(d);
}

void put32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
}  // namespace

BenchmarkRecord MakeBenchmarkRecord(uint8_t status, uint8_t percent, uint32_t speed, uint32_t threads) {
    BenchmarkRecord r{};
    r[0] = status;
    r[1] = percent;
    put32(&r[2], speed);
    put32(&r[6], threads);
    return r;
}

std::string BenchmarkReportPath() {
    return vyrhost::rootPath("/tmp/iozone.txt");
}

std::vector<std::string> BenchmarkCommand(const std::string& mountPath, uint32_t* threads) {
    bool pvr = mountPath.find("/pvr/") != std::string::npos;
    *threads = pvr ? 2 : 3;
    std::vector<std::string> argv = {"iozone",
                                     "-t",
                                     pvr ? "2" : "3",
                                     "-s",
                                     "30m",
                                     "-r",
                                     "16m",
                                     "-i",
                                     "0",
                                     "-i",
                                     "8",
                                     "-+p",
                                     pvr ? "50" : "33",
                                     "-+n",
                                     "-F",
                                     mountPath + "/iozone1.tmp",
                                     mountPath + "/iozone2.tmp"};
    if (!pvr) {
        // The third file goes into the mount directory too, not the service's working directory.
        argv.push_back(mountPath + "/iozone3.tmp");
    }
    return argv;
}

int ParseBenchmarkResult(const std::string& reportIn, uint32_t* writeSpeed, uint32_t* readSpeed) {
    std::string report = reportIn.substr(0, kReportRead - 1);
    if (report.empty()) {
        return 17;
    }
    size_t mixed = report.find("mixed workload");
    if (mixed == std::string::npos) {
        return 18;
    }
    size_t avg = report.find("Avg throughput per process", mixed);
    if (avg == std::string::npos) {
        return 19;
    }
    size_t eq = report.find('=', avg);
    if (eq == std::string::npos) {
        return 20;
    }
    size_t dot = report.find('.', eq);
    if (dot == std::string::npos || dot == eq + 1 || dot - eq - 1 > 10) {
        return 21;
    }
    std::string number = report.substr(eq + 1, dot - eq - 1);
    uint32_t value = static_cast<uint32_t>(std::strtoul(number.c_str(), nullptr, 10));
    *writeSpeed = value;
    *readSpeed = value;
    return 0;
}

int ReadBenchmarkResult(uint32_t* pWriteSpeed, uint32_t* pReadSpeed) {
    return ParseBenchmarkResult(readReport(), pWriteSpeed, pReadSpeed);
}

uint8_t NextBenchmarkProgress(uint8_t progress, const std::string& report) {
    struct Stage {
        uint8_t from;
        const char* text;
        uint8_t to;
    } stages[] = {{0, "Run began:", 1},
                  {1, "initial writers", 50},
                  {50, "mixed workload", 75},
                  {75, "iozone test complete", 100}};
    for (const Stage& s : stages) {
        if (progress == s.from) {
            return report.find(s.text) != std::string::npos ? s.to : progress;
        }
    }
    return progress;
}

BenchmarkJob::~BenchmarkJob() {
    Cancel();
}

bool BenchmarkJob::Running() {
    std::lock_guard<std::mutex> lk(m_lock);
    return m_running;
}

bool BenchmarkJob::Start(const std::string& mountPath, int queueHandle, int tickSignal, Raise raise) {
    std::thread old;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        if (m_running) {
            return false;
        }
        m_running = true;
        m_cancelled = false;
        m_progress = 0;
        m_counter = 0;
        m_mountPath = mountPath;
        old = std::move(m_thread);
    }
    // An earlier run has reset the state; its thread ends right after.
    if (old.joinable()) {
        old.join();
    }
    Raise onFailure = raise;
    int err = StartJobThread(&m_thread, [this, mountPath, r = std::move(raise)]() mutable {
        benchmark_thread(mountPath, std::move(r));
    });
    if (err != 0) {
        STORAGE_LOGE("***E: creating benchmark thread: %d\n", err);
        Reset();
        uint8_t rec[12] = {kBenchCancelled};  // the start-failure record
        onFailure(rec, sizeof(rec));
        return true;
    }
    STORAGE_LOGD("benchmark thread was created\n");
    TosvBenchmarkProgress.StartTimer(kBenchFirstTickMs, tickSignal, queueHandle, 0);
    return true;
}

void BenchmarkJob::benchmark_thread(std::string mountPath, Raise raise) {
    uint8_t status = kBenchNoPath;
    uint8_t progress = 0;
    uint32_t threads = 0;
    uint32_t writeSpeed = 0;
    uint32_t readSpeed = 0;
    if (mountPath.empty()) {
        STORAGE_LOGE(" benchmark thread is NULL\n");
    } else {
        STORAGE_LOGD("('%s')\n", mountPath.c_str());
        std::string report = BenchmarkReportPath();
        unlink(report.c_str());
        vyrhost::makeDirs(report.substr(0, report.rfind('/')), 0755);
        std::vector<std::string> argv = BenchmarkCommand(mountPath, &threads);
        // The tool opens its files by name: it runs in the folder resolved now, beneath the root,
        // with names in that folder, so the folder swapped for a link meanwhile takes nothing out.
        vyrhost::UniqueFd dirPath = OpenClientPath(mountPath, true);
        vyrhost::UniqueFd dir = dirPath ? ReopenDirectory(dirPath.get()) : vyrhost::UniqueFd();
        const std::string prefix = mountPath + "/";
        for (std::string& a : argv) {
            if (a.compare(0, prefix.size(), prefix) == 0) {
                a = "./" + a.substr(prefix.size());
            }
        }
        pid_t pid = dir ? spawnWithReport(argv, report, dir.get()) : -1;
        int rc = 127;  // the tool cannot be started, as a shell reports it
        if (pid > 0) {
            {
                std::lock_guard<std::mutex> lk(m_lock);
                m_child = pid;
                if (m_cancelled) {
                    kill(pid, SIGKILL);
                }
            }
            // Waited for without reaping, so a cancel never signals a reused pid.
            siginfo_t info = {};
            vyrhost::retryEintr(
                [&] { return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT); });
            {
                std::lock_guard<std::mutex> lk(m_lock);
                m_child = -1;
            }
            int st = 0;
            vyrhost::retryEintr([&] { return waitpid(pid, &st, 0); });
            rc = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
        }
        {
            std::lock_guard<std::mutex> lk(m_lock);
            if (m_cancelled) {
                return;  // the cancel raises its own record and resets the state
            }
            m_progress = 100;
        }
        progress = 100;
        status = static_cast<uint8_t>(rc);
        STORAGE_LOGD("finished (rc=%d)\n", rc);
        if (rc == 0) {
            BenchmarkRecord r = MakeBenchmarkRecord(kBenchProgress, 100, 0, 0);
            raise(r.data(), static_cast<int>(r.size()));
            status = static_cast<uint8_t>(ReadBenchmarkResult(&writeSpeed, &readSpeed));
        }
    }
    STORAGE_LOGD("writeSpeed: %ld readSpeed %ld\n", static_cast<long>(writeSpeed),
                 static_cast<long>(readSpeed));
    BenchmarkRecord r = MakeBenchmarkRecord(status, progress, writeSpeed, threads);
    raise(r.data(), static_cast<int>(r.size()));
    Reset();
}

bool BenchmarkJob::Tick(const CKadroMsg* msg, int queueHandle, int tickSignal, std::vector<uint8_t>* record,
                        bool* cancel) {
    std::lock_guard<std::mutex> lk(m_lock);
    if (!TosvBenchmarkProgress.TimerIsValid(msg) || !m_running) {
        return false;
    }
    STORAGE_LOGD("<FS>: SIG_ID_FILESYS_BENCHMARK_PROGRESS");
    if (m_counter >= kBenchMaxTicks) {
        STORAGE_LOGW("<FS>: benchmark is running for 15min --> cancel benchmark");
        *cancel = true;
        return true;
    }
    ++m_counter;
    ReadBenchmarkProgress(queueHandle, tickSignal, record);
    return true;
}

int BenchmarkJob::ReadBenchmarkProgress(int queueHandle, int tickSignal, std::vector<uint8_t>* record) {
    std::string report = readReport();
    if (report.empty()) {
        return 2;  // no new tick: the progress reports end here
    }
    uint8_t next = NextBenchmarkProgress(m_progress, report);
    if (next != m_progress) {
        m_progress = next;
        BenchmarkRecord r = MakeBenchmarkRecord(kBenchProgress, next, 0, 0);
        record->assign(r.begin(), r.end());
    }
    if (m_progress < 100) {
        TosvBenchmarkProgress.StartTimer(kBenchTickMs, tickSignal, queueHandle, 0);
    }
    return 0;
}

void BenchmarkJob::Cancel() {
    std::thread t;
    std::string path;
    {
        std::lock_guard<std::mutex> lk(m_lock);
        if (m_running) {
            m_cancelled = true;
            if (m_child > 0) {
                // Only the job's own child: another program of the same name runs on.
                kill(m_child, SIGKILL);
            }
        }
        t = std::move(m_thread);
        path = m_mountPath;
    }
    if (t.joinable()) {
        t.join();
    }
    if (!path.empty()) {
        removeToolFiles(path);
    }
    Reset();
}

void BenchmarkJob::Reset() {
    std::lock_guard<std::mutex> lk(m_lock);
    m_running = false;
    m_progress = 0;
    m_counter = 0;
    m_child = -1;
    m_mountPath.clear();
    TosvBenchmarkProgress.StopTimer();
}

}  // namespace storage
