// The chat client against a loopback chat backend: request lines and bodies,
// the answer dispatch, content types, streams, image generation and screen
// recognition, with a listener that records every answer.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "chat_fixture.h"
#include "vyrhost/program_runner.h"
#include "vyrtest/capture.h"

using quorin::service::ChatGPT;
using quorin::service::ChatIntent;
namespace qs = quorin::service;
using voxtest::Answer;
using voxtest::ChatClient;
using voxtest::kChat;
using voxtest::kImage;
using voxtest::parse;

TEST_F(ChatClient, HeaderLinesAndTheConversationId) {
    // Five and a half hours east of UTC.
    setenv("TZ", "XST-5:30", 1);
    std::vector<std::string> lines;
    ASSERT_TRUE(qs::setHeaderLines(lines));
    const std::vector<std::string> expected = {"Content-Type: application/json",
                                               "tvsize: 65",
                                               "customer: acme",
                                               "brand: Acme",
                                               "mac: 02:11:22:33:44:55",
                                               "chip: T9",
                                               "model: A1",
                                               "country: IN",
                                               "deviceType: TV",
                                               "langCode: en",
                                               "osVersion: 3.1",
                                               "timezone: 19800"};
    EXPECT_EQ(lines, expected);

    answerJson(R"({"type": "chat", "sseId": "abc", "text": "hello"})");
    ChatGPT::Instance()->ask(1, "first");
    std::vector<Answer> a = answersOf(1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].intent, qs::CHAT);
    EXPECT_EQ(a[0].data["text"], "hello");

    // An empty id in the answer keeps the stored one; the model picks "aiType".
    answerJson(R"({"type": "chat", "sseId": ""})");
    ChatGPT::Instance()->ask(2, "second");
    EXPECT_EQ(intentsOf(2), std::vector<int>{qs::CHAT});
    Json::Value reply;
    qs::VoxService::Instance()->setAiModelMethod(1, reply);
    ChatGPT::Instance()->ask(3, "third");
    EXPECT_EQ(intentsOf(3), std::vector<int>{qs::CHAT});

    auto sent = requestsTo(kChat);
    ASSERT_EQ(sent.size(), 3u);
    Json::Value first = parse(sent[0].body);
    EXPECT_FALSE(first.isMember("sseId"));
    EXPECT_EQ(first["text"], "first");
    EXPECT_EQ(first["deviceType"], "tv");
    EXPECT_EQ(first["aiType"], "gpt");
    EXPECT_EQ(parse(sent[1].body)["sseId"], "abc");
    EXPECT_EQ(parse(sent[2].body)["sseId"], "abc");
    EXPECT_EQ(parse(sent[2].body)["aiType"], "deepSeek");
    EXPECT_EQ(sent[0].method, "POST");
    for (const char* name : {"tvsize", "customer", "brand", "mac", "chip", "model", "country", "deviceType",
                             "langCode", "osVersion", "timezone", "Content-Type"}) {
        EXPECT_EQ(sent[0].headers.count(name), 1u) << name;
    }
    EXPECT_EQ(sent[0].headers["mac"], "02:11:22:33:44:55");
    EXPECT_EQ(sent[0].headers["timezone"], "19800");
    unsetenv("TZ");
}

TEST_F(ChatClient, AnswerDispatch) {
    const std::string deep =
        "{\"type\": \"chat\", \"data\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
    const struct {
        const char* answer;
        std::vector<int> intents;
    } cases[] = {
        {R"({"type": "chat"})", {qs::CHAT}},
        {R"({"type": "controllerTv", "data": {"cmd": "volumeUp"}})", {qs::CONTROLLER}},
        {R"({"type": "controllerTv"})", {qs::ERROR}},
        {R"({"type": "controllerTv", "data": "volumeUp"})", {qs::ERROR}},
        {R"({"type": "movie", "data": []})", {qs::MOVIE}},
        {R"({"type": "weather"})", {qs::ERROR}},
        {R"({"type": 3})", {qs::ERROR}},
        {R"(["chat"])", {qs::ERROR}},
        {R"({"type": "chat")", {qs::ERROR}},  // not JSON
        {deep.c_str(), {qs::ERROR}},
        {R"({"type": "generateImage"})", {qs::ERROR}},
        // No video playing: nothing is captured.
        {R"({"type": "identifyImage"})", {qs::RECOGNIZE_IMAGE_START, qs::ERROR}},
    };
    std::vector<std::vector<std::string>> runs;
    vyrhost::setRunHook([&](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        runs.push_back(argv);
        return 0;
    });
    long id = 10;
    for (const auto& c : cases) {
        answerJson(c.answer);
        ChatGPT::Instance()->ask(++id, "q");
        std::vector<Answer> a = answersOf(id);
        std::vector<int> intents;
        for (const Answer& x : a) {
            intents.push_back(x.intent);
        }
        EXPECT_EQ(intents, c.intents) << c.answer;
        if (!a.empty() && a[0].intent != qs::ERROR) {
            EXPECT_EQ(a[0].data, parse(c.answer)) << c.answer;
        }
        if (!a.empty() && a.back().intent == qs::ERROR) {
            EXPECT_TRUE(a.back().data.isNull());
        }
    }
    m_root.write("/sys/class/video/video_inuse", "0\n");
    answerJson(R"({"type": "identifyImage"})");
    ChatGPT::Instance()->ask(99, "q");
    EXPECT_EQ(intentsOf(99), (std::vector<int>{qs::RECOGNIZE_IMAGE_START, qs::ERROR}));
    EXPECT_TRUE(runs.empty());
}

TEST_F(ChatClient, ContentTypesAndStatus) {
    const struct {
        const char* status;
        std::vector<std::string> header;
        int intent;
    } cases[] = {
        {"HTTP/1.1 200 OK", {"Content-Type: application/json; charset=utf-8"}, qs::CHAT},
        {"HTTP/1.1 200 OK", {"content-type: application/json"}, qs::CHAT},
        {"HTTP/1.1 200 OK", {}, qs::ERROR},
        {"HTTP/1.1 200 OK", {"Content-Type: text/plain"}, qs::ERROR},
        {"HTTP/1.1 500 Internal Server Error", {"Content-Type: application/json"}, qs::ERROR},
        {"HTTP/1.1 404 Not Found", {"Content-Type: application/json"}, qs::ERROR},
    };
    long id = 0;
    for (const auto& c : cases) {
        m_server.answerRaw(kChat, c.status, c.header, {R"({"type": "chat"})"});
        const size_t before = requestsTo(kChat).size();
        ChatGPT::Instance()->ask(++id, "q");
        EXPECT_EQ(intentsOf(id), std::vector<int>{c.intent}) << c.status << " " << c.header.size();
        EXPECT_EQ(requestsTo(kChat).size(), before + 1);  // no retry
    }
}

TEST_F(ChatClient, StreamedAnswers) {
    const auto event = [](const std::string& tag, const std::string& text) {
        return "id: " + tag + "\ndata: \"" + text + "\"\n\n";
    };
    const std::vector<std::string> head = {"Content-Type: text/event-stream"};
    m_server.answerRaw(kChat, "HTTP/1.1 200 OK", head,
                       {event("[SSE_ID]", "s-1") + event("[DATA]", "Hello"),
                        event("[DATA]", " world, this is a long one"), "id: [DONE]\ndata: \"\"\n\n"});
    ChatGPT::Instance()->ask(1, "q");
    std::vector<Answer> a = answersOf(1);
    ASSERT_FALSE(a.empty());
    std::string text;
    for (const Answer& x : a) {
        EXPECT_EQ(x.intent, qs::CHAT_STREAM);
        EXPECT_EQ(x.data["sseId"], "s-1");
        text += x.data["data"].asString();
    }
    EXPECT_EQ(text, "Hello world, this is a long one");
    EXPECT_EQ(a.back().data["done"], true);

    // Cut before "[DONE]": the batch sent so far arrived, then the request fails.
    m_server.answerRaw(kChat, "HTTP/1.1 200 OK", head,
                       {event("[DATA]", "twenty-five bytes of text"), "id: [DATA]\ndata: \"tail\""});
    ChatGPT::Instance()->ask(2, "q");
    a = answersOf(2);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].intent, qs::CHAT_STREAM);
    EXPECT_EQ(a[0].data["data"], "twenty-five bytes of text");
    EXPECT_EQ(a[0].data["done"], false);
    EXPECT_EQ(a[1].intent, qs::ERROR);

    // The stream's conversation id goes with the next question.
    auto sent = requestsTo(kChat);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_FALSE(parse(sent[0].body).isMember("sseId"));
    EXPECT_EQ(parse(sent[1].body)["sseId"], "s-1");
}

TEST_F(ChatClient, ImageGeneration) {
    const struct {
        const char* reply;
        std::vector<int> intents;
    } cases[] = {
        {R"({"code": 200, "data": {"url": "http://img/1.png"}})",
         {qs::GEN_IMAGE_START, qs::GEN_IMAGE_FINISH}},
        {R"({"code": 500, "data": {}})", {qs::GEN_IMAGE_START, qs::ERROR}},
        {R"({"code": 200})", {qs::GEN_IMAGE_START, qs::ERROR}},
        {R"({"code": "200", "data": {}})", {qs::GEN_IMAGE_START, qs::ERROR}},
    };
    long id = 0;
    for (const auto& c : cases) {
        m_root.write("/data/json/responseImageGPT.json", "old");
        answerJson(R"({"type": "generateImage", "data": {"prompt": "a cat", "size": 2}})");
        m_server.serveBody(kImage, c.reply, "application/json");
        const size_t before = requestsTo(kImage).size();
        ChatGPT::Instance()->ask(++id, "draw");
        ASSERT_TRUE(m_server.waitForRequests(kImage, before + 1));
        m_server.answerStatus(kImage, 500);
        std::vector<Answer> a = answersOf(id);
        std::vector<int> intents;
        for (const Answer& x : a) {
            intents.push_back(x.intent);
        }
        EXPECT_EQ(intents, c.intents) << c.reply;
        if (intents.size() == 2 && intents[1] == qs::GEN_IMAGE_FINISH) {
            EXPECT_EQ(a[1].data, parse(c.reply)["data"]);
        }
        EXPECT_EQ(m_root.read("/data/json/responseImageGPT.json"), c.reply);
        auto sent = requestsTo(kImage);
        ASSERT_GT(sent.size(), before);
        EXPECT_EQ(parse(sent[before].body), parse(R"({"prompt": "a cat", "size": 2})"));
    }
    // A redraw posts its own data; a failed post leaves the last reply on disk.
    m_server.serveBody(kImage, R"({"code": 200, "data": {"url": "u2"}})", "application/json");
    ChatGPT::Instance()->redrawImage(50, parse(R"({"prompt": "a dog"})"));
    std::vector<Answer> a = answersOf(50);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].intent, qs::GEN_IMAGE_FINISH);
    EXPECT_EQ(a[0].data["url"], "u2");
}

TEST_F(ChatClient, ScreenRecognitionWithTheCaptureProgram) {
    std::vector<std::vector<std::string>> runs;
    vyrhost::setRunHook([&](const std::vector<std::string>& argv, const vyrhost::RunOptions&) {
        runs.push_back(argv);
        std::vector<std::string> real = argv;
        real[0] = vyrtest::builtProgram("screengrab");
        return vyrtest::runToEnd(real);
    });
    m_root.write("/sys/class/video/video_inuse", "1\n");
    const std::vector<std::string> command = {
        m_root.path("/orvell/app/bin/screengrab"), "-f", "/data/screenshot.jpg", "-t", "0", "-r", "360p"};
    const struct {
        const char* failStep;  // nullptr: the capture works
        int uploadStatus;
        std::vector<int> intents;
    } cases[] = {
        {nullptr, 200, {qs::RECOGNIZE_IMAGE_START, qs::RECOGNIZE_IMAGE_SCREENSHOT, qs::CHAT}},
        {nullptr, 500, {qs::RECOGNIZE_IMAGE_START, qs::RECOGNIZE_IMAGE_SCREENSHOT, qs::ERROR}},
        {"start_v4l2_device", 200, {qs::RECOGNIZE_IMAGE_START, qs::ERROR}},
    };
    long id = 0;
    for (const auto& c : cases) {
        runs.clear();
        if (c.failStep != nullptr) {
            setenv("VYR_SCREEN_SOURCE_FAIL", c.failStep, 1);
        }
        // The question answers "identifyImage"; the upload answers `uploadStatus`.
        const std::string status =
            c.uploadStatus == 200 ? "HTTP/1.1 200 OK" : "HTTP/1.1 500 Internal Server Error";
        m_server.answerRaw(kChat, "HTTP/1.1 200 OK", {"Content-Type: application/json"},
                           {R"({"type": "identifyImage"})"});
        const size_t before = requestsTo(kChat).size();
        ChatGPT::Instance()->ask(++id, "what is on screen");
        ASSERT_TRUE(m_server.waitForRequests(kChat, before + 1));
        m_server.answerRaw(kChat, status, {"Content-Type: application/json"},
                           {R"({"type": "chat", "sseId": "r1"})"});
        std::vector<Answer> a = answersOf(id);
        unsetenv("VYR_SCREEN_SOURCE_FAIL");
        std::vector<int> intents;
        for (const Answer& x : a) {
            intents.push_back(x.intent);
        }
        EXPECT_EQ(intents, c.intents) << id;
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0], command);
        EXPECT_FALSE(m_root.exists("/data/screenshot.jpg"));
        auto sent = requestsTo(kChat);
        if (c.failStep != nullptr) {
            EXPECT_EQ(sent.size(), before + 1);  // nothing uploaded
            continue;
        }
        ASSERT_EQ(sent.size(), before + 2);
        ASSERT_GE(a.size(), 2u);
        const std::string image = a[1].data["image"].asString();
        const std::string prefix = "data:image/jpg;base64,";
        ASSERT_EQ(image.rfind(prefix, 0), 0u);
        Json::Value upload = parse(sent.back().body);
        EXPECT_EQ(upload["image"].asString(), image.substr(prefix.size()));
        // "/9j/" is the Base64 of a JPEG's first bytes.
        EXPECT_EQ(upload["image"].asString().rfind("/9j/", 0), 0u);
        // Always sent; empty before any answer carried one.
        ASSERT_TRUE(upload["sseId"].isString());
        EXPECT_EQ(upload["sseId"], id == 1 ? "" : "r1");
    }
}

namespace {

// A child process on loopback answering every request with `total` bytes made
// as they go (a JSON text for "/openAi/aiOs", an event stream otherwise), so
// that none of it counts in this process's memory.
class EndlessAnswers {
public:
    bool start(size_t total) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 || ::listen(fd, 8) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            return false;
        }
        m_port = ntohs(a.sin_port);
        m_pid = ::fork();
        if (m_pid == 0) {
            serve(fd, total);
        }
        ::close(fd);
        return m_pid > 0;
    }
    ~EndlessAnswers() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    [[noreturn]] static void serve(int fd, size_t total) {
        static char chunk[65536];
        for (;;) {
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) {
                continue;
            }
            char req[8192];
            ssize_t n = ::recv(c, req, sizeof(req) - 1, 0);
            req[n > 0 ? n : 0] = '\0';
            const bool json = std::strstr(req, "/openAi/aiOs") != nullptr;
            const char* head =
                json ? "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n"
                     : "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";
            ::send(c, head, std::strlen(head), MSG_NOSIGNAL);
            if (json) {
                std::memset(chunk, ' ', sizeof(chunk));
                std::memcpy(chunk, "{\"type\": \"chat\", \"data\": \"", 26);
            } else {
                std::memset(chunk, 'x', sizeof(chunk));
                std::memcpy(chunk, "id: [DATA]\ndata: \"", 18);
                std::memcpy(chunk + sizeof(chunk) - 3, "\"\n\n", 3);
            }
            for (size_t sent = 0; sent < total; sent += sizeof(chunk)) {
                if (::send(c, chunk, sizeof(chunk), MSG_NOSIGNAL) < 0) {
                    break;
                }
                if (json) {
                    std::memset(chunk, ' ', 26);
                }
            }
            ::close(c);
        }
    }
    pid_t m_pid = -1;
    int m_port = 0;
};

long long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atoll(line.c_str() + std::strlen(field) + 1);
        }
    }
    return -1;
}

// Peak resident growth (KiB) while `run` goes.
template <typename Run>
long long peakGrowthKb(Run run) {
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long long before = statusKb("VmRSS");
    run();
    return statusKb("VmHWM") - before;
}

}  // namespace

TEST_F(ChatClient, AnswersPastTheLimitFailWithBoundedMemory) {
    EndlessAnswers big;
    ASSERT_TRUE(big.start(64u << 20));
    m_root.write("/data/json/service.json",
                 R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": ")" +
                     big.url() + R"("}]}]})");
    ::setenv("VYR_VOX_CHAT_MAX_BYTES", "1048576", 1);
    vyrtest::CaptureFd err(2);
    // A plain answer: failed, without its 64 MiB in memory.
    bool answered = true;
    long long grew = peakGrowthKb([&] { answered = ChatGPT::Instance()->doAsk(1, "q"); });
    EXPECT_FALSE(answered);
    EXPECT_LT(grew, 16 << 10) << "KiB";
    // A streamed one: the batches before the limit, then the error.
    grew = peakGrowthKb([&] {
        ChatGPT::Instance()->ask(2, "q");
        ASSERT_TRUE(
            m_listener->answers.waitFor([](const Answer& a) { return a.id == 2 && a.intent == qs::ERROR; }));
    });
    EXPECT_LT(grew, 16 << 10) << "KiB";
    const std::vector<Answer> all = m_listener->answers.values();
    size_t batches = 0;
    for (const Answer& a : all) {
        batches += a.id == 2 && a.intent == qs::CHAT_STREAM ? 1 : 0;
    }
    EXPECT_GE(batches, 1u);
    EXPECT_LE(batches, 16u);
    ::unsetenv("VYR_VOX_CHAT_MAX_BYTES");
    EXPECT_NE(std::string::npos, err.finish().find("answer larger than its limit"));
}
