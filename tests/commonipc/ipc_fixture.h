#pragma once
// Shared pieces of the transport tests: a service program in a child process
// and small helpers to wait on what the listeners saw.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrtest/process.h"

namespace ipctest {

// Spawns ipc_test_server NAME; false when it does not come up.
bool startServer(vyrtest::ChildProcess& child, const std::string& name, bool block = false);

// A linked client, or null.
std::shared_ptr<pemora::ipc::CommonIPCClient> linkedClient(const std::string& name);

Json::Value parse(const std::string& text);
Json::Value call(const std::string& method, const Json::Value& param = Json::Value());

// Collects (type, id, data) records from listener threads.
struct Seen {
    int type;
    int id;
    Json::Value data;
};
class Recorder {
public:
    void add(int type, int id, const Json::Value& data);
    // Waits until at least `n` records arrived (generous timeout as failure path).
    bool waitFor(size_t n);
    std::vector<Seen> all();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Seen> m_seen;
};

}  // namespace ipctest
