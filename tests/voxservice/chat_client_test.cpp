// The chat client against a loopback chat backend: request lines and bodies,
// the answer dispatch, content types, streams, image generation and screen
// recognition, with a listener that records every answer.
#include <gtest/gtest.h>

#include <ctime>

#include "chat_fixture.h"
#include "vyrhost/program_runner.h"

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
