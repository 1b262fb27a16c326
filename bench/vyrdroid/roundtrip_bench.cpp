// A small transaction between two processes against a raw Unix-socket
// ping-pong of the same payload, measured in the same run; prints both and
// their ratio (target: at most 2).
#include <benchmark/benchmark.h>
#include <binder/Binder.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vyrtest/temp_root.h"

using namespace android;

namespace {

constexpr size_t kPayload = 64;
const char* kServiceName = "bench.echo";

pid_t g_binderServer = -1;
pid_t g_rawServer = -1;
int g_rawFd = -1;
sp<IBinder> g_remote;

class EchoBytes : public BBinder {
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) override {
        if (code != FIRST_CALL_TRANSACTION) {
            return BBinder::onTransact(code, data, reply, flags);
        }
        return reply->appendFrom(&data, 0, data.dataSize());
    }
};

bool readFull(int fd, void* buf, size_t len) {
    char* p = static_cast<char*>(buf);
    while (len > 0) {
        ssize_t n = ::read(fd, p, len);
        if (n <= 0) {
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

// Starts the binder server process; returns once its service is published.
bool startBinderServer() {
    int ready[2];
    if (::pipe(ready) != 0) {
        return false;
    }
    g_binderServer = ::fork();
    if (g_binderServer == 0) {
        ::close(ready[0]);
        status_t err = defaultServiceManager()->addService(String16(kServiceName), new EchoBytes());
        char c = err == NO_ERROR ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) {
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char c = 0;
    bool ok = g_binderServer > 0 && readFull(ready[0], &c, 1) && c == 'y';
    ::close(ready[0]);
    if (ok) {
        g_remote = defaultServiceManager()->getService(String16(kServiceName));
    }
    return g_remote != nullptr;
}

bool startRawServer() {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) {
        return false;
    }
    g_rawServer = ::fork();
    if (g_rawServer == 0) {
        ::close(sv[0]);
        char buf[kPayload];
        while (readFull(sv[1], buf, sizeof buf) &&
               ::write(sv[1], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {
        }
        ::_exit(0);
    }
    ::close(sv[1]);
    g_rawFd = sv[0];
    return g_rawServer > 0;
}

void BM_BinderRoundTrip(benchmark::State& state) {
    Parcel data;
    for (size_t i = 0; i < kPayload / 4; ++i) {
        data.writeInt32(static_cast<int32_t>(i));
    }
    for (auto _ : state) {
        Parcel reply;
        if (g_remote->transact(IBinder::FIRST_CALL_TRANSACTION, data, &reply) != NO_ERROR ||
            reply.dataSize() != kPayload) {
            state.SkipWithError("transaction failed");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
    }
}

void BM_RawSocketPingPong(benchmark::State& state) {
    char out[kPayload] = {};
    char in[kPayload];
    for (auto _ : state) {
        if (::write(g_rawFd, out, sizeof out) != static_cast<ssize_t>(sizeof out) ||
            !readFull(g_rawFd, in, sizeof in)) {
            state.SkipWithError("ping-pong failed");
            break;
        }
        benchmark::DoNotOptimize(in);
    }
}

// Repeated and interleaved (see main), so both see the same machine load; the medians are compared.
BENCHMARK(BM_BinderRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSocketPingPong)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Console output as usual, plus the median time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports) {
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.error_occurred && (median || r.run_type == Run::RT_Iteration)) {
                m_times[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> m_times;
};

void stopServers() {
    for (pid_t pid : {g_binderServer, g_rawServer}) {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<vyrtest::TempDir> runtime;
    if (std::getenv("VYR_RUNTIME_DIR") == nullptr) {
        runtime.reset(new vyrtest::TempDir());
        ::setenv("VYR_RUNTIME_DIR", runtime->dir().c_str(), 1);
    }
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, &interleave[0]);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (!startRawServer() || !startBinderServer()) {
        std::fprintf(stderr, "vyrdroid_roundtrip_bench: cannot start the server processes\n");
        stopServers();
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    g_remote.clear();
    stopServers();
    double binder = reporter.m_times["BM_BinderRoundTrip"];
    double raw = reporter.m_times["BM_RawSocketPingPong"];
    if (binder > 0 && raw > 0) {
        std::printf(
            "binder round trip %.2f us, raw socket ping-pong %.2f us (medians), ratio %.2f (target <= "
            "2.00)\n",
            binder, raw, binder / raw);
    }
    return 0;
}
