#pragma once
// Shared pieces of the transport tests: a service program in a child process
// and what the listeners saw (collected with vyrtest::Recorder<Seen>).
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "CommonIPCClient.h"
#include "vyrtest/process.h"

namespace ipctest {

// Spawns ipc_test_server NAME (extra "K=V" environment entries in env); false
// when it does not come up.
bool startServer(vyrtest::ChildProcess& child, const std::string& name, bool block = false,
                 const std::vector<std::string>& env = {});

// A linked client, or null.
std::shared_ptr<pemora::ipc::CommonIPCClient> linkedClient(const std::string& name);

Json::Value parse(const std::string& text);
Json::Value call(const std::string& method, const Json::Value& param = Json::Value());

// One event as a listener saw it.
struct Seen {
    int type;
    int id;
    Json::Value data;
};

}  // namespace ipctest
