// The short way of a call: quick handlers on the link's reader thread, and
// callers that read their own replies while others share the link.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "IpcService.h"
#include "ipc_fixture.h"
#include "vyrtest/wait.h"

namespace {

// Records the threads its handlers ran on; "hold" blocks until released.
class Recording {
public:
    bool where(const Json::Value& param, Json::Value& result) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        result = param;
        return true;
    }
    bool hold(const Json::Value&, Json::Value& result) {
        held.open();
        result = release.wait();
        return true;
    }
    size_t threadCount() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads.size();
    }
    vyrtest::Gate held;
    vyrtest::Gate release;

private:
    std::mutex m_mutex;
    std::set<std::thread::id> m_threads;
};

vyrtest::Recorder<int> g_events;
void onEvent(int id, const Json::Value&) {
    g_events.add(id);
}

class Deaths : public pemora::ipc::CommonIPCEvtListener {
public:
    void onLinkDied(std::shared_ptr<pemora::ipc::CommonIPCClient>) override { seen.open(); }
    vyrtest::Gate seen;
};

}  // namespace

TEST(IpcFastPath, QuickHandlersRunOnOneThreadPerLinkOthersAsBefore) {
    Recording quick;
    Recording plain;
    pemora::ipc::IpcService svc;
    ASSERT_TRUE(svc.setName("fast.where"));
    ASSERT_TRUE(svc.addMethod(
        (new pemora::ipc::RpcMethod<Recording>("quick", &quick, &Recording::where))->markQuick()));
    ASSERT_TRUE(svc.addMethod(new pemora::ipc::RpcMethod<Recording>("plain", &plain, &Recording::where)));
    ASSERT_TRUE(svc.addMethod(new pemora::ipc::RpcMethod<Recording>("hold", &plain, &Recording::hold)));
    ASSERT_TRUE(svc.start());
    auto client = ipctest::linkedClient("fast.where");
    ASSERT_TRUE(client);
    // Quick calls stay with the thread that reads. Which threads the others
    // run on is the scheduler's choice; that they still hand the reading on is
    // shown below by a blocked one.
    for (const char* method : {"quick", "plain"}) {
        for (int i = 0; i < 20; ++i) {
            Json::Value reply;
            ASSERT_TRUE(client->sendCmd(ipctest::call(method, i), reply));
            EXPECT_EQ(reply, i);
        }
    }
    EXPECT_EQ(quick.threadCount(), 1u) << "a quick call left the link's reader";
    // A blocking handler still leaves the link answering quick calls meanwhile.
    auto blocked = std::async(std::launch::async, [&] {
        Json::Value reply;
        return client->sendCmd(ipctest::call("hold"), reply) && reply.asBool();
    });
    ASSERT_TRUE(plain.held.wait());
    Json::Value reply;
    EXPECT_TRUE(client->sendCmd(ipctest::call("quick", 7), reply));
    EXPECT_EQ(reply, 7);
    plain.release.open();
    EXPECT_TRUE(blocked.get());
    svc.stop();
}

TEST(IpcFastPath, ManyCallersOnOneLinkEachGetTheirOwnReplyBesideEvents) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "fast.share"));
    g_events.clear();
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    auto deaths = std::make_shared<Deaths>();
    ASSERT_TRUE(client->addEventListener(5, onEvent));
    ASSERT_TRUE(client->init("fast.share", deaths));
    constexpr int kCallers = 8;
    constexpr int kCalls = 50;
    std::vector<std::future<int>> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.push_back(std::async(std::launch::async, [&, c] {
            int wrong = 0;
            for (int i = 0; i < kCalls; ++i) {
                // Every fifth call makes the service raise an event before it answers.
                Json::Value reply;
                int n = c * 1000 + i;
                if (i % 5 == 0) {
                    Json::Value p(Json::objectValue);
                    p["type"] = 5;
                    p["id"] = n;
                    p["data"] = Json::Value();
                    wrong += !client->sendCmd(ipctest::call("raise", p), reply);
                } else {
                    wrong += !client->sendCmd(ipctest::call("echo", n), reply) || reply != n;
                }
            }
            return wrong;
        }));
    }
    for (auto& f : callers) {
        EXPECT_EQ(f.get(), 0);
    }
    constexpr size_t kEvents = kCallers * kCalls / 5;
    ASSERT_TRUE(g_events.waitCount(kEvents));
    // Each caller's events came in the order it had them raised.
    std::vector<int> last(kCallers, -1);
    for (int id : g_events.values()) {
        int c = id / 1000;
        EXPECT_GT(id % 1000, last[static_cast<size_t>(c)]) << "event " << id << " out of order";
        last[static_cast<size_t>(c)] = id % 1000;
    }
    // With no call in flight the link is still watched: an event and the end
    // reach the client.
    Json::Value p(Json::objectValue);
    p["type"] = 5;
    p["id"] = 99999;
    p["data"] = Json::Value();
    Json::Value reply;
    ASSERT_TRUE(client->sendCmd(ipctest::call("raise", p), reply));
    EXPECT_TRUE(g_events.waitFor([](const int& id) { return id == 99999; }));
    srv.stop();
    EXPECT_TRUE(deaths->seen.wait());
    EXPECT_FALSE(client->isLinked());
}
