// Loss of a link is reported once, and relink restores it after a restart.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>

#include "ipc_fixture.h"
#include "vyrtest/wait.h"

namespace {

class DeathCounter : public pemora::ipc::CommonIPCEvtListener {
public:
    void onLinkDied(std::shared_ptr<pemora::ipc::CommonIPCClient> client) override {
        linkedAtNotice = client && client->isLinked();
        sameClient = client.get() == expected;
        deaths.add(++count);
    }
    pemora::ipc::CommonIPCClient* expected = nullptr;
    std::atomic<int> count{0};
    std::atomic<bool> linkedAtNotice{true};
    std::atomic<bool> sameClient{false};
    vyrtest::Recorder<int> deaths;
};

}  // namespace

TEST(IpcLink, DiedOnceWhenTheServiceExitsThenRelinks) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "phoenix"));
    auto listener = std::make_shared<DeathCounter>();
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    listener->expected = client.get();
    ASSERT_TRUE(client->init("phoenix", listener));

    srv.stop();
    ASSERT_TRUE(listener->deaths.waitCount(1));
    EXPECT_TRUE(listener->sameClient);
    EXPECT_FALSE(listener->linkedAtNotice);
    EXPECT_FALSE(client->isLinked());
    EXPECT_FALSE(client->relink());
    Json::Value reply;
    EXPECT_FALSE(client->sendCmd(ipctest::call("echo", 1), reply));

    vyrtest::ChildProcess again;
    ASSERT_TRUE(ipctest::startServer(again, "phoenix"));
    EXPECT_TRUE(client->relink());
    EXPECT_TRUE(client->isLinked());
    EXPECT_TRUE(client->relink());  // a live link stays
    ASSERT_TRUE(client->sendCmd(ipctest::call("pid"), reply));
    EXPECT_EQ(reply.asInt(), again.pid());
    // A failed relink attempt is not a second loss.
    EXPECT_EQ(listener->count.load(), 1);

    again.stop();
    ASSERT_TRUE(listener->deaths.waitCount(2));
    EXPECT_EQ(listener->count.load(), 2);
}

TEST(IpcLink, CallInFlightFailsWhenTheServiceDies) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "dying"));
    auto client = ipctest::linkedClient("dying");
    ASSERT_TRUE(client);
    auto pending = std::async(std::launch::async, [&] {
        Json::Value reply;
        // Never completes on its own: only one of the two gatherers arrives.
        return client->sendCmd(ipctest::parse(R"({"method":"gather","param":{"key":"x","count":2}})"), reply);
    });
    // The call is in flight once the service says it is inside the handler.
    auto probe = ipctest::linkedClient("dying");
    ASSERT_TRUE(probe);
    Json::Value inside;
    ASSERT_TRUE(
        probe->sendCmd(ipctest::parse(R"({"method":"waitArrived","param":{"key":"x","count":1}})"), inside));
    srv.kill(SIGKILL);
    EXPECT_FALSE(pending.get());
    EXPECT_FALSE(client->isLinked());
}

TEST(IpcLink, BlockingLoopServesOnTheMainThread) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "blocking", true));
    auto client = ipctest::linkedClient("blocking");
    ASSERT_TRUE(client);
    Json::Value reply;
    EXPECT_TRUE(client->sendCmd(ipctest::call("echo", "hi"), reply));
    EXPECT_EQ(reply, Json::Value("hi"));
}
