// Naming, ownership of a name, refused links and an in-process service.
#include <gtest/gtest.h>

#include "CommonIPCServer.h"
#include "ipc_fixture.h"

namespace {

class Counter {
public:
    bool add(const Json::Value& param, Json::Value& result) {
        total += param.asInt();
        result = total;
        return true;
    }
    int total = 0;
};

}  // namespace

TEST(IpcService, NamesMustBePlainAndOwnedOnce) {
    const char* bad[] = {"", "a/b", "..", ".hidden", "x\n"};
    for (const char* name : bad) {
        pemora::ipc::IpcService svc;
        EXPECT_FALSE(svc.setName(name)) << name;
        EXPECT_FALSE(svc.start());
    }
    pemora::ipc::IpcService first;
    ASSERT_TRUE(first.setName("owned"));
    pemora::ipc::IpcService second;
    EXPECT_FALSE(second.setName("owned"));
    // Another process cannot take it either.
    vyrtest::ChildProcess other;
    ASSERT_TRUE(other.start({vyrtest::builtProgram("ipc_test_server"), "owned"}));
    EXPECT_EQ(other.wait(30000), 1);
}

TEST(IpcService, InProcessServiceAnswersAnotherProcess) {
    Counter counter;
    pemora::ipc::IpcService svc;
    ASSERT_TRUE(svc.setName("counter"));
    ASSERT_TRUE(svc.addMethod(new pemora::ipc::RpcMethod<Counter>("add", &counter, &Counter::add)));
    EXPECT_FALSE(svc.addMethod(new pemora::ipc::RpcMethod<Counter>("add", &counter, &Counter::add)));
    ASSERT_TRUE(svc.start());
    std::string out;
    ASSERT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":5})"}, &out),
              0);
    EXPECT_EQ(out, "5\n");
    ASSERT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":2})"}, &out),
              0);
    EXPECT_EQ(out, "7\n");
    svc.stop();
    EXPECT_NE(vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":1})"}), 0);
    // Served again after a stop.
    ASSERT_TRUE(svc.start());
    auto client = ipctest::linkedClient("counter");
    ASSERT_TRUE(client);
    Json::Value reply;
    EXPECT_TRUE(client->sendCmd(ipctest::call("add", 1), reply));
    EXPECT_EQ(reply, 8);
}

TEST(IpcService, RefusedLinksFailInitUntilTheCountIsUsed) {
    pemora::ipc::IpcService svc;
    ASSERT_TRUE(svc.setName("picky"));
    svc.refuseConnections(2);
    ASSERT_TRUE(svc.start());
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    EXPECT_FALSE(client->init("picky"));
    EXPECT_FALSE(client->relink());
    EXPECT_TRUE(client->relink());
    EXPECT_EQ(svc.clientCount(), 1u);
}
