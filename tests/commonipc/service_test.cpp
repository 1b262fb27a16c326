// Naming, ownership of a name, refused links and an in-process service.
#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CommonIPCServer.h"
#include "endpoint.h"
#include "ipc_fixture.h"
#include "vyrhost/unix_socket.h"
#include "vyrtest/temp_root.h"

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
    ASSERT_EQ(vyrtest::runToEnd(
                  {vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":5})"}, &out),
              0);
    EXPECT_EQ(out, "5\n");
    ASSERT_EQ(vyrtest::runToEnd(
                  {vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":2})"}, &out),
              0);
    EXPECT_EQ(out, "7\n");
    svc.stop();
    EXPECT_NE(
        vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "counter", R"({"method":"add","param":1})"}), 0);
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

TEST(IpcService, PeersOfAnotherUserAreNotTrusted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run a peer as another user";
    }
    vyrtest::TempDir dir;
    ASSERT_EQ(::chmod(dir.dir().c_str(), 0777), 0);
    std::string path = dir.dir() + "/other.sock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // A listener that runs as "nobody".
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            _exit(1);
        }
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
            _exit(1);
        }
        char c = 1;
        if (::write(ready[1], &c, 1) != 1) {
            _exit(1);
        }
        int conn = ::accept(fd, nullptr, nullptr);
        ::read(conn, &c, 1);  // until the test closes
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    vyrhost::UniqueFd fd = vyrhost::connectUnix(path);
    ASSERT_TRUE(fd.valid());
    unsigned uid = 0;
    EXPECT_FALSE(pemora::ipc::detail::peerAllowed(fd.get(), &uid));
    EXPECT_EQ(uid, 65534u);
    fd.reset();
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Our own peers are trusted.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(pemora::ipc::detail::peerAllowed(pair[0], nullptr));
    ::close(pair[0]);
    ::close(pair[1]);
}
