#pragma once
// The chat client against a loopback chat backend: the stand-in platform, the
// voice service's start-up in this process, and a listener that records
// every answer.
#include <gtest/gtest.h>

#include "ChatGPT.h"
#include "QuorinClient.h"
#include "VoxService.h"
#include "vox_fixture.h"
#include "vyrhost/program_runner.h"
#include "vyrtest/http_server.h"

namespace voxtest {

namespace qs = quorin::service;

const char* const kChat = "/openAi/recognizeChat";
const char* const kImage = "/openAi/textToImage";

struct Answer {
    qs::ChatIntent intent;
    long id;
    Json::Value data;
};

class RecordingListener : public qs::ChatGPTListener {
public:
    void onChatResponse(qs::ChatIntent intent, long id, const Json::Value& data) override {
        answers.add({intent, id, data});
    }
    vyrtest::Recorder<Answer> answers;
};

inline Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
}

class ChatClient : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.start());
        m_root.write("/data/quorin/platform.json", R"({"deviceInfo": {"customer": "acme", "brand": "Acme",
            "model": "A1", "macAddress": "02:11:22:33:44:55", "country": "IN", "languageCode": "en",
            "osVersion": "3.1", "screenSize": "65", "chip": "T9"}})");
        m_root.write("/data/json/service.json",
                     R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": ")" +
                         m_server.url("") + R"("}]}]})");
        m_platform.reset(new voxtest::Platform());
        ASSERT_TRUE(voxtest::waitService("quorin.platform"));
        ASSERT_TRUE(pemora::ipc::QuorinClient::getInstance().init());
        ASSERT_TRUE(qs::VoxService::Instance()->init());
        qs::ChatGPT::Instance()->init(m_listener);
        // Answers that fail at once, to sync on the runner.
        m_server.answerStatus(kImage, 500);
    }
    void TearDown() override { vyrhost::setRunHook(nullptr); }

    // Answers of `id`, once every request posted before has ended.
    std::vector<Answer> answersOf(long id) {
        const long sync = 100000 + m_syncs++;
        qs::ChatGPT::Instance()->redrawImage(sync, Json::Value(Json::objectValue));
        EXPECT_TRUE(m_listener->answers.waitFor([&](const Answer& a) { return a.id == sync; }));
        std::vector<Answer> out;
        for (const Answer& a : m_listener->answers.values()) {
            if (a.id == id) {
                out.push_back(a);
            }
        }
        return out;
    }
    std::vector<int> intentsOf(long id) {
        std::vector<int> out;
        for (const Answer& a : answersOf(id)) {
            out.push_back(a.intent);
        }
        return out;
    }
    std::vector<vyrtest::HttpRequest> requestsTo(const std::string& path) {
        std::vector<vyrtest::HttpRequest> out;
        for (const auto& r : m_server.requests()) {
            if (r.path == path) {
                out.push_back(r);
            }
        }
        return out;
    }
    void answerJson(const std::string& body) { m_server.serveBody(kChat, body, "application/json"); }

    vyrtest::TempRoot m_root;
    std::unique_ptr<voxtest::Platform> m_platform;
    vyrtest::HttpServer m_server;
    std::shared_ptr<RecordingListener> m_listener = std::make_shared<RecordingListener>();
    int m_syncs = 0;
};

}  // namespace voxtest
