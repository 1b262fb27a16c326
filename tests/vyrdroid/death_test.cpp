// Death of a peer process: notices, later calls, stale registry entries.
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/stat.h>

#include "echo_interface.h"
#include "peer_process.h"
#include "vyrhost/runtime_dir.h"

using namespace android;

namespace {

sp<IBinder> serviceOf(const char* name) {
    return defaultServiceManager()->getService(String16(name));
}

// Starts a serving peer and returns its echo service (null on failure).
sp<IBinder> servedBy(vyrtest::PeerProcess& peer) {
    return peer.start("serve", "peer.echo", "READY") ? serviceOf("peer.echo") : nullptr;
}

TEST(DeathTest, EachRecipientIsToldOnceThenCallsFailAtOnce) {
    vyrtest::PeerProcess peer;
    sp<IBinder> binder = servedBy(peer);
    ASSERT_NE(binder, nullptr);
    sp<vyrtest::DeathCounter> first = new vyrtest::DeathCounter();
    sp<vyrtest::DeathCounter> second = new vyrtest::DeathCounter();
    sp<vyrtest::DeathCounter> unlinked = new vyrtest::DeathCounter();
    ASSERT_EQ(binder->linkToDeath(first), NO_ERROR);
    ASSERT_EQ(binder->linkToDeath(second), NO_ERROR);
    ASSERT_EQ(binder->linkToDeath(unlinked), NO_ERROR);
    EXPECT_EQ(binder->unlinkToDeath(unlinked), NO_ERROR);
    EXPECT_EQ(binder->unlinkToDeath(unlinked), NAME_NOT_FOUND);

    peer.killNow();
    ASSERT_TRUE(first->waitFor(1));
    ASSERT_TRUE(second->waitFor(1));
    EXPECT_TRUE(first->who() == binder);

    Parcel data, reply;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    EXPECT_EQ(binder->transact(vyrtest::kEcho, data, &reply), DEAD_OBJECT);
    EXPECT_FALSE(binder->isBinderAlive());
    EXPECT_EQ(binder->linkToDeath(first), DEAD_OBJECT);
    EXPECT_EQ(binder->unlinkToDeath(first), DEAD_OBJECT);
    EXPECT_EQ(first->count(), 1);
    EXPECT_EQ(second->count(), 1);
    EXPECT_EQ(unlinked->count(), 0);
}

TEST(DeathTest, LinkingToAnAlreadyDeadBinderFails) {
    vyrtest::PeerProcess peer;
    sp<IBinder> binder = servedBy(peer);
    ASSERT_NE(binder, nullptr);
    peer.killNow();
    // Nothing here has noticed the death yet: the link itself finds it.
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    EXPECT_EQ(binder->linkToDeath(deaths), DEAD_OBJECT);
    Parcel data, reply;
    EXPECT_EQ(binder->transact(vyrtest::kEcho, data, &reply), DEAD_OBJECT);
    EXPECT_EQ(deaths->count(), 0);
}

TEST(DeathTest, DeadPeerGivesDeadObjectNotSigpipe) {
    vyrtest::PeerProcess peer;
    sp<vyrtest::IEcho> echo = interface_cast<vyrtest::IEcho>(servedBy(peer));
    ASSERT_NE(echo, nullptr);
    int32_t v, pid, uid;
    echo->echo(String8("x"), 1, &v, &pid, &uid);  // leaves a pooled connection
    peer.killNow();
    std::signal(SIGPIPE, SIG_DFL);    // the test main ignores it; a write to the dead peer must not kill us
    std::string big(64 * 1024, 'b');  // larger than the socket buffer a closed peer no longer drains
    echo->echo(String8(big.c_str()), 2, &v, &pid, &uid);
    EXPECT_EQ(static_cast<vyrtest::BpEcho*>(echo.get())->lastStatus, DEAD_OBJECT);
}

TEST(DeathTest, StaleRegistryEntryOfADeadProcessIsNotReturned) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.stale", "READY"));
    std::string dir, error;
    ASSERT_TRUE(vyrhost::runtimeSubdir("binder", &dir, &error)) << error;
    struct stat st;
    ASSERT_EQ(stat((dir + "/peer.stale.svc").c_str(), &st), 0);
    peer.killNow();
    EXPECT_EQ(serviceOf("peer.stale"), nullptr);
    EXPECT_NE(stat((dir + "/peer.stale.svc").c_str(), &st), 0);
    EXPECT_EQ(defaultServiceManager()->listServices().size(), 0u);
}

// A callback binder received in a parcel is watched like a service.
TEST(DeathTest, DeathOfACallbackReceivedInAParcelIsReported) {
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("sink"), svc), NO_ERROR);
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("give-callback", "sink", "GAVE"));
    sp<IBinder> cb = svc->kept();
    ASSERT_NE(cb, nullptr);
    ASSERT_NE(cb->remoteBinder(), nullptr);
    Parcel data, reply;
    data.writeInt32(41);
    ASSERT_EQ(cb->transact(1, data, &reply), NO_ERROR);
    EXPECT_EQ(reply.readInt32(), 42);
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    ASSERT_EQ(cb->linkToDeath(deaths), NO_ERROR);
    peer.killNow();
    ASSERT_TRUE(deaths->waitFor(1));
    // `who` is the very proxy the service keeps, so callers can find their entry.
    EXPECT_TRUE(deaths->who() == cb);
    EXPECT_EQ(deaths->who().promote(), cb);
}

// Once the watching process has begun to exit, a peer's death is not delivered.
TEST(DeathTest, NoNoticeOnceExitHasBegun) {
    vyrtest::PeerProcess server;
    ASSERT_TRUE(server.start("serve", "peer.echo", "READY"));
    vyrtest::PeerProcess watcher;
    ASSERT_TRUE(watcher.start("exit-watch", "peer.echo", "EXITING", true));
    server.killNow();
    ASSERT_TRUE(watcher.proc().waitForOutput("death notices dropped", 20000)) << watcher.proc().output();
    watcher.proc().closeStdin();
    EXPECT_EQ(watcher.proc().wait(20000), 0);
    EXPECT_EQ(watcher.proc().output().find("DIED"), std::string::npos) << watcher.proc().output();
}

}  // namespace

namespace {

// A child forked by the serving process keeps none of its sockets, so the
// server's death is still seen while the child lives on.
TEST(DeathTest, ForkedChildDoesNotKeepTheEndpointAlive) {
    vyrtest::PeerProcess peer;
    sp<IBinder> binder = servedBy(peer);
    ASSERT_NE(binder, nullptr);
    sp<vyrtest::DeathCounter> deaths = new vyrtest::DeathCounter();
    ASSERT_EQ(binder->linkToDeath(deaths), NO_ERROR);
    Parcel data, reply;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    ASSERT_EQ(binder->transact(vyrtest::kForkChild, data, &reply), NO_ERROR);
    pid_t child = reply.readInt32();
    ASSERT_GT(child, 0);
    peer.killNow();
    EXPECT_TRUE(deaths->waitFor(1));
    EXPECT_EQ(kill(child, SIGKILL), 0);  // still alive until now
}

}  // namespace
