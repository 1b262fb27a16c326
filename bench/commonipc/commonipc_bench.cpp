// A child process serves a "ping" method and a raw echo socket; the parent
// measures calls per second and the round trip of each.
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CommonIPCClient.h"
#include "CommonIPCServer.h"

namespace {

constexpr size_t kPingBytes = 64;  // about the size of a small call's frame
int g_raw = -1;
std::string g_service;

class Ping {
public:
    bool ping(const Json::Value& param, Json::Value& result) {
        result = param;
        return true;
    }
};

[[noreturn]] void serveChild(int raw, int ready) {
    static Ping ping;
    pemora::ipc::IpcService svc;
    if (!svc.setName(g_service) ||
        !svc.addMethod(new pemora::ipc::RpcMethod<Ping>("ping", &ping, &Ping::ping)) || !svc.start()) {
        _exit(1);
    }
    char c = 1;
    if (::write(ready, &c, 1) != 1) {
        _exit(1);
    }
    char buf[kPingBytes];
    for (;;) {
        size_t got = 0;
        while (got < sizeof buf) {
            ssize_t n = ::read(raw, buf + got, sizeof buf - got);
            if (n <= 0) {
                _exit(0);
            }
            got += size_t(n);
        }
        if (::write(raw, buf, sizeof buf) != ssize_t(sizeof buf)) {
            _exit(0);
        }
    }
}

void BM_RawUnixPingPong(benchmark::State& state) {
    char buf[kPingBytes] = {};
    for (auto _ : state) {
        if (::write(g_raw, buf, sizeof buf) != ssize_t(sizeof buf)) {
            state.SkipWithError("raw write failed");
            break;
        }
        size_t got = 0;
        while (got < sizeof buf) {
            ssize_t n = ::read(g_raw, buf + got, sizeof buf - got);
            if (n <= 0) {
                state.SkipWithError("raw read failed");
                return;
            }
            got += size_t(n);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawUnixPingPong)->UseRealTime();

void BM_JsonMethodCall(benchmark::State& state) {
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    if (!client->init(g_service)) {
        state.SkipWithError("cannot link");
        return;
    }
    Json::Value req(Json::objectValue);
    req["method"] = "ping";
    int seq = 0;
    for (auto _ : state) {
        req["param"]["seq"] = ++seq;
        Json::Value reply;
        if (!client->sendCmd(req, reply)) {
            state.SkipWithError("call failed");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonMethodCall)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    g_service = "bench." + std::to_string(::getpid());
    int pair[2];
    int ready[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0 || ::pipe(ready) != 0) {
        std::perror("commonipc_bench");
        return 1;
    }
    // Fork before any thread exists.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pair[0]);
        ::close(ready[0]);
        serveChild(pair[1], ready[1]);
    }
    ::close(pair[1]);
    ::close(ready[1]);
    char c;
    if (child < 0 || ::read(ready[0], &c, 1) != 1) {
        std::fprintf(stderr, "commonipc_bench: the serving process did not start\n");
        return 1;
    }
    g_raw = pair[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::close(g_raw);
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    return 0;
}
