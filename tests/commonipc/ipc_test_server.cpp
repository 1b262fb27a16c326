// Test peer: a service program with methods that exercise the transport.
//   ipc_test_server NAME [--block]
// Prints "ready" once it serves (with --block it serves on the main thread and
// prints "ready" just before).
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <unistd.h>

#include "CommonIPCServer.h"

namespace {

using pemora::ipc::CommonIPCServer;
using pemora::ipc::RpcMethod;

class TestService {
public:
    bool echo(const Json::Value& param, Json::Value& result) {
        result = param;
        return true;
    }
    bool fail(const Json::Value& param, Json::Value& result) {
        result = param;
        return false;
    }
    // A JSON accessor on the wrong type throws: the call must fail alone.
    bool needInt(const Json::Value& param, Json::Value& result) {
        result = param.asInt() + 1;
        return true;
    }
    bool raise(const Json::Value& param, Json::Value&) {
        Json::Value data = param["data"];
        CommonIPCServer::getInstance().eventCallback(param["type"].asInt(), param["id"].asInt(), data);
        return true;
    }
    // Blocks until `count` calls with the same key are inside: only a service
    // that runs handlers concurrently can answer.
    bool gather(const Json::Value& param, Json::Value& result) {
        std::string key = param["key"].asString();
        int count = param["count"].asInt();
        std::unique_lock<std::mutex> lock(m_mutex);
        int n = ++m_arrived[key];
        m_cv.notify_all();
        m_cv.wait(lock, [&] { return m_arrived[key] >= count; });
        result = n;
        return true;
    }
    // Returns once `count` calls of "gather" with the key are inside.
    bool waitArrived(const Json::Value& param, Json::Value& result) {
        std::string key = param["key"].asString();
        int count = param["count"].asInt();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_arrived[key] >= count; });
        result = m_arrived[key];
        return true;
    }
    bool pid(const Json::Value&, Json::Value& result) {
        result = static_cast<Json::Int64>(::getpid());
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::string, int> m_arrived;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--block") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: ipc_test_server NAME [--block]\n");
        return 2;
    }
    bool block = argc == 3;
    static TestService svc;
    CommonIPCServer& server = CommonIPCServer::getInstance();
    if (!server.instantiate(argv[1])) {
        return 1;
    }
    server.addMethod(new RpcMethod<TestService>("echo", &svc, &TestService::echo));
    server.addMethod(new RpcMethod<TestService>("fail", &svc, &TestService::fail));
    server.addMethod(new RpcMethod<TestService>("needInt", &svc, &TestService::needInt));
    server.addMethod(new RpcMethod<TestService>("raise", &svc, &TestService::raise));
    server.addMethod(new RpcMethod<TestService>("gather", &svc, &TestService::gather));
    server.addMethod(new RpcMethod<TestService>("waitArrived", &svc, &TestService::waitArrived));
    server.addMethod(new RpcMethod<TestService>("pid", &svc, &TestService::pid));
    if (block) {
        std::printf("ready\n");
        std::fflush(stdout);
        server.startLoop(true);
        return 1;
    }
    if (!server.startLoop(false)) {
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        ::pause();
    }
}
