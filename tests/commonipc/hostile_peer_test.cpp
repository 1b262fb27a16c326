// Careless and hostile peers cost only their own link: the service (and a
// client) neither dies, nor hangs, nor grows without bound, and keeps serving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "endpoint.h"
#include "frame.h"
#include "ipc_fixture.h"
#include "raw_link.h"
#include "vyrtest/process.h"

namespace {

using ipctest::framed;
using ipctest::header;
using ipctest::RawLink;
using pemora::ipc::detail::encodeFrame;
using pemora::ipc::detail::FrameStatus;
using pemora::ipc::detail::readFrame;

void expectServes(pemora::ipc::CommonIPCClient& client, const std::string& what) {
    Json::Value reply;
    EXPECT_TRUE(client.sendCmd(ipctest::call("echo", what), reply)) << what;
    EXPECT_EQ(reply, Json::Value(what));
}

// A service of our own that greets with `welcome` and answers the first call with `reply`.
class FakeService {
public:
    FakeService(const std::string& name, std::string welcome, std::string reply)
        : m_welcome(std::move(welcome)), m_reply(std::move(reply)) {
        std::string path, error;
        EXPECT_TRUE(pemora::ipc::detail::socketPathFor(name, &path, &error)) << error;
        ::unlink(path.c_str());
        m_listen.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un addr;
        socklen_t len;
        EXPECT_TRUE(vyrhost::unixAddress(path, &addr, &len));
        EXPECT_EQ(::bind(m_listen.get(), reinterpret_cast<sockaddr*>(&addr), len), 0);
        EXPECT_EQ(::listen(m_listen.get(), 4), 0);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeService() {
        ::shutdown(m_listen.get(), SHUT_RDWR);
        m_thread.join();
    }

private:
    void serve() {
        vyrhost::UniqueFd link(::accept4(m_listen.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!link) {
            return;
        }
        Json::Value hello, call;
        if (readFrame(link.get(), &hello) != FrameStatus::Ok ||
            !vyrhost::writeAll(link.get(), m_welcome.data(), m_welcome.size()) || m_reply.empty() ||
            readFrame(link.get(), &call) != FrameStatus::Ok) {
            return;
        }
        std::string reply = m_reply;
        std::string id = std::to_string(call["id"].asUInt64());
        reply.replace(reply.find("ID"), 2, id);
        std::string f = framed(reply);
        vyrhost::writeAll(link.get(), f.data(), f.size());
        char c;
        ::recv(link.get(), &c, 1, 0);  // until the client goes
    }

    std::string m_welcome;
    std::string m_reply;
    vyrhost::UniqueFd m_listen;
    std::thread m_thread;
};

// The service's environment for memory bounds: under AddressSanitizer freed
// blocks wait in a quarantine that would count as the service's memory.
std::vector<std::string> boundedEnv(std::vector<std::string> env) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":quarantine_size_mb=1");
    return env;
}

std::string deep(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

}  // namespace

TEST(IpcHostile, DeeplyNestedWelcomeOrReplyFailsOnlyThatCall) {
    {
        FakeService svc("nestwelcome", framed("{\"t\":\"welcome\",\"pid\":" + deep(1000) + "}"), "");
        pemora::ipc::CommonIPCClient client;
        EXPECT_FALSE(client.init("nestwelcome"));
    }
    {
        FakeService svc("nestreply", framed("{\"t\":\"welcome\",\"pid\":1}"),
                        "{\"t\":\"reply\",\"id\":ID,\"ok\":true,\"result\":" + deep(1000) + "}");
        pemora::ipc::CommonIPCClient client;
        ASSERT_TRUE(client.init("nestreply"));
        Json::Value reply("untouched");
        EXPECT_FALSE(client.sendCmd(ipctest::call("echo", 1), reply));
        EXPECT_EQ(reply, Json::Value("untouched"));
    }
}

TEST(IpcHostile, AnswerTooLargeToFrameIsAShortError) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "hugename"));
    RawLink raw("hugename");
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.greet());
    Json::Value call(Json::objectValue);
    call["t"] = "call";
    call["id"] = 7;
    call["req"]["method"] = std::string(pemora::ipc::detail::kMaxFrameBytes - 100, 'm');
    ASSERT_TRUE(raw.sendJson(call));
    Json::Value reply = raw.next();
    ASSERT_TRUE(reply["error"].isString()) << reply;
    EXPECT_EQ(reply["id"].asInt(), 7);
    EXPECT_LT(reply["error"].asString().size(), 200u);
    EXPECT_NE(reply["error"].asString().find("unknown method"), std::string::npos);
}

TEST(IpcHostile, ErrorRepliesQuoteInvalidUtf8AsValidText) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "badutf8"));
    RawLink raw("badutf8");
    ASSERT_TRUE(raw.ok());
    ASSERT_TRUE(raw.greet());
    // Stray continuation, overlong, surrogate, above U+10FFFF, a sequence cut
    // by the end, and one cut by the quote limit.
    const std::vector<std::string> names = {
        "a\x80"
        "b",
        "\xc0\xafx",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "ok\xe2\x82",
        std::string(63, 'm') + "\xe2\x82\xac" + "tail"};
    int id = 1;
    for (const std::string& name : names) {
        Json::Value call(Json::objectValue);
        call["t"] = "call";
        call["id"] = id;
        call["req"]["method"] = name;
        ASSERT_TRUE(raw.sendJson(call));
        Json::Value reply = raw.next();
        ASSERT_TRUE(reply["error"].isString()) << reply;
        EXPECT_EQ(reply["id"].asInt(), id++);
        const std::string error = reply["error"].asString();
        EXPECT_TRUE(g_utf8_validate(error.data(), static_cast<gssize>(error.size()), nullptr)) << error;
        EXPECT_NE(error.find("unknown method"), std::string::npos) << error;
    }
    expectServes(*ipctest::linkedClient("badutf8"), "after");
}

TEST(IpcHostile, AnnouncedButUnsentFramesHoldNoMemoryAndTimeOut) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "announce", false, boundedEnv({"VYR_IPC_FRAME_TIMEOUT_MS=3000"})));
    auto good = ipctest::linkedClient("announce");
    ASSERT_TRUE(good);
    const long rssBefore = vyrtest::procStatus(srv.pid(), "VmRSS");
    // 100 links each announce a 4 MiB frame and send one byte of it: a reader
    // that allocates what is announced would hold 400 MiB.
    const size_t kLinks = 100;
    std::vector<std::unique_ptr<RawLink>> links;
    for (size_t i = 0; i < kLinks; ++i) {
        links.emplace_back(new RawLink("announce"));
        ASSERT_TRUE(links.back()->ok());
        ASSERT_TRUE(links.back()->greet());
        ASSERT_TRUE(links.back()->sendRaw(header(4u << 20) + "{"));
    }
    expectServes(*good, "while links stall");
    const long rssDuring = vyrtest::procStatus(srv.pid(), "VmRSS");
    EXPECT_LT(rssDuring - rssBefore, 64 * 1024) << "kB grown with " << kLinks << " stalled frames";
    for (auto& l : links) {
        EXPECT_TRUE(l->closedByPeer());  // the frame timed out
    }
    expectServes(*good, "after the stalled links");
}

TEST(IpcHostile, ClientsThatNeverReadAreDroppedLargestFirst) {
    vyrtest::ChildProcess srv;
    // The whole service may hold 8 MiB of unread output.
    ASSERT_TRUE(ipctest::startServer(srv, "noread", false, boundedEnv({"VYR_IPC_TOTAL_OUTPUT_MAX=8388608"})));
    auto good = ipctest::linkedClient("noread");
    ASSERT_TRUE(good);
    const long rssBefore = vyrtest::procStatus(srv.pid(), "VmRSS");
    const size_t kLinks = 20;
    std::vector<std::unique_ptr<RawLink>> silent;
    for (size_t i = 0; i < kLinks; ++i) {
        silent.emplace_back(new RawLink("noread"));
        ASSERT_TRUE(silent.back()->ok());
        ASSERT_TRUE(silent.back()->greet());
    }
    // 12 MiB of events to every link: 240 MiB unread without a total cap.
    Json::Value param(Json::objectValue);
    param["type"] = 1;
    param["id"] = 1;
    param["data"] = std::string(64 * 1024, 'e');
    long rssPeak = 0;
    for (int i = 0; i < 192; ++i) {
        Json::Value reply;
        ASSERT_TRUE(good->sendCmd(ipctest::call("raise", param), reply)) << i;
        rssPeak = std::max(rssPeak, vyrtest::procStatus(srv.pid(), "VmRSS"));
    }
    EXPECT_LT(rssPeak - rssBefore, 96 * 1024) << "kB grown";
    for (auto& l : silent) {
        EXPECT_TRUE(l->closedAfterDraining());
    }
    expectServes(*good, "after the silent links");
}

// Links that queue large answers and go away unread: what their output held
// goes back to the system, round after round.
TEST(IpcHostile, OutputOfClosedLinksIsReturnedToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "measures glibc's allocator, which the sanitizer replaces";
#endif
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "unread", false, boundedEnv({})));
    auto good = ipctest::linkedClient("unread");
    ASSERT_TRUE(good);
    const long fdsIdle = vyrtest::openFdCount(srv.pid());
    const long rssIdle = vyrtest::procStatus(srv.pid(), "VmRSS");
    Json::Value call(Json::objectValue);
    call["t"] = "call";
    call["req"]["method"] = "echo";
    call["req"]["param"] = std::string(1024 * 1024, 'r');
    long rssFirst = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<RawLink>> links;
        for (int i = 0; i < 150; ++i) {
            links.emplace_back(new RawLink("unread"));
            ASSERT_TRUE(links.back()->ok());
            ASSERT_TRUE(links.back()->greet());
            call["id"] = i;
            ASSERT_TRUE(links.back()->sendJson(call));
        }
        // One byte of each answer: the rest is queued in the service.
        for (auto& l : links) {
            pollfd p{l->fd(), POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 30000), 1);
            char c;
            ASSERT_EQ(::recv(l->fd(), &c, 1, 0), 1);
        }
        links.clear();
        // A closed link's socket is closed when it is reaped (its log lines are
        // read meanwhile, so that no logger waits on a full pipe).
        for (int i = 0; i < 3000 && vyrtest::openFdCount(srv.pid()) > fdsIdle; ++i) {
            srv.waitForOutputWhere([](const std::string&) { return false; }, 10);
        }
        ASSERT_EQ(vyrtest::openFdCount(srv.pid()), fdsIdle) << round;
        // The reaper gives memory back after the last join of a batch.
        long rss = vyrtest::procStatus(srv.pid(), "VmRSS");
        for (int i = 0; i < 500 && rss - rssIdle >= 48 * 1024; ++i) {
            ::usleep(10000);
            rss = vyrtest::procStatus(srv.pid(), "VmRSS");
        }
        if (round == 0) {
            rssFirst = rss;
        }
        // 150 MiB went through; what is kept is a small part of it.
        EXPECT_LT(rss - rssIdle, 48 * 1024) << "kB kept after round " << round;
    }
    EXPECT_LT(vyrtest::procStatus(srv.pid(), "VmRSS") - rssFirst, 32 * 1024) << "kB grown";
    expectServes(*good, "after the unread links");
}

TEST(IpcHostile, LinkWithoutThreadsIsRefusedAndTheServiceGoesOn) {
    vyrtest::ChildProcess srv;
    ASSERT_TRUE(ipctest::startServer(srv, "nothreads"));
    auto good = ipctest::linkedClient("nothreads");
    ASSERT_TRUE(good);
    // Room for two more links (three threads each), not for ten.
    const long threads = vyrtest::procStatus(srv.pid(), "Threads");
    ASSERT_GT(threads, 0);
    vyrtest::TaskLimit limit(srv.pid(), threads + 6);
    if (!limit.ok()) {
        GTEST_SKIP() << "needs root and a pids cgroup";
    }
    std::vector<std::unique_ptr<RawLink>> links;
    int refused = 0;
    for (int i = 0; i < 10; ++i) {
        links.emplace_back(new RawLink("nothreads"));
        ASSERT_TRUE(links.back()->ok());
        refused += links.back()->greet() ? 0 : 1;
    }
    EXPECT_GE(refused, 8);
    EXPECT_TRUE(srv.running());
    links.clear();
    limit.lift();
    expectServes(*good, "after refused links");
    auto late = ipctest::linkedClient("nothreads");
    ASSERT_TRUE(late);
    expectServes(*late, "a new link");
}
