// Screen recognition's road to the capture program: the chat client runs the
// built screengrab from its device path under the root prefix, for real, on
// the stand-in screen source; its exit status decides the answer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "chat_fixture.h"

namespace qs = quorin::service;
using voxtest::Answer;
using voxtest::ChatClient;
using voxtest::kChat;

TEST_F(ChatClient, ScreenRecognitionRunsTheBuiltCaptureProgram) {
    // The device path records its argv, then is the built program.
    const std::string args = m_root.path("/tmp/screengrab.args");
    m_root.write("/orvell/app/bin/screengrab", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" >" + args +
                                                   "\nexec " + vyrtest::builtProgram("screengrab") +
                                                   " \"$@\"\n");
    ASSERT_EQ(0, ::chmod(m_root.path("/orvell/app/bin/screengrab").c_str(), 0755));
    m_root.write("/sys/class/video/video_inuse", "1\n");
    const std::string line =
        m_root.path("/orvell/app/bin/screengrab") + "\n-f\n/data/screenshot.jpg\n-t\n0\n-r\n360p\n";
    const struct {
        const char* failStep;  // nullptr: the capture works
        std::vector<int> intents;
    } cases[] = {
        {nullptr, {qs::RECOGNIZE_IMAGE_START, qs::RECOGNIZE_IMAGE_SCREENSHOT, qs::CHAT}},
        {"start_v4l2_device", {qs::RECOGNIZE_IMAGE_START, qs::ERROR}},
    };
    long id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failStep != nullptr ? c.failStep : "capture works");
        m_root.write("/tmp/screengrab.args", "");
        if (c.failStep != nullptr) {
            setenv("VYR_SCREEN_SOURCE_FAIL", c.failStep, 1);
        }
        m_server.answerRaw(kChat, "HTTP/1.1 200 OK", {"Content-Type: application/json"},
                           {R"({"type": "identifyImage"})"});
        const size_t before = requestsTo(kChat).size();
        qs::ChatGPT::Instance()->ask(++id, "what is on screen");
        ASSERT_TRUE(m_server.waitForRequests(kChat, before + 1));
        m_server.answerRaw(kChat, "HTTP/1.1 200 OK", {"Content-Type: application/json"},
                           {R"({"type": "chat", "sseId": "r1"})"});
        std::vector<Answer> a = answersOf(id);
        unsetenv("VYR_SCREEN_SOURCE_FAIL");
        std::vector<int> intents;
        for (const Answer& x : a) {
            intents.push_back(x.intent);
        }
        EXPECT_EQ(intents, c.intents);
        EXPECT_EQ(m_root.read("/tmp/screengrab.args"), line);
        EXPECT_FALSE(m_root.exists("/data/screenshot.jpg"));
        if (c.failStep == nullptr) {
            ASSERT_GE(a.size(), 2u);
            const std::string image = a[1].data["image"].asString();
            // "/9j/" is the Base64 of a JPEG's first bytes.
            EXPECT_EQ(image.rfind("data:image/jpg;base64,/9j/", 0), 0u) << image.substr(0, 40);
        } else {
            EXPECT_EQ(requestsTo(kChat).size(), before + 1);  // nothing uploaded
        }
    }
}
