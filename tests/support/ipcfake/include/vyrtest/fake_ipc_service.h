#pragma once
// A fake of an outside JSON IPC service, run as its own program, and the test
// side that steers it. Besides its table the fake serves three control methods:
//   "fakeRequests"  the requests of table methods taken so far, in order
//                   ({"method", "param"} each, "param" only when sent)
//   "fakeRaise"     {"type", "id", "data"}: raises that event
//   "fakeFail"      true: every table method answers false from now on
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrtest/process.h"

namespace vyrtest {

using FakeAnswer = std::function<Json::Value(const Json::Value& param)>;
using FakeMethods = std::vector<std::pair<std::string, FakeAnswer>>;

// main() of a fake program: serves `name` until killed, printing "ready"
// once it takes calls. Returns non-zero when it cannot serve.
int runFakeService(const std::string& name, const FakeMethods& methods);

// The test's handle on a fake program.
class FakeService {
public:
    // Starts the program (built beside the tests) serving `name` and waits for "ready".
    bool start(const std::string& program, const std::string& name);
    // Kills the program (SIGKILL: the service goes away as in a crash) and reaps it.
    void kill();

    Json::Value requests();
    bool raise(int type, int id, const Json::Value& data);
    bool setFail(bool fail);
    ChildProcess& process() { return m_child; }

private:
    bool control(const std::string& method, const Json::Value& param, Json::Value* reply);

    ChildProcess m_child;
    std::string m_name;
    std::shared_ptr<pemora::ipc::CommonIPCClient> m_client;
};

}  // namespace vyrtest
