// The JSON IPC service and its handler pool at their caps: many more callers
// than workers, handlers that block, events raised meanwhile and links closed
// with calls in flight. Every call is answered (or fails with its link) and
// nothing hangs; a watchdog ends the program if something does.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "IpcService.h"
#include "ipc_fixture.h"
#include "raw_link.h"
#include "vyrtest/wait.h"
#include "worker_pool.h"

namespace {

// Runs `body` on a thread of its own; when it has not finished within the
// bound, the program ends with `what` (a hang is never waited out).
void withWatchdog(const char* what, const std::function<void()>& body, int boundMs = 120000) {
    vyrtest::Gate done;
    std::thread t([&] {
        body();
        done.open();
    });
    if (!done.wait(boundMs)) {
        std::fprintf(stderr, "watchdog: %s did not finish\n", what);
        std::_Exit(1);
    }
    t.join();
}

TEST(IpcStress, HandlerPoolsOfOneToSixteenRunEveryJobWithinTheirCap) {
    for (size_t cap : {1u, 2u, 4u, 16u}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        withWatchdog("a pool at its cap", [&] {
            pemora::ipc::detail::WorkerPool pool(cap);
            std::atomic<int> running{0};
            std::atomic<int> most{0};
            vyrtest::Recorder<int> ran;
            vyrtest::Gate release;
            const int perPoster = static_cast<int>(4 * cap);
            std::vector<std::thread> posters;
            for (int p = 0; p < 8; ++p) {
                posters.emplace_back([&] {
                    for (int i = 0; i < perPoster; ++i) {
                        ASSERT_TRUE(pool.post([&] {
                            int now = ++running;
                            int seen = most.load();
                            while (now > seen && !most.compare_exchange_weak(seen, now)) {
                            }
                            release.wait();
                            --running;
                            ran.add(1);
                        }));
                    }
                });
            }
            for (auto& t : posters) {
                t.join();
            }
            release.open();
            // Every job runs once the blocked ones let go.
            EXPECT_TRUE(ran.waitCount(static_cast<size_t>(8 * perPoster)));
            EXPECT_EQ(static_cast<size_t>(8 * perPoster), ran.size());
            EXPECT_LE(most.load(), static_cast<int>(cap));
            EXPECT_GE(most.load(), 1);
            // A stop while others still post: later posts are refused, nothing waits.
            std::thread late([&] {
                while (pool.post([] {})) {
                }
            });
            pool.stop();
            late.join();
            EXPECT_FALSE(pool.post([] {}));
        });
    }
}

// "block" waits the given milliseconds (at most 50) and answers its param's
// "seq"; "quick" answers at once on the reader; "raise" raises one event.
class Handlers {
public:
    bool block(const Json::Value& param, Json::Value& result) {
        started.open();
        const int ms = std::min(50, std::max(0, param["ms"].asInt()));
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        result = param["seq"];
        return true;
    }
    bool quick(const Json::Value& param, Json::Value& result) {
        result = param["seq"];
        return true;
    }
    bool raise(const Json::Value& param, Json::Value& result) {
        svc->raiseEvent(3, param["seq"].asInt(), Json::Value());
        result = param["seq"];
        return true;
    }
    pemora::ipc::IpcService* svc = nullptr;
    vyrtest::Gate started;  // a blocking handler has begun
};

constexpr int kEventType = 3;

TEST(IpcStress, FourTimesThePoolOfCallersWithBlockingHandlersEventsAndCutLinks) {
    using Method = pemora::ipc::RpcMethod<Handlers>;
    Handlers handlers;
    pemora::ipc::IpcService svc;
    handlers.svc = &svc;
    ASSERT_TRUE(svc.setName("stress.cap"));
    ASSERT_TRUE(svc.addMethod(new Method("block", &handlers, &Handlers::block)));
    ASSERT_TRUE(svc.addMethod((new Method("quick", &handlers, &Handlers::quick))->markQuick()));
    ASSERT_TRUE(svc.addMethod(new Method("raise", &handlers, &Handlers::raise)));
    ASSERT_TRUE(svc.start());

    // 4 links of 80 callers each: 320 calls at once against a pool of 64.
    constexpr int kLinks = 4;
    constexpr int kCallersPerLink = 80;
    constexpr int kCallsEach = 6;
    std::vector<std::shared_ptr<pemora::ipc::CommonIPCClient>> clients;
    std::vector<std::shared_ptr<vyrtest::Recorder<int>>> events;
    for (int l = 0; l < kLinks; ++l) {
        auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
        auto seen = std::make_shared<vyrtest::Recorder<int>>();
        ASSERT_TRUE(
            client->addEventHandler(kEventType, [seen](int id, const Json::Value&) { seen->add(id); }));
        ASSERT_TRUE(client->init("stress.cap"));
        clients.push_back(client);
        events.push_back(seen);
    }
    std::atomic<int> answered{0};
    std::atomic<int> wrong{0};
    std::atomic<int> raised{0};
    withWatchdog("callers at the service's cap", [&] {
        std::vector<std::thread> callers;
        for (int l = 0; l < kLinks; ++l) {
            for (int c = 0; c < kCallersPerLink; ++c) {
                callers.emplace_back([&, l, c] {
                    for (int i = 0; i < kCallsEach; ++i) {
                        const int seq = (l * kCallersPerLink + c) * kCallsEach + i;
                        const char* method = i % 3 == 0 ? "block" : i % 3 == 1 ? "quick" : "raise";
                        Json::Value param(Json::objectValue);
                        param["seq"] = seq;
                        param["ms"] = 2;
                        Json::Value reply;
                        if (clients[l]->sendCmd(ipctest::call(method, param), reply) && reply == seq) {
                            ++answered;
                            raised += method[0] == 'r' ? 1 : 0;
                        } else {
                            ++wrong;
                        }
                    }
                });
            }
        }
        // Meanwhile links that leave with calls in flight, and one that leaves
        // half way through a frame: their handlers run on, the others do not notice.
        for (int r = 0; r < 8; ++r) {
            ipctest::RawLink cut("stress.cap");
            ASSERT_TRUE(cut.ok());
            ASSERT_TRUE(cut.greet());
            for (int k = 0; k < 8; ++k) {
                Json::Value msg(Json::objectValue);
                msg["t"] = "call";
                msg["id"] = static_cast<Json::UInt64>(k + 1);
                msg["req"] = ipctest::call("block", Json::Value(Json::objectValue));
                msg["req"]["param"]["ms"] = 20;
                ASSERT_TRUE(cut.sendJson(msg));
            }
            if (r % 2 == 1) {
                ASSERT_TRUE(cut.sendRaw(std::string("\0\0\1\0{\"t\":", 9)));
            }
        }
        for (auto& t : callers) {
            t.join();
        }
    });
    EXPECT_EQ(kLinks * kCallersPerLink * kCallsEach, answered.load());
    EXPECT_EQ(0, wrong.load());
    // Every linked client got every event raised.
    for (int l = 0; l < kLinks; ++l) {
        EXPECT_TRUE(events[l]->waitCount(static_cast<size_t>(raised.load()))) << "link " << l;
        EXPECT_EQ(static_cast<size_t>(raised.load()), events[l]->size()) << "link " << l;
    }
    // And the service still serves a newcomer at once.
    auto late = ipctest::linkedClient("stress.cap");
    ASSERT_TRUE(late);
    Json::Value reply;
    Json::Value param(Json::objectValue);
    param["seq"] = 99;
    EXPECT_TRUE(late->sendCmd(ipctest::call("quick", param), reply));
    EXPECT_EQ(99, reply.asInt());
    late.reset();
    clients.clear();
    withWatchdog("the service's stop", [&] { svc.stop(); });
}

TEST(IpcStress, AServiceStoppedUnderBlockedCallersLetsEveryCallReturn) {
    using Method = pemora::ipc::RpcMethod<Handlers>;
    Handlers handlers;
    auto svc = std::make_unique<pemora::ipc::IpcService>();
    ASSERT_TRUE(svc->setName("stress.stop"));
    ASSERT_TRUE(svc->addMethod(new Method("block", &handlers, &Handlers::block)));
    ASSERT_TRUE(svc->start());
    constexpr int kCallers = 128;
    std::vector<std::shared_ptr<pemora::ipc::CommonIPCClient>> clients;
    for (int l = 0; l < 2; ++l) {
        clients.push_back(ipctest::linkedClient("stress.stop"));
        ASSERT_TRUE(clients.back());
    }
    vyrtest::Recorder<bool> results;
    withWatchdog("callers of a stopping service", [&] {
        std::vector<std::thread> callers;
        for (int c = 0; c < kCallers; ++c) {
            callers.emplace_back([&, c] {
                Json::Value param(Json::objectValue);
                param["seq"] = c;
                param["ms"] = 20;
                Json::Value reply;
                bool ok = clients[c % 2]->sendCmd(ipctest::call("block", param), reply);
                results.add(!ok || reply == c);  // answered right, or failed with the link
            });
        }
        ASSERT_TRUE(handlers.started.wait());
        svc->stop();
        for (auto& t : callers) {
            t.join();
        }
    });
    ASSERT_EQ(static_cast<size_t>(kCallers), results.size());
    for (bool right : results.values()) {
        EXPECT_TRUE(right);
    }
    // The calls after the stop fail at once.
    Json::Value reply;
    EXPECT_FALSE(clients[0]->sendCmd(ipctest::call("block", Json::Value(Json::objectValue)), reply));
}

}  // namespace
