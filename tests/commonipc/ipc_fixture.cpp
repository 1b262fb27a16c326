#include "ipc_fixture.h"

namespace ipctest {

bool startServer(vyrtest::ChildProcess& child, const std::string& name, bool block,
                 const std::vector<std::string>& env) {
    std::vector<std::string> argv = {vyrtest::builtProgram("ipc_test_server"), name};
    if (block) {
        argv.push_back("--block");
    }
    if (!child.start(argv, env)) {
        return false;
    }
    if (!child.waitForOutput("ready", 20000)) {
        return false;
    }
    if (block) {
        // "ready" comes before the blocking loop listens; wait for the socket.
        return vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "--wait", "20000", name}) == 0;
    }
    return true;
}

std::shared_ptr<pemora::ipc::CommonIPCClient> linkedClient(const std::string& name) {
    auto c = std::make_shared<pemora::ipc::CommonIPCClient>();
    return c->init(name) ? c : nullptr;
}

Json::Value parse(const std::string& text) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    Json::Value v;
    std::string err;
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

Json::Value call(const std::string& method, const Json::Value& param) {
    Json::Value req(Json::objectValue);
    req["method"] = method;
    if (!param.isNull()) {
        req["param"] = param;
    }
    return req;
}

}  // namespace ipctest
