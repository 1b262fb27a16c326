// A child process serves a quick "ping" method, another echoes raw messages;
// the parent times small calls beside raw Unix-socket ping-pongs of the same
// size, interleaved in one run: one caller (target: at most 1.5 times the raw
// round trip) and 8 concurrent callers on links of their own (target: raw
// ping-pongs per second at most 3 times the calls per second).
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "CommonIPCClient.h"
#include "CommonIPCServer.h"
#include "vyrbench/side_by_side.h"
#include "vyrbench/bench_args.h"

namespace {

constexpr size_t kPingBytes = 64;  // about the size of a small call's frame
constexpr size_t kCallers = 8;
constexpr int64_t kBlockOps = 200;
std::string g_service;
vyrbench::RawEcho* g_raw = nullptr;  // pair 0 for one caller, 1..8 for the crew
vyrbench::Ratio g_idle;
vyrbench::Ratio g_loaded;

class Ping {
public:
    bool ping(const Json::Value& param, Json::Value& result) {
        result = param;
        return true;
    }
};

[[noreturn]] void serveChild(int ready) {
    static Ping ping;
    pemora::ipc::IpcService svc;
    if (!svc.setName(g_service) ||
        !svc.addMethod((new pemora::ipc::RpcMethod<Ping>("ping", &ping, &Ping::ping))->markQuick()) ||
        !svc.start()) {
        _exit(1);
    }
    char c = 1;
    if (::write(ready, &c, 1) != 1) {
        _exit(1);
    }
    for (;;) {
        ::pause();
    }
}

// One linked client and its request.
struct Caller {
    std::shared_ptr<pemora::ipc::CommonIPCClient> client = std::make_shared<pemora::ipc::CommonIPCClient>();
    Json::Value req{Json::objectValue};
    int seq = 0;

    bool link() {
        req["method"] = "ping";
        return client->init(g_service);
    }
    bool call() {
        req["param"]["seq"] = ++seq;
        Json::Value reply;
        return client->sendCmd(req, reply) && reply["seq"].asInt() == seq;
    }
};

void BM_CallBesideRaw(benchmark::State& state) {
    Caller caller;
    if (!caller.link()) {
        state.SkipWithError("cannot link");
        return;
    }
    g_idle = vyrbench::sideBySide(
        state, kBlockOps, [&] { return vyrbench::timeOps(kBlockOps, [&] { return caller.call(); }); },
        [] { return vyrbench::timeOps(kBlockOps, [] { return g_raw->pingPong(0); }); });
}
BENCHMARK(BM_CallBesideRaw)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_8CallersBeside8Raw(benchmark::State& state) {
    std::vector<Caller> callers(kCallers);
    for (Caller& c : callers) {
        if (!c.link()) {
            state.SkipWithError("cannot link");
            return;
        }
    }
    vyrbench::Crew crew(kCallers);
    g_loaded = vyrbench::sideBySide(
        state, kBlockOps * static_cast<int64_t>(kCallers),
        [&] {
            return crew.run([&](size_t i) {
                return vyrbench::timeOps(kBlockOps, [&] { return callers[i].call(); }) >= 0;
            });
        },
        [&] {
            return crew.run([](size_t i) {
                return vyrbench::timeOps(kBlockOps, [i] { return g_raw->pingPong(1 + i); }) >= 0;
            });
        });
}
BENCHMARK(BM_8CallersBeside8Raw)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (int rc = vyrbench::checkArgs(argc, argv); rc >= 0) {
        return rc;
    }
    std::signal(SIGPIPE, SIG_IGN);
    g_service = "bench." + std::to_string(::getpid());
    // Both peers are forked before any thread exists.
    vyrbench::RawEcho raw(1 + kCallers, kPingBytes);
    int ready[2];
    if (!raw.ok() || ::pipe(ready) != 0) {
        std::perror("commonipc_bench");
        return 1;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        serveChild(ready[1]);
    }
    ::close(ready[1]);
    char c;
    if (child < 0 || ::read(ready[0], &c, 1) != 1) {
        std::fprintf(stderr, "commonipc_bench: the serving process did not start\n");
        return 1;
    }
    g_raw = &raw;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_idle.ratio > 0) {
        std::printf("one caller: call / raw round trip %.2f (target <= 1.50)\n", g_idle.ratio);
    }
    if (g_loaded.ratio > 0) {
        std::printf("%zu callers: %.0f calls/s beside %.0f raw ping-pongs/s, ratio %.2f (target <= 3.00)\n",
                    kCallers, g_loaded.oursPerSec, g_loaded.rawPerSec, g_loaded.ratio);
    }
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    return 0;
}
