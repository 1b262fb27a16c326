// Bad frames close (or get an error on) that one connection only; the service
// keeps serving everybody else.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "endpoint.h"
#include "frame.h"
#include "ipc_fixture.h"
#include "vyrhost/unix_socket.h"

namespace {

using pemora::ipc::detail::encodeFrame;
using pemora::ipc::detail::FrameStatus;
using pemora::ipc::detail::readFrame;

class RawLink {
public:
    explicit RawLink(const std::string& service) {
        std::string path, error;
        if (pemora::ipc::detail::socketPathFor(service, &path, &error)) {
            m_link = vyrhost::connectUnix(path);
        }
    }
    bool ok() const { return m_link.valid(); }
    bool sendRaw(const std::string& bytes) {
        return ::send(m_link.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0;
    }
    bool sendJson(const Json::Value& v) {
        std::string f;
        return encodeFrame(v, &f) && sendRaw(f);
    }
    bool greet() {
        Json::Value hello(Json::objectValue);
        hello["t"] = "hello";
        Json::Value welcome;
        return sendJson(hello) && readFrame(m_link.get(), &welcome) == FrameStatus::Ok &&
               welcome["t"] == "welcome";
    }
    void endWrites() { ::shutdown(m_link.get(), SHUT_WR); }
    // True when the service closed the connection, waiting at most 30 s. Bytes
    // it never read turn the close into a reset.
    bool closedByPeer() {
        pollfd p{m_link.get(), POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) {
            return false;
        }
        char c;
        ssize_t n = ::recv(m_link.get(), &c, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
    Json::Value next() {
        Json::Value v;
        return readFrame(m_link.get(), &v) == FrameStatus::Ok ? v : Json::Value();
    }

private:
    vyrhost::UniqueFd m_link;
};

std::string header(uint32_t n) {
    std::string h(4, '\0');
    h[0] = char(n >> 24);
    h[1] = char(n >> 16);
    h[2] = char(n >> 8);
    h[3] = char(n);
    return h;
}

std::string framed(const std::string& body) {
    return header(uint32_t(body.size())) + body;
}

}  // namespace

TEST(IpcFrames, BadFramesCloseOnlyTheirConnection) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "abuse"));
    auto good = ipctest::linkedClient("abuse");
    ASSERT_TRUE(good);

    struct Case {
        const char* what;
        bool greet;
        std::string bytes;
        bool endWrites;
    } cases[] = {
        {"not JSON", true, framed("{\"t\":\"call\",\"id\":1,"), false},
        {"JSON but not an object", true, framed("[1,2,3]"), false},
        {"trailing garbage", true, framed("{\"t\":\"call\"} x"), false},
        {"oversized length", true, header(64u << 20) + "{}", false},
        {"zero length", true, header(0), false},
        {"truncated body", true, header(100) + "{\"t\":", true},
        {"truncated header", true, std::string("\0\0", 2), true},
        {"frame that is not a call", true, framed("{\"t\":\"event\",\"type\":1}"), false},
        {"call without id", true, framed("{\"t\":\"call\",\"req\":{\"method\":\"echo\"}}"), false},
        {"greeting kind not a string", false, framed("{\"t\":{\"x\":1}}"), false},
        {"greeting kind a list", false, framed("{\"t\":[\"hello\"]}"), false},
        {"silent link", false, std::string(), false},
        {"no greeting", false, framed("{\"t\":\"call\",\"id\":1,\"req\":{\"method\":\"echo\"}}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawLink raw("abuse");
        ASSERT_TRUE(raw.ok());
        if (c.greet) {
            ASSERT_TRUE(raw.greet());
        }
        ASSERT_TRUE(raw.sendRaw(c.bytes));
        if (c.endWrites) {
            raw.endWrites();
        }
        EXPECT_TRUE(raw.closedByPeer());
        Json::Value reply;
        EXPECT_TRUE(good->sendCmd(ipctest::call("echo", c.what), reply));
        EXPECT_EQ(reply, Json::Value(c.what));
    }
}

TEST(IpcFrames, BadRequestsGetAnErrorAndTheConnectionStays) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "errreply"));
    RawLink raw("errreply");
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.greet());
    const char* requests[] = {
        R"({"param":1})",
        R"({"method":"unknownOne"})",
        R"("not an object")",
        R"({"method":"needInt","param":"x"})",
    };
    uint64_t id = 1;
    for (const char* r : requests) {
        SCOPED_TRACE(r);
        Json::Value msg(Json::objectValue);
        msg["t"] = "call";
        msg["id"] = Json::UInt64(id);
        msg["req"] = ipctest::parse(r);
        ASSERT_TRUE(raw.sendJson(msg));
        Json::Value reply = raw.next();
        EXPECT_EQ(reply["t"], "reply");
        EXPECT_EQ(reply["id"].asUInt64(), id);
        EXPECT_TRUE(reply["error"].isString()) << reply.toStyledString();
        ++id;
    }
    Json::Value msg(Json::objectValue);
    msg["t"] = "call";
    msg["id"] = Json::UInt64(id);
    msg["req"] = ipctest::call("echo", 5);
    ASSERT_TRUE(raw.sendJson(msg));
    Json::Value reply = raw.next();
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["result"], 5);
}
