// Method calls between processes: replies, false answers, errors, concurrency.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ipc_fixture.h"

using ipctest::call;
using ipctest::parse;

TEST(IpcCall, RepliesCarryTheHandlersResult) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "calls"));
    auto client = ipctest::linkedClient("calls");
    ASSERT_TRUE(client);

    struct Case {
        const char* method;
        const char* param;  // nullptr: no "param" member
        bool ok;
        const char* reply;
    } cases[] = {
        {"echo", R"({"text":"hé","n":[1,2,{"b":true}]})", true, R"({"text":"hé","n":[1,2,{"b":true}]})"},
        {"echo", nullptr, true, "null"},
        {"echo", "50", true, "50"},
        {"fail", R"({"why":"no microphone"})", false, R"({"why":"no microphone"})"},
        {"needInt", "41", true, "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Json::Value reply;
        EXPECT_EQ(client->sendCmd(call(c.method, c.param ? parse(c.param) : Json::Value()), reply), c.ok);
        EXPECT_EQ(reply, parse(c.reply));
    }
    EXPECT_TRUE(client->isLinked());
}

TEST(IpcCall, FailedCallsLeaveTheReplyAndTheLinkAlone) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "errors"));
    auto client = ipctest::linkedClient("errors");
    ASSERT_TRUE(client);

    Json::Value noMethod(Json::objectValue);
    noMethod["param"] = 1;
    Json::Value badMethod(Json::objectValue);
    badMethod["method"] = 7;
    const Json::Value requests[] = {
        call("needInt", "not a number"),  // the handler's accessor throws
        call("needInt", parse(R"({"a":1})")), call("noSuchMethod"), noMethod, badMethod,
        Json::Value("just a string"),
    };
    for (const auto& req : requests) {
        Json::Value reply("untouched");
        EXPECT_FALSE(client->sendCmd(req, reply)) << req.toStyledString();
        EXPECT_EQ(reply, Json::Value("untouched"));
        EXPECT_TRUE(client->isLinked());
    }
    Json::Value reply;
    EXPECT_TRUE(client->sendCmd(call("echo", 3), reply));
    EXPECT_EQ(reply, Json::Value(3));
}

TEST(IpcCall, HandlersRunConcurrentlyForSeveralClientProcesses) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "together"));
    // "gather" answers only once all five calls are inside the service at once.
    const std::string req = R"({"method":"gather","param":{"key":"k","count":5}})";
    std::vector<std::unique_ptr<vyrtest::ChildProcess>> procs;
    for (int i = 0; i < 3; ++i) {
        procs.emplace_back(new vyrtest::ChildProcess);
        ASSERT_TRUE(procs.back()->start({vyrtest::builtProgram("ipccall"), "together", req}));
    }
    auto client = ipctest::linkedClient("together");
    ASSERT_TRUE(client);
    std::vector<std::future<bool>> mine;
    for (int i = 0; i < 2; ++i) {
        mine.push_back(std::async(std::launch::async, [&] {
            Json::Value reply;
            return client->sendCmd(parse(req), reply) && reply.isInt();
        }));
    }
    for (auto& f : mine) {
        EXPECT_TRUE(f.get());
    }
    for (auto& p : procs) {
        EXPECT_EQ(p->wait(30000), 0) << p->output();
    }
}

TEST(IpcCall, OversizedRequestIsRefusedBeforeSending) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "big"));
    auto client = ipctest::linkedClient("big");
    ASSERT_TRUE(client);
    Json::Value reply;
    EXPECT_FALSE(client->sendCmd(call("echo", std::string(5u << 20, 'x')), reply));
    EXPECT_TRUE(client->isLinked());
    // Just under the limit still goes through.
    std::string large((4u << 20) - 200, 'y');
    EXPECT_TRUE(client->sendCmd(call("echo", large), reply));
    EXPECT_EQ(reply.asString().size(), large.size());
}

TEST(IpcCall, NoServiceMeansNoLinkAndNoCall) {
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    Json::Value reply;
    EXPECT_FALSE(client->sendCmd(call("echo", 1), reply));  // before init
    EXPECT_FALSE(client->init("nobody.here"));
    EXPECT_FALSE(client->isLinked());
    EXPECT_FALSE(client->relink());
    EXPECT_FALSE(client->sendCmd(call("echo", 1), reply));
    EXPECT_FALSE(client->init("../escape"));
}
