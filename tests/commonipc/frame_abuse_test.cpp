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
#include "raw_link.h"
#include "vyrhost/unix_socket.h"

namespace {

using ipctest::framed;
using ipctest::header;
using ipctest::RawLink;
using pemora::ipc::detail::encodeFrame;
using pemora::ipc::detail::FrameStatus;
using pemora::ipc::detail::readFrame;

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
        {"deep nesting as the greeting", false, framed(ipctest::nested(1000)), false},
        {"deep nesting in a call", true, framed(ipctest::nested(1000)), false},
        {"frame left incomplete", true, header(100) + "{\"t\":", false},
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
