// A service that answers with fields of the wrong type: the client fails that
// call and keeps its process (and its link) alive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "CommonIPCClient.h"
#include "endpoint.h"
#include "frame.h"

namespace {

using pemora::ipc::detail::encodeFrame;
using pemora::ipc::detail::FrameStatus;
using pemora::ipc::detail::readFrame;

bool sendJson(int fd, const Json::Value& v) {
    std::string f;
    return encodeFrame(v, &f) && pemora::ipc::detail::writeAll(fd, f);
}

// Listens on the service's socket and answers the calls of one link with `replies`, in order.
class ScriptedService {
public:
    bool listen(const std::string& name) {
        std::string path, error;
        if (!pemora::ipc::detail::socketPathFor(name, &path, &error)) {
            return false;
        }
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr;
        std::memset(&addr, 0, sizeof addr);
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size());
        return m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
               ::listen(m_fd, 4) == 0;
    }
    void serve(std::vector<Json::Value> replies) {
        m_thread = std::thread([this, replies] {
            int c = ::accept(m_fd, nullptr, nullptr);
            Json::Value msg, welcome(Json::objectValue);
            welcome["t"] = "welcome";
            if (c < 0 || readFrame(c, &msg) != FrameStatus::Ok || !sendJson(c, welcome)) {
                return;
            }
            for (Json::Value reply : replies) {
                if (readFrame(c, &msg) != FrameStatus::Ok) {
                    break;
                }
                reply["t"] = "reply";
                reply["id"] = msg["id"];
                sendJson(c, reply);
            }
            while (readFrame(c, &msg) == FrameStatus::Ok) {
            }
            ::close(c);
        });
    }
    ~ScriptedService() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

private:
    int m_fd = -1;
    std::thread m_thread;
};

}  // namespace

TEST(IpcBadService, RepliesOfTheWrongShapeFailOnlyTheirCall) {
    ScriptedService svc;
    ASSERT_TRUE(svc.listen("liar"));
    auto reply = [](const char* text) {
        Json::Value v;
        std::string errors;
        std::unique_ptr<Json::CharReader> r(Json::CharReaderBuilder().newCharReader());
        r->parse(text, text + std::strlen(text), &v, &errors);
        return v;
    };
    svc.serve({reply(R"({"error": {"why": 1}})"), reply(R"({"ok": "yes", "result": 1})"),
               reply(R"({"ok": [true], "result": 2})"), reply(R"({"ok": true, "result": 3})")});
    {
        auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
        ASSERT_TRUE(client->init("liar"));
        Json::Value request(Json::objectValue);
        request["method"] = "any";
        for (int i = 0; i < 3; ++i) {
            Json::Value out = "unchanged";
            EXPECT_FALSE(client->sendCmd(request, out)) << i;
            EXPECT_TRUE(client->isLinked()) << i;
        }
        Json::Value out;
        EXPECT_TRUE(client->sendCmd(request, out));
        EXPECT_EQ(out, 3);
    }  // the client goes; the scripted link ends
}
