// Calls between real processes: the peer program serves or calls an echo service.
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>
#include <binder/ProcessState.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "echo_interface.h"
#include "peer_process.h"

using namespace android;

namespace {

sp<vyrtest::IEcho> echoOf(const char* name) {
    return interface_cast<vyrtest::IEcho>(defaultServiceManager()->getService(String16(name)));
}

TEST(CrossProcessTest, EchoSeesTheCallersPid) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<IBinder> binder = defaultServiceManager()->getService(String16("peer.echo"));
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(binder->localBinder(), nullptr);
    EXPECT_EQ(binder->queryLocalInterface(vyrtest::IEcho::descriptor), nullptr);
    EXPECT_EQ(binder->getInterfaceDescriptor(), String16("vyr.test.IEcho"));
    EXPECT_EQ(binder->pingBinder(), NO_ERROR);
    sp<vyrtest::IEcho> echo = interface_cast<vyrtest::IEcho>(binder);
    int32_t value = 0, pid = 0, uid = -1;
    EXPECT_EQ(echo->echo(String8("across"), -12, &value, &pid, &uid), String8("across"));
    EXPECT_EQ(value, -12);
    EXPECT_EQ(pid, getpid());
    EXPECT_EQ(uid, static_cast<int32_t>(geteuid()));
    // The same remote object gives the same proxy on every lookup.
    EXPECT_EQ(defaultServiceManager()->getService(String16("peer.echo")), binder);
    Vector<String16> names = defaultServiceManager()->listServices();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], String16("peer.echo"));
}

// This process starts no thread pool, yet the peer's nested call into our
// callback object is served while we wait for the peer's reply.
TEST(CrossProcessTest, CallbackObjectIsCalledBackWithoutThreadPool) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<vyrtest::IEcho> echo = echoOf("peer.echo");
    ASSERT_NE(echo, nullptr);
    sp<IBinder> cb = new vyrtest::AddCallback(100);
    EXPECT_EQ(echo->callBack(cb, 5), 105);
    EXPECT_EQ(echo->callBack(cb, 6), 106);
    // The peer sees one proxy per remote object: the second hand-over is the same object.
    EXPECT_EQ(echo->keepCallback(cb), 0);
    EXPECT_EQ(echo->keepCallback(cb), 1);
    EXPECT_EQ(echo->keepCallback(new vyrtest::AddCallback(1)), 0);
}

// A callback of a serving process that calls back into a pool-serving peer:
// nested calls three levels deep do not deadlock.
TEST(CrossProcessTest, NestedCallsThroughThreadPoolPeer) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve-pool", "peer.pool", "READY"));
    sp<vyrtest::IEcho> echo = echoOf("peer.pool");
    ASSERT_NE(echo, nullptr);
    ProcessState::self()->startThreadPool();
    ProcessState::self()->startThreadPool();  // harmless again

    // Our callback itself calls the peer while the peer waits for it.
    struct Relay : public BBinder {
        sp<vyrtest::IEcho> echo;
        status_t onTransact(uint32_t code, const Parcel& data, Parcel* reply, uint32_t flags) override {
            if (code != 1) {
                return BBinder::onTransact(code, data, reply, flags);
            }
            int32_t n = data.readInt32();
            reply->writeInt32(echo->callBack(new vyrtest::AddCallback(1000), n) + 1);
            return NO_ERROR;
        }
    };
    sp<Relay> relay = new Relay();
    relay->echo = echo;
    EXPECT_EQ(echo->callBack(relay, 1), 1002);
    relay->echo.clear();
}

TEST(CrossProcessTest, EightThreadsCallAtOnce) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<vyrtest::IEcho> echo = echoOf("peer.echo");
    ASSERT_NE(echo, nullptr);
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            sp<IBinder> cb = new vyrtest::AddCallback(t);
            for (int i = 0; i < 100; ++i) {
                int32_t value = 0, pid = 0, uid = 0;
                String8 text = String8::format("t%d-%d", t, i);
                bool ok = echo->echo(text, t * 1000 + i, &value, &pid, &uid) == text &&
                          value == t * 1000 + i && echo->callBack(cb, i) == i + t;
                if (ok) {
                    ++good;
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(good.load(), 800);
}

// Oneway calls sent back to back on one connection are all served, in order,
// before the two-way call that follows them.
TEST(CrossProcessTest, OnewayCallsArriveInOrder) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<IBinder> binder = defaultServiceManager()->getService(String16("peer.echo"));
    ASSERT_NE(binder, nullptr);
    Parcel tick;
    tick.writeInterfaceToken(vyrtest::IEcho::descriptor);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(binder->transact(vyrtest::kTick, tick, nullptr, IBinder::FLAG_ONEWAY), NO_ERROR);
    }
    Parcel reply;
    ASSERT_EQ(binder->transact(vyrtest::kTicks, tick, &reply), NO_ERROR);
    EXPECT_EQ(reply.readInt32(), 500);
}

TEST(CrossProcessTest, OnewayCallDoesNotWaitForAReply) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<IBinder> binder = defaultServiceManager()->getService(String16("peer.echo"));
    ASSERT_NE(binder, nullptr);
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    ASSERT_EQ(binder->linkToDeath(deaths), NO_ERROR);
    Parcel data, reply;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    // The peer exits while serving the call; a oneway call does not care.
    EXPECT_EQ(binder->transact(vyrtest::kExit, data, &reply, IBinder::FLAG_ONEWAY), NO_ERROR);
    EXPECT_EQ(reply.dataSize(), 0u);
    EXPECT_TRUE(deaths->waitFor(1));
    EXPECT_EQ(peer.proc().wait(20000), 0);
}

}  // namespace
