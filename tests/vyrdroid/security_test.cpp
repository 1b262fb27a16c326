// The transport's defences: frame size cap, bad frames, other users.
#include <binder/IServiceManager.h>
#include <binder/ProcessState.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <sys/stat.h>
#include <thread>

#include "binder/service_registry.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/runtime_dir.h"
#include "vyrtest/wait.h"
#include "binder/socket_io.h"
#include "echo_interface.h"
#include "peer_process.h"

using namespace android;
using namespace android::detail;

namespace {

constexpr uid_t kNobody = 65534;

bool echoWorks(const sp<vyrtest::IEcho>& echo) {
    int32_t v = 0, pid = 0, uid = 0;
    return echo->echo(String8("still here"), 3, &v, &pid, &uid) == String8("still here") && v == 3;
}

FrameHeader header(uint32_t dataLen, uint32_t magic = kFrameMagic) {
    FrameHeader h = makeHeader(kFrameTransaction);
    h.magic = magic;
    h.code = 1;
    h.node = 1;
    h.dataLen = dataLen;
    return h;
}

// Sends raw bytes on a fresh connection and tells whether the peer closed it.
bool closedAfter(uint64_t endpoint, const void* bytes, size_t len) {
    TrackedFd fd;
    EXPECT_EQ(connectEndpoint(endpoint, &fd), kConnected);
    EXPECT_EQ(send(fd.get(), bytes, len, MSG_NOSIGNAL), static_cast<ssize_t>(len));
    char c;
    return recv(fd.get(), &c, 1, 0) == 0;
}

TEST(SecurityTest, BadAndOversizedFramesCloseOnlyTheirConnection) {
    vyrtest::PeerProcess peer;
    ASSERT_TRUE(peer.start("serve", "peer.echo", "READY"));
    sp<vyrtest::IEcho> echo =
        interface_cast<vyrtest::IEcho>(defaultServiceManager()->getService(String16("peer.echo")));
    ASSERT_NE(echo, nullptr);
    ASSERT_TRUE(echoWorks(echo));
    RegistryEntry entry;
    ASSERT_TRUE(readService("peer.echo", &entry));

    FrameHeader oversized = header(static_cast<uint32_t>(kMaxFrameData + 1));
    EXPECT_TRUE(closedAfter(entry.endpoint, &oversized, sizeof oversized));
    FrameHeader badMagic = header(0, 0x12345678);
    EXPECT_TRUE(closedAfter(entry.endpoint, &badMagic, sizeof badMagic));
    FrameHeader tooManyObjects = header(8);
    tooManyObjects.objCount = 1;  // an object record cannot fit in 8 bytes
    uint8_t frame[sizeof tooManyObjects + 8 + 4] = {};
    std::memcpy(frame, &tooManyObjects, sizeof tooManyObjects);
    EXPECT_TRUE(closedAfter(entry.endpoint, frame, sizeof frame));

    // The established client keeps working.
    EXPECT_TRUE(echoWorks(echo));

    // A transaction over the cap is refused here, before it is sent.
    sp<IBinder> binder = IInterface::asBinder(echo);
    Parcel big, reply;
    big.writeInplace(kMaxFrameData + 4);
    EXPECT_EQ(binder->transact(vyrtest::kEcho, big, &reply), FAILED_TRANSACTION);
    EXPECT_TRUE(binder->isBinderAlive());
    EXPECT_TRUE(echoWorks(echo));
}

TEST(SecurityTest, ConnectionFromAnotherUserIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to switch users";
    }
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("guarded"), svc), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("guarded", &entry));
    pid_t child = fork();
    if (child == 0) {
        if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
            _exit(3);
        }
        // A raw client: our own check on the server's user would stop it first.
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        int n = snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "vyrdroid.%016llx",
                         static_cast<unsigned long long>(entry.endpoint));
        socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
            _exit(4);
        }
        FrameHeader ping = makeHeader(kFramePing);
        ping.node = entry.node;
        send(fd, &ping, sizeof ping, MSG_NOSIGNAL);
        FrameHeader pong;
        // Closed (or reset, as our ping was never read): no answer.
        ssize_t got = recv(fd, &pong, sizeof pong, MSG_WAITALL);
        _exit(got <= 0 ? 0 : 5);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "this root cannot switch users";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4, 5: see the child's exit codes";
    // Our own user is still served.
    EXPECT_EQ(defaultServiceManager()->getService(String16("guarded")), sp<IBinder>(svc));
}

TEST(SecurityTest, EndpointOfAnotherUserIsNotTalkedTo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to switch users";
    }
    uint64_t endpoint = randomId();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
            _exit(3);
        }
        TrackedFd fd = listenEndpoint(endpoint);
        char c = fd.valid() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1) {
            _exit(4);
        }
        for (;;) {
            pause();
        }
    }
    ASSERT_GT(child, 0);
    close(ready[1]);
    char c = 0;
    if (read(ready[0], &c, 1) != 1) {
        close(ready[0]);
        waitpid(child, nullptr, 0);
        GTEST_SKIP() << "this root cannot switch users";
    }
    close(ready[0]);
    EXPECT_EQ(c, 'y');
    TrackedFd fd;
    EXPECT_EQ(connectEndpoint(endpoint, &fd), kNoPeer);
    EXPECT_FALSE(fd.valid());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

namespace {

// A raw client in a forked child: for every 'c' read from `cmd` it opens a
// connection, pings `node` and answers 'p' (pong) or 'x' (dropped) on `ans`.
// Its connections stay open.
[[noreturn]] void pingingChild(uint64_t endpoint, uint64_t node, int cmd, int ans) {
    std::vector<TrackedFd> kept;
    char c;
    while (read(cmd, &c, 1) == 1) {
        TrackedFd& fd = kept.emplace_back();
        char verdict = 'x';
        if (connectEndpoint(endpoint, &fd) == kConnected) {
            FrameHeader ping = makeHeader(kFramePing);
            ping.node = node;
            FrameHeader pong;
            if (send(fd.get(), &ping, sizeof ping, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof ping) &&
                recv(fd.get(), &pong, sizeof pong, MSG_WAITALL) == static_cast<ssize_t>(sizeof pong)) {
                verdict = 'p';
            }
        }
        if (write(ans, &verdict, 1) != 1) {
            break;
        }
    }
    _exit(0);
}

// Out of descriptors, the server refuses new callers instead of spinning on
// them, and serves again once descriptors are free.
TEST(SecurityTest, RunningOutOfDescriptorsDropsNewCallersOnly) {
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("fdlimit"), svc), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("fdlimit", &entry));
    int cmd[2], ans[2];
    ASSERT_EQ(pipe(cmd), 0);
    ASSERT_EQ(pipe(ans), 0);
    pid_t child = fork();
    if (child == 0) {
        close(cmd[1]);
        close(ans[0]);
        pingingChild(entry.endpoint, entry.node, cmd[0], ans[1]);
    }
    close(cmd[0]);
    close(ans[1]);
    ASSERT_GT(child, 0);
    auto ask = [&]() {
        char c = 'c';
        EXPECT_EQ(write(cmd[1], &c, 1), 1);
        char v = '?';
        EXPECT_EQ(read(ans[0], &v, 1), 1);
        return v;
    };
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    int probe = open("/dev/null", O_RDONLY);  // the lowest free descriptor
    ASSERT_GE(probe, 0);
    close(probe);
    struct rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(probe) + 1;  // room for exactly one more
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    EXPECT_EQ(ask(), 'p');  // takes the last descriptor and stays open
    EXPECT_EQ(ask(), 'x');
    EXPECT_EQ(ask(), 'x');
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_EQ(ask(), 'p');
    close(cmd[1]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    close(ans[0]);
}

// A caller that stops reading a long reply loses its connection after a
// while instead of holding the serving thread (here the only one) for good.
TEST(SecurityTest, CallerNotReadingItsReplyDoesNotHoldTheServer) {
    ProcessState::self()->setThreadPoolMaxThreadCount(0);  // one serving thread
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("stuck.reader"), svc), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("stuck.reader", &entry));

    // An echo whose reply is far larger than the socket buffers, never read.
    Parcel data;
    data.writeInterfaceToken(vyrtest::IEcho::descriptor);
    data.writeString8(String8(std::string(kMaxFrameData - 4096, 'x').c_str()));
    data.writeInt32(1);
    WireParcel body;
    ASSERT_EQ(ParcelWire::flatten(data, &body, nullptr), NO_ERROR);
    FrameHeader h = header(static_cast<uint32_t>(body.data.size()));
    h.node = entry.node;
    TrackedFd stuck;
    ASSERT_EQ(connectEndpoint(entry.endpoint, &stuck), kConnected);
    ASSERT_TRUE(sendFrame(stuck.get(), h, body));

    // Another caller is answered; the bound on the wait is only the failure path.
    TrackedFd fd;
    ASSERT_EQ(connectEndpoint(entry.endpoint, &fd), kConnected);
    timeval tv{60, 0};
    ASSERT_EQ(setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv), 0);
    FrameHeader ping = makeHeader(kFramePing);
    ping.node = entry.node;
    FrameHeader pong{};
    ASSERT_EQ(send(fd.get(), &ping, sizeof ping, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof ping));
    EXPECT_EQ(recv(fd.get(), &pong, sizeof pong, MSG_WAITALL), static_cast<ssize_t>(sizeof pong));
    EXPECT_EQ(pong.type, kFramePong);
    EXPECT_EQ(pong.code, NO_ERROR);
    fd.reset();

    // The stalled caller's connection was closed, part way through the reply.
    std::vector<char> sink(64 * 1024);
    size_t got = 0;
    ssize_t n;
    while ((n = recv(stuck.get(), sink.data(), sink.size(), 0)) > 0) {
        got += static_cast<size_t>(n);
    }
    EXPECT_EQ(n, 0);
    EXPECT_LT(got, body.data.size());
}

// A sender trickling a frame one byte at a time holds no serving thread (here
// the only one) and loses its connection once the frame is overdue.
TEST(SecurityTest, TricklingSenderNeitherBlocksOthersNorStretchesItsFrame) {
    ProcessState::self()->setThreadPoolMaxThreadCount(0);  // one serving thread
    sp<vyrtest::EchoService> svc = new vyrtest::EchoService();
    ASSERT_EQ(defaultServiceManager()->addService(String16("slow.sender"), svc), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("slow.sender", &entry));

    FrameHeader h = header(64);
    h.node = entry.node;
    std::string frame(reinterpret_cast<const char*>(&h), sizeof h);
    frame.append(64, '\0');
    TrackedFd slow;
    ASSERT_EQ(connectEndpoint(entry.endpoint, &slow), kConnected);
    vyrtest::Gate started;
    size_t sent = 0;
    bool closed = false;
    std::thread trickler([&] {
        // A byte every second: the whole frame would take 96 s.
        for (; sent < frame.size(); ++sent) {
            if (send(slow.get(), &frame[sent], 1, MSG_NOSIGNAL) != 1) {
                closed = true;
                return;
            }
            started.open();
            pollfd p{slow.get(), POLLIN, 0};
            char c;
            if (poll(&p, 1, 1000) > 0 && recv(slow.get(), &c, 1, 0) <= 0) {
                closed = true;
                return;
            }
        }
    });
    ASSERT_TRUE(started.wait());
    sp<vyrtest::IEcho> echo =
        interface_cast<vyrtest::IEcho>(defaultServiceManager()->getService(String16("slow.sender")));
    ASSERT_NE(echo, nullptr);
    EXPECT_TRUE(echoWorks(echo));
    trickler.join();
    EXPECT_TRUE(closed);
    EXPECT_LT(sent, frame.size());
    EXPECT_TRUE(echoWorks(echo));
}

// Frames that come in one burst are all served though nothing follows them:
// the server reads on until the socket is empty, not one buffer's worth.
TEST(SecurityTest, BurstOfOnewayFramesIsServedWhole) {
    struct Sink : BBinder {
        vyrtest::Recorder<uint32_t> calls;
        status_t onTransact(uint32_t code, const Parcel&, Parcel*, uint32_t) override {
            calls.add(code);
            return NO_ERROR;
        }
    };
    sp<Sink> sink = new Sink();
    ASSERT_EQ(defaultServiceManager()->addService(String16("burst.sink"), sink), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("burst.sink", &entry));

    constexpr size_t kFrames = 400;  // far more than one read takes
    std::string burst;
    for (size_t i = 0; i < kFrames; ++i) {
        FrameHeader h = header(64);
        h.node = entry.node;
        h.flags = IBinder::FLAG_ONEWAY;
        burst.append(reinterpret_cast<const char*>(&h), sizeof h);
        burst.append(64, '\0');
    }
    TrackedFd fd;
    ASSERT_EQ(connectEndpoint(entry.endpoint, &fd), kConnected);
    ASSERT_EQ(send(fd.get(), burst.data(), burst.size(), MSG_NOSIGNAL), static_cast<ssize_t>(burst.size()));
    EXPECT_TRUE(sink->calls.waitCount(kFrames));
    EXPECT_EQ(sink->calls.size(), kFrames);
}

// With every thread it may start already started, a call blocking in the one
// worker of its connections' lane still leaves the next call on that lane
// served: an idle worker of another lane is called over.
TEST(SecurityTest, BlockedCallAtTheThreadCapLeavesItsNeighboursServed) {
    ProcessState::self()->setThreadPoolMaxThreadCount(7);  // eight threads
    struct Gates : BBinder {
        vyrtest::Recorder<uint32_t> entered;
        vyrtest::Gate first, second;
        status_t onTransact(uint32_t code, const Parcel&, Parcel*, uint32_t) override {
            entered.add(code);
            switch (code) {
                case 1:
                    return first.wait() ? NO_ERROR : TIMED_OUT;
                case 2:
                    return second.wait() ? NO_ERROR : TIMED_OUT;
                default:
                    second.open();
                    return NO_ERROR;
            }
        }
    };
    sp<Gates> svc = new Gates();
    ASSERT_EQ(defaultServiceManager()->addService(String16("cap.gates"), svc), NO_ERROR);
    RegistryEntry entry;
    ASSERT_TRUE(readService("cap.gates", &entry));
    auto call = [&](const TrackedFd& fd, int32_t code) {
        FrameHeader h = header(0);
        h.node = entry.node;
        h.code = code;
        return send(fd.get(), &h, sizeof h, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof h);
    };
    auto status = [](const TrackedFd& fd) {
        FrameHeader h{};
        return recv(fd.get(), &h, sizeof h, MSG_WAITALL) == static_cast<ssize_t>(sizeof h) ? h.code
                                                                                           : UNKNOWN_ERROR;
    };
    // Connections go to the lanes in turn; the even ones share a lane.
    std::vector<TrackedFd> conns(14);
    for (auto& c : conns) {
        ASSERT_EQ(connectEndpoint(entry.endpoint, &c), kConnected);
    }
    // Six calls blocked at once grow the pool to its cap; released, they leave idle workers.
    for (size_t i = 0; i < 12; i += 2) {
        ASSERT_TRUE(call(conns[i], 1));
    }
    ASSERT_TRUE(svc->entered.waitCount(6));
    svc->first.open();
    for (size_t i = 0; i < 12; i += 2) {
        EXPECT_EQ(status(conns[i]), NO_ERROR);
    }
    // A call that blocks until the next one on its lane opens its gate.
    ASSERT_TRUE(call(conns[1], 2));
    ASSERT_TRUE(call(conns[3], 3));
    EXPECT_EQ(status(conns[3]), NO_ERROR);
    EXPECT_EQ(status(conns[1]), NO_ERROR);
}

// Registry entries that are not plain files of ours are no services, at once:
// a FIFO would block the open, a link to a device would be read for ever.
TEST(SecurityTest, RegistryEntriesThatAreNotOwnFilesAreRefusedAtOnce) {
    std::string dir, error;
    ASSERT_TRUE(vyrhost::runtimeSubdir("binder", &dir, &error)) << error;
    ASSERT_EQ(mkfifo((dir + "/bad.fifo.svc").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/bad.device.svc").c_str()), 0);
    ASSERT_EQ(vyrhost::writeFileAtomic(dir + "/bad.huge.svc", std::string(1 << 20, '1'), 0600), 0);
    for (const char* name : {"bad.fifo", "bad.device", "bad.huge"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(defaultServiceManager()->checkService(String16(name)), nullptr);
        RegistryEntry entry;
        EXPECT_FALSE(readService(name, &entry));
    }
    if (geteuid() == 0) {
        ASSERT_EQ(
            vyrhost::writeFileAtomic(dir + "/bad.owner.svc", "0000000000000001 0000000000000001 1\n", 0600),
            0);
        ASSERT_EQ(chown((dir + "/bad.owner.svc").c_str(), kNobody, kNobody), 0);
        RegistryEntry entry;
        EXPECT_FALSE(readService("bad.owner", &entry));
    }
    for (const char* f : {"bad.fifo.svc", "bad.device.svc", "bad.huge.svc", "bad.owner.svc"}) {
        unlink((dir + "/" + f).c_str());
    }
}

}  // namespace
