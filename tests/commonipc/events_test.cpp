// Events raised by a service reach every listener of their type, and only those.
#include <gtest/gtest.h>

#include "CommonIPCServer.h"
#include "ipc_fixture.h"
#include "vyrtest/wait.h"

namespace {

vyrtest::Recorder<ipctest::Seen> g_a;
vyrtest::Recorder<ipctest::Seen> g_b;
void listenA1(int id, const Json::Value& data) {
    g_a.add({1, id, data});
}
void listenB1(int id, const Json::Value& data) {
    g_b.add({1, id, data});
}
void listenB2(int id, const Json::Value& data) {
    g_b.add({2, id, data});
}

Json::Value raise(int type, int id, const char* data) {
    Json::Value p(Json::objectValue);
    p["type"] = type;
    p["id"] = id;
    p["data"] = ipctest::parse(data);
    return ipctest::call("raise", p);
}

}  // namespace

TEST(IpcEvents, DeliveredByTypeToEveryListener) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "events"));
    auto a = std::make_shared<pemora::ipc::CommonIPCClient>();
    auto b = std::make_shared<pemora::ipc::CommonIPCClient>();
    ASSERT_TRUE(a->addEventListener(1, listenA1));
    ASSERT_TRUE(a->addEventListener(1, listenA1));  // once only
    ASSERT_TRUE(b->addEventListener(1, listenB1));
    ASSERT_TRUE(b->addEventListener(2, listenB2));
    ASSERT_TRUE(a->init("events"));
    ASSERT_TRUE(b->init("events"));

    // Raised by a third process; type 2 goes first, so a listener of type 1
    // that wrongly got it would have it before the type-1 event.
    std::string out;
    ASSERT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "events",
                                 Json::FastWriter().write(raise(2, 7, R"({"x":"two"})"))},
                                &out),
              0)
        << out;
    Json::Value reply;
    ASSERT_TRUE(a->sendCmd(raise(1, 8, R"({"name":"mic","card":1})"), reply));

    ASSERT_TRUE(g_a.waitCount(1));
    ASSERT_TRUE(g_b.waitCount(2));
    auto seenA = g_a.values();
    ASSERT_EQ(seenA.size(), 1u);
    EXPECT_EQ(seenA[0].type, 1);
    EXPECT_EQ(seenA[0].id, 8);
    EXPECT_EQ(seenA[0].data, ipctest::parse(R"({"name":"mic","card":1})"));
    auto seenB = g_b.values();
    ASSERT_EQ(seenB.size(), 2u);
    EXPECT_EQ(seenB[0].type, 2);
    EXPECT_EQ(seenB[0].data["x"], "two");
    EXPECT_EQ(seenB[1].type, 1);
    EXPECT_EQ(seenB[1].id, 8);
}

TEST(IpcEvents, ServiceInThisProcessReachesAWatcherProcess) {
    pemora::ipc::IpcService svc;
    ASSERT_TRUE(svc.setName("local.events"));
    ASSERT_TRUE(svc.start());
    vyrtest::ChildProcess watcher;
    ASSERT_TRUE(watcher.start({vyrtest::builtProgram("ipccall"), "--events", "local.events", "3", "1"}));
    ASSERT_TRUE(watcher.waitForOutput("watching", 20000));
    svc.raiseEvent(4, 1, ipctest::parse(R"({"ignored":true})"));
    svc.raiseEvent(3, 2, ipctest::parse(R"({"volume":30})"));
    EXPECT_EQ(watcher.wait(30000), 0);
    EXPECT_NE(watcher.output().find("3 2 {\"volume\":30}"), std::string::npos) << watcher.output();
    EXPECT_EQ(watcher.output().find("ignored"), std::string::npos);
    svc.stop();
}
