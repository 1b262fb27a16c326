// A small transaction between two processes beside a raw Unix-socket
// ping-pong of the same payload, interleaved in one run: one caller (target:
// at most 1.1 times the raw round trip) and 8 concurrent callers against the
// one service beside 8 raw ping-pongs (calls per second and their ratio).
#include <benchmark/benchmark.h>
#include <binder/Binder.h>
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vyrbench/side_by_side.h"
#include "vyrtest/temp_root.h"
#include "vyrbench/bench_args.h"

using namespace android;

namespace {

constexpr size_t kPayload = 64;
const char* kServiceName = "bench.echo";

constexpr size_t kCallers = 8;
constexpr int64_t kBlockOps = 200;

pid_t g_binderServer = -1;
sp<IBinder> g_remote;
vyrbench::RawEcho* g_raw = nullptr;  // pair 0 for one caller, 1..8 for the crew
vyrbench::Ratio g_idle;
vyrbench::Ratio g_loaded;

class EchoBytes : public BBinder {
    status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) override {
        if (code != FIRST_CALL_TRANSACTION) {
            return BBinder::onTransact(code, data, reply, flags);
        }
        return reply->appendFrom(&data, 0, data.dataSize());
    }
};

void fillPayload(Parcel* data) {
    for (size_t i = 0; i < kPayload / 4; ++i) {
        data->writeInt32(static_cast<int32_t>(i));
    }
}

bool transactOnce(const Parcel& data) {
    Parcel reply;
    return g_remote->transact(IBinder::FIRST_CALL_TRANSACTION, data, &reply) == NO_ERROR &&
           reply.dataSize() == kPayload;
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
    bool ok = g_binderServer > 0 && vyrbench::RawEcho::readFull(ready[0], &c, 1) && c == 'y';
    ::close(ready[0]);
    if (ok) {
        g_remote = defaultServiceManager()->getService(String16(kServiceName));
    }
    return g_remote != nullptr;
}

void BM_TransactBesideRaw(benchmark::State& state) {
    Parcel data;
    fillPayload(&data);
    g_idle = vyrbench::sideBySide(
        state, kBlockOps, [&] { return vyrbench::timeOps(kBlockOps, [&] { return transactOnce(data); }); },
        [] { return vyrbench::timeOps(kBlockOps, [] { return g_raw->pingPong(0); }); });
}
BENCHMARK(BM_TransactBesideRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

// Eight callers on the one service (each takes its own connection from the
// proxy's pool) beside eight raw ping-pongs on pairs of their own.
void BM_8CallersBeside8Raw(benchmark::State& state) {
    std::vector<Parcel> data(kCallers);
    for (Parcel& p : data) {
        fillPayload(&p);
    }
    vyrbench::Crew crew(kCallers);
    g_loaded = vyrbench::sideBySide(
        state, kBlockOps * static_cast<int64_t>(kCallers),
        [&] {
            return crew.run([&](size_t i) {
                return vyrbench::timeOps(kBlockOps, [&] { return transactOnce(data[i]); }) >= 0;
            });
        },
        [&] {
            return crew.run([](size_t i) {
                return vyrbench::timeOps(kBlockOps, [i] { return g_raw->pingPong(1 + i); }) >= 0;
            });
        });
}
BENCHMARK(BM_8CallersBeside8Raw)->UseRealTime()->Unit(benchmark::kMillisecond);

void stopBinderServer() {
    if (g_binderServer > 0) {
        ::kill(g_binderServer, SIGKILL);
        ::waitpid(g_binderServer, nullptr, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<vyrtest::TempDir> runtime;
    if (std::getenv("VYR_RUNTIME_DIR") == nullptr) {
        runtime.reset(new vyrtest::TempDir());
        ::setenv("VYR_RUNTIME_DIR", runtime->dir().c_str(), 1);
    }
    benchmark::Initialize(&argc, argv);
    // The raw peer first, before any thread of ours exists.
    vyrbench::RawEcho raw(1 + kCallers, kPayload);
    if (!raw.ok() || !startBinderServer()) {
        std::fprintf(stderr, "vyrdroid_roundtrip_bench: cannot start the server processes\n");
        stopBinderServer();
        return 1;
    }
    g_raw = &raw;
    benchmark::RunSpecifiedBenchmarks();
    g_remote.clear();
    stopBinderServer();
    if (g_idle.ratio > 0) {
        std::printf("one caller: transaction / raw round trip %.2f (target <= 1.10)\n", g_idle.ratio);
    }
    if (g_loaded.ratio > 0) {
        std::printf("%zu callers: %.0f transactions/s beside %.0f raw ping-pongs/s, ratio %.2f\n", kCallers,
                    g_loaded.oursPerSec, g_loaded.rawPerSec, g_loaded.ratio);
    }
    return 0;
}
