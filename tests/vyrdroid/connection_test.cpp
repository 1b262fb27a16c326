// Connections a server ends on its own, peers that close inside a frame, and
// the share of a server's connections one peer may hold.
#include <binder/IServiceManager.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <thread>
#include <vector>

#include "binder/service_registry.h"
#include "binder/socket_io.h"
#include "echo_interface.h"
#include "peer_process.h"

using namespace android;
using namespace android::detail;

namespace {

size_t openDescriptors(pid_t pid) {
    size_t n = 0;
    DIR* d = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
    if (d == nullptr) {
        return 0;
    }
    while (readdir(d) != nullptr) {
        ++n;
    }
    closedir(d);
    return n;
}

size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

// A ping on its own connection: true when answered, false when the server closed it.
bool pingAnswered(const RegistryEntry& entry, TrackedFd* fd) {
    EXPECT_EQ(connectEndpoint(entry.endpoint, fd), kConnected);
    timeval watchdog{20, 0};  // failure path only: a server that neither answers nor closes
    setsockopt(fd->get(), SOL_SOCKET, SO_RCVTIMEO, &watchdog, sizeof watchdog);
    FrameHeader h = makeHeader(kFramePing);
    h.node = entry.node;
    if (!sendFrame(fd->get(), h, WireParcel())) {
        return false;
    }
    FrameHeader in;
    WireParcel body;
    FrameReader reader;
    RecvResult r = reader.read(fd->get(), &in, &body);
    EXPECT_TRUE(r == kFrameOk || r == kPeerClosed) << r;
    return r == kFrameOk && in.type == kFramePong;
}

// The server ends a client's pooled connection and its death watch (as its
// frame deadline or a stalled reply does): the client's next call is served on a
// new connection and no death notice is given; the server's real end is told once.
TEST(ConnectionTest, ServerEndingPooledConnectionsIsNotThePeersDeath) {
    vyrtest::PeerProcess server;
    ASSERT_TRUE(server.start("serve-pool", "peer.echo", "READY"));
    vyrtest::PeerProcess client;
    ASSERT_TRUE(client.start("call-twice", "peer.echo", "FIRST 0", true));
    vyrtest::ChildProcess drop;
    ASSERT_TRUE(drop.start({vyrtest::builtProgram("binder_peer"), "drop", std::to_string(server.proc().pid()),
                            std::to_string(client.proc().pid())}));
    ASSERT_EQ(drop.wait(20000), 0) << drop.output();
    EXPECT_EQ(drop.output(), "DROPPED 2\n") << "the pooled connection and the watch";

    ASSERT_TRUE(client.proc().writeStdin("\n"));
    ASSERT_TRUE(client.proc().waitForOutput("SECOND ", 20000));
    EXPECT_TRUE(client.proc().waitForOutput("SECOND 0\n", 20000)) << client.proc().output();
    EXPECT_TRUE(client.proc().waitForOutput("watching it again", 20000)) << client.proc().output();
    EXPECT_EQ(occurrences(client.proc().output(), "DIED"), 0u) << client.proc().output();

    server.killNow();
    EXPECT_TRUE(client.proc().waitForOutput("DIED", 20000)) << client.proc().output();
    client.proc().closeStdin();
    EXPECT_EQ(client.proc().wait(20000), 0);
    EXPECT_EQ(occurrences(client.proc().output(), "DIED"), 1u) << client.proc().output();
}

// Connections that send half a header and close, for a few seconds: each is
// closed by the server at once (not at its frame deadline), so its descriptors
// stay few, and another process's call is answered meanwhile.
TEST(ConnectionTest, HalfHeadersClosedByTheirSenderHoldNoDescriptors) {
    vyrtest::PeerProcess server;
    ASSERT_TRUE(server.proc().start(
        {vyrtest::builtProgram("binder_peer"), "serve-capped", "peer.echo", "16", "16000"}, {}, true));
    ASSERT_TRUE(server.proc().waitForOutput("READY", 20000));
    RegistryEntry entry;
    ASSERT_TRUE(readService("peer.echo", &entry));
    const pid_t serverPid = server.proc().pid();
    const size_t before = openDescriptors(serverPid);
    ASSERT_GT(before, 0u);

    // Each sender waits for the server's close before its next connection, so
    // the rate measures how soon a close is seen (left to the frame deadline,
    // one connection would take 10 s) and the descriptors in use stay few.
    constexpr int kSenders = 8;
    std::atomic<bool> stop{false};
    std::atomic<size_t> sent{0};
    std::atomic<int> floodersLeft{kSenders};
    std::promise<void> flooded;
    std::vector<std::thread> flood;
    for (int i = 0; i < kSenders; ++i) {
        flood.emplace_back([&] {
            FrameHeader h = makeHeader(kFrameTransaction);
            timeval watchdog{20, 0};  // failure path only
            while (!stop.load()) {
                TrackedFd fd;
                if (connectEndpoint(entry.endpoint, &fd) != kConnected) {
                    break;
                }
                setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &watchdog, sizeof watchdog);
                char c;
                if (send(fd.get(), &h, sizeof h / 2, MSG_NOSIGNAL) <= 0 || shutdown(fd.get(), SHUT_WR) != 0 ||
                    recv(fd.get(), &c, 1, 0) != 0) {
                    break;
                }
                sent.fetch_add(1);
            }
            if (floodersLeft.fetch_sub(1) == 1) {
                flooded.set_value();
            }
        });
    }
    size_t most = before;
    bool answered = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until || !answered) {
        most = std::max(most, openDescriptors(serverPid));
        if (!answered) {
            vyrtest::PeerProcess caller;
            answered = caller.start("call", "peer.echo", "CALLED 0");
            if (!answered) {
                break;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    stop.store(true);
    // A server that stopped accepting leaves a connect waiting: its end releases it.
    const bool floodEnded =
        flooded.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!floodEnded) {
        server.killNow();
    }
    for (auto& t : flood) {
        t.join();
    }
    EXPECT_TRUE(floodEnded) << "the server stopped accepting";
    EXPECT_TRUE(answered);
    EXPECT_GT(sent.load(), 100u);
    EXPECT_LT(most, before + 4 * kSenders) << "after " << sent.load() << " half headers";
}

// One process holds at most a share of the server's connections (a quarter of
// its descriptors, here 128): its next one is closed at once, while another
// process is still served.
TEST(ConnectionTest, OnePeerHoldsABoundedShareOfConnections) {
    vyrtest::PeerProcess server;
    ASSERT_TRUE(server.proc().start(
        {vyrtest::builtProgram("binder_peer"), "serve-capped", "peer.echo", "4", "512"}, {}, true));
    ASSERT_TRUE(server.proc().waitForOutput("READY", 20000));
    RegistryEntry entry;
    ASSERT_TRUE(readService("peer.echo", &entry));
    std::vector<TrackedFd> held(200);
    size_t answered = 0;
    bool refused = false;
    for (TrackedFd& fd : held) {
        if (!pingAnswered(entry, &fd)) {
            refused = true;
            break;
        }
        ++answered;
    }
    EXPECT_TRUE(refused);
    EXPECT_GE(answered, 100u);
    EXPECT_LE(answered, 128u);
    TrackedFd more;
    EXPECT_FALSE(pingAnswered(entry, &more));

    vyrtest::PeerProcess other;
    EXPECT_TRUE(other.start("call", "peer.echo", "CALLED 0"));
    EXPECT_TRUE(server.proc().waitForOutput("connections, its new ones are refused", 20000));
}

}  // namespace
