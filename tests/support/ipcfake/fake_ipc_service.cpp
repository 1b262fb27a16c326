#include "vyrtest/fake_ipc_service.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <unistd.h>

#include "IpcService.h"

namespace vyrtest {

namespace {

struct FakeState {
    std::mutex mutex;
    Json::Value requests{Json::arrayValue};
    std::atomic<bool> fail{false};
    pemora::ipc::IpcService* service = nullptr;
};

class TableMethod : public pemora::ipc::CallbackMethod {
public:
    TableMethod(std::string name, FakeAnswer answer, FakeState* state)
        : m_name(std::move(name)), m_answer(std::move(answer)), m_state(state) {}
    bool call(const Json::Value& param, Json::Value& result) override {
        Json::Value req(Json::objectValue);
        req["method"] = m_name;
        if (!param.isNull()) req["param"] = param;
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->requests.append(req);
        }
        if (m_state->fail) return false;
        result = m_answer(param);
        return true;
    }
    std::string getName() override { return m_name; }

private:
    std::string m_name;
    FakeAnswer m_answer;
    FakeState* m_state;
};

class ControlMethod : public pemora::ipc::CallbackMethod {
public:
    using Fn = std::function<void(const Json::Value&, Json::Value&)>;
    ControlMethod(std::string name, Fn fn) : m_name(std::move(name)), m_fn(std::move(fn)) {}
    bool call(const Json::Value& param, Json::Value& result) override {
        m_fn(param, result);
        return true;
    }
    std::string getName() override { return m_name; }

private:
    std::string m_name;
    Fn m_fn;
};

}  // namespace

int runFakeService(const std::string& name, const FakeMethods& methods) {
    static FakeState state;
    static pemora::ipc::IpcService service;
    state.service = &service;
    if (!service.setName(name)) {
        std::fprintf(stderr, "fake %s: name taken or bad\n", name.c_str());
        return 1;
    }
    for (const auto& m : methods) {
        service.addMethod(new TableMethod(m.first, m.second, &state));
    }
    service.addMethod(new ControlMethod("fakeRequests", [](const Json::Value&, Json::Value& r) {
        std::lock_guard<std::mutex> lock(state.mutex);
        r = state.requests;
    }));
    service.addMethod(new ControlMethod("fakeRaise", [](const Json::Value& p, Json::Value& r) {
        state.service->raiseEvent(p["type"].asInt(), p["id"].asInt(), p["data"]);
        r = true;
    }));
    service.addMethod(new ControlMethod("fakeFail", [](const Json::Value& p, Json::Value& r) {
        state.fail = p.asBool();
        r = true;
    }));
    if (!service.start()) {
        std::fprintf(stderr, "fake %s: cannot serve\n", name.c_str());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        ::pause();
    }
}

bool FakeService::start(const std::string& program, const std::string& name) {
    m_name = name;
    m_client.reset();
    return m_child.start({builtProgram(program)}) && m_child.waitForOutput("ready", 20000);
}

void FakeService::kill() {
    m_client.reset();
    m_child.kill(SIGKILL);
    m_child.wait();
}

bool FakeService::control(const std::string& method, const Json::Value& param, Json::Value* reply) {
    if (!m_client) {
        auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
        if (!client->init(m_name)) return false;
        m_client = client;
    }
    Json::Value req(Json::objectValue);
    req["method"] = method;
    req["param"] = param;
    return m_client->sendCmd(req, *reply);
}

Json::Value FakeService::requests() {
    Json::Value reply;
    return control("fakeRequests", Json::Value(), &reply) ? reply : Json::Value();
}

bool FakeService::raise(int type, int id, const Json::Value& data) {
    Json::Value p(Json::objectValue), reply;
    p["type"] = type;
    p["id"] = id;
    p["data"] = data;
    return control("fakeRaise", p, &reply);
}

bool FakeService::setFail(bool fail) {
    Json::Value reply;
    return control("fakeFail", fail, &reply);
}

}  // namespace vyrtest
