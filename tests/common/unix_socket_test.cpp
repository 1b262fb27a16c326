#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "vyrhost/unix_socket.h"
#include "vyrtest/temp_root.h"

namespace {

struct SocketPair {
    SocketPair() {
        int sv[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
        a.reset(sv[0]);
        b.reset(sv[1]);
    }
    vyrhost::UniqueFd a;
    vyrhost::UniqueFd b;
};

vyrhost::UniqueFd listenOn(const std::string& name) {
    vyrhost::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un addr;
    socklen_t len;
    if (!fd || !vyrhost::unixAddress(name, &addr, &len) ||
        ::bind(fd.get(), reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd.get(), 4) != 0) {
        fd.reset();
    }
    return fd;
}

}  // namespace

TEST(UnixSocket, ConnectsToPathAndAbstractNamesAndSeesThePeer) {
    vyrtest::TempDir tmp;
    const std::string abstractName = std::string(1, '\0') + "vyrtest.kit." + std::to_string(::getpid());
    for (const std::string& name : {tmp.dir() + "/s.sock", abstractName}) {
        SCOPED_TRACE(name[0] == '\0' ? "abstract" : "path");
        vyrhost::UniqueFd server = listenOn(name);
        ASSERT_TRUE(server.valid()) << std::strerror(errno);
        vyrhost::UniqueFd client = vyrhost::connectUnix(name);
        ASSERT_TRUE(client.valid()) << std::strerror(errno);
        vyrhost::UniqueFd accepted(::accept4(server.get(), nullptr, nullptr, SOCK_CLOEXEC));
        ASSERT_TRUE(accepted.valid());
        vyrhost::PeerCredentials cred;
        ASSERT_TRUE(vyrhost::peerCredentials(accepted.get(), &cred));
        EXPECT_EQ(cred.pid, ::getpid());
        EXPECT_EQ(cred.uid, ::geteuid());
        EXPECT_EQ(cred.gid, ::getegid());
    }
}

TEST(UnixSocket, RefusesNamesThatDoNotFitAndReportsAMissingPeer) {
    sockaddr_un addr;
    socklen_t len;
    EXPECT_FALSE(vyrhost::unixAddress("", &addr, &len));
    // A path needs room for its NUL; an abstract name does not.
    EXPECT_FALSE(vyrhost::unixAddress(std::string(sizeof addr.sun_path, 'p'), &addr, &len));
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_TRUE(vyrhost::unixAddress(std::string(sizeof addr.sun_path - 1, 'p'), &addr, &len));
    EXPECT_TRUE(vyrhost::unixAddress('\0' + std::string(sizeof addr.sun_path - 1, 'a'), &addr, &len));
    EXPECT_EQ(len, sizeof addr);

    vyrtest::TempDir tmp;
    vyrhost::UniqueFd none = vyrhost::connectUnix(tmp.dir() + "/nobody.sock");
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(errno, ENOENT);
}

TEST(UnixSocket, ReadExactTellsCleanEndFromTruncation) {
    struct Case {
        const char* name;
        std::string sent;
        size_t want;
        vyrhost::ReadStatus status;
    };
    const Case cases[] = {
        {"whole", "abcdef", 6, vyrhost::ReadStatus::Ok},
        {"nothing then end", "", 4, vyrhost::ReadStatus::Closed},
        {"end inside", "ab", 4, vyrhost::ReadStatus::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketPair p;
        ASSERT_TRUE(vyrhost::writeAll(p.a.get(), c.sent.data(), c.sent.size()));
        p.a.reset();
        std::string got(c.want, '\0');
        EXPECT_EQ(vyrhost::readExact(p.b.get(), &got[0], c.want), c.status);
        if (c.status == vyrhost::ReadStatus::Ok) {
            EXPECT_EQ(got, c.sent);
        }
    }
}

TEST(UnixSocket, WriteAllSendsGatheredPartsPastTheSocketBufferAndFailsOnAGonePeer) {
    SocketPair p;
    // Far over the socket buffer: sendmsg takes it in pieces while the reader drains.
    std::string head(7, 'h');
    std::string empty;
    std::vector<char> body(3 * 1024 * 1024);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31);
    std::string tail(5, 't');
    std::string got(head.size() + body.size() + tail.size(), '\0');
    std::thread reader(
        [&] { EXPECT_EQ(vyrhost::readExact(p.b.get(), &got[0], got.size()), vyrhost::ReadStatus::Ok); });
    iovec iov[4] = {
        {&head[0], head.size()}, {&empty[0], 0}, {body.data(), body.size()}, {&tail[0], tail.size()}};
    EXPECT_TRUE(vyrhost::writeAll(p.a.get(), iov, 4));
    reader.join();
    EXPECT_EQ(got, head + std::string(body.begin(), body.end()) + tail);

    p.b.reset();
    const char byte = 'x';
    EXPECT_FALSE(vyrhost::writeAll(p.a.get(), &byte, 1));  // EPIPE, and no SIGPIPE ends the test
    EXPECT_EQ(errno, EPIPE);
}
