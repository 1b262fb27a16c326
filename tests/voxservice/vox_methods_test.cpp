// VoxService as its own process against the stand-in platform: the method
// table, reply shapes, and the events of a typed question.
#include <gtest/gtest.h>

#include "SpeechSynthesizer.h"
#include "vox_fixture.h"

namespace {

using namespace quorin::service;

// Recognition-event ids of a typed question; the service has no names for them.
constexpr int kAskStarted = 1;
constexpr int kAskRecognized = 4;
constexpr int kAskEnded = 2;
constexpr int kChatFailed = 15;

class VoxServiceProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(voxtest::waitService("quorin.platform"));
        ASSERT_TRUE(voxtest::waitService("sam"));
        ASSERT_TRUE(m_vox.start({vyrtest::builtProgram("VoxService")}));
        ASSERT_TRUE(voxtest::waitService("Quorin.VoxService")) << m_vox.output();
        ASSERT_TRUE(m_link.open("Quorin.VoxService"));
        m_link.record(m_events);
    }
    void TearDown() override {
        m_link.close();
        EXPECT_TRUE(m_vox.running()) << m_vox.output();
    }

    Json::Value call(const std::string& method, const Json::Value& param = Json::Value(),
                     bool* ok = nullptr) {
        return m_link.call(method, param, ok);
    }

    vyrtest::TempRoot m_root;
    voxtest::Platform m_platform;
    vyrtest::ChildProcess m_vox;
    voxtest::IpcLink m_link;
    voxtest::Recorder m_events;
};

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

}  // namespace

TEST_F(VoxServiceProcess, EveryMethodAnswersWithItsReplyShape) {
    EXPECT_EQ(call("getAiModel"), Json::Value(0));
    call("setAiModel", 1);
    EXPECT_EQ(call("getAiModel"), Json::Value(1));
    call("setAiModel", "2");  // not an integer: counts as 0
    EXPECT_EQ(call("getAiModel"), Json::Value(0));
    EXPECT_EQ(call("getSpeechState"), Json::Value(0));
    EXPECT_EQ(call("getReadBookState"), Json::Value(0));

    // A page size of 0, and of a string, read an empty page without harm.
    for (const char* param : {R"({"pghCount": 0, "targetPage": 3})", R"({"pghCount": "3"})", "{}", "null"}) {
        Json::Value page = call("getPageContent", parse(param));
        EXPECT_TRUE(page["pageContent"].isString()) << param;
        EXPECT_TRUE(page["bookName"].isString()) << param;
        EXPECT_EQ(page["totalPages"], Json::Value(0)) << param;
    }

    EXPECT_EQ(call("setDataSource", parse("{}")), parse(R"({"args": "success"})"));
    Json::Value info = call("getBookInfo");
    EXPECT_EQ(info.getMemberNames().size(), 6u);
    EXPECT_EQ(info["bookName"], Json::Value(""));
    EXPECT_EQ(info["bookId"], Json::Value(0));
    call("setDataSource", parse(R"({"textUri": "http://127.0.0.1/b.txt", "imageUri": "i", "voiceName": "v",
                                    "targetPage": 2, "targetRow": 3, "targetBookId": 7, "bookName": "B"})"));
    call("setVoiceName", "w");
    info = call("getBookInfo");
    EXPECT_EQ(info, parse(R"({"bookName": "B", "voiceName": "w", "imageUri": "i",
                              "targetPage": 2, "targetRow": 3, "bookId": 7})"));
    EXPECT_EQ(call("getPageContent", parse(R"({"pghCount": 5, "targetPage": 1})"))["bookName"],
              Json::Value("http://127.0.0.1/b.txt"));

    // Reading state: a data source reads, pause pauses, stop ends and forgets the book.
    EXPECT_EQ(call("getReadBookState"), Json::Value(3));
    call("audioPause");
    EXPECT_EQ(call("getReadBookState"), Json::Value(1));
    call("audioStop");
    EXPECT_EQ(call("getReadBookState"), Json::Value(0));
    info = call("getBookInfo");
    EXPECT_EQ(info["bookName"], Json::Value(""));
    EXPECT_EQ(info["voiceName"], Json::Value(""));
    EXPECT_EQ(info["imageUri"], Json::Value("i"));

    // Methods without a reply answer true with nothing; the synthesizer's events
    // follow. An empty text completes on the synthesizer's worker, before the
    // controls change its state.
    EXPECT_TRUE(call("speakText").isNull());
    ASSERT_TRUE(m_events.waitFor(SPEECH_EVT_SYNTHESIZE, E_AUDIO_STATE_PLAYBACK_COMPLETED, -1));
    for (const char* m : {"audioResume", "audioPause", "audioStop", "sendResumeEvent", "sendPauseEvent",
                          "playPreviousPage", "playNextPage", "skipCurPlaying"}) {
        EXPECT_TRUE(call(m).isNull()) << m;
    }
    EXPECT_TRUE(call("setRecognizerLanguage", "de-DE").isNull());
    EXPECT_TRUE(call("setRecognizerLanguage", 5).isNull());
    // Without a chat backend the redraw ends as a failed request of that id;
    // an id out of range counts as 0 instead of failing the call.
    EXPECT_TRUE(call("redrawImage", parse(R"({"id": 7, "data": {}})")).isNull());
    EXPECT_TRUE(call("redrawImage", parse(R"({"id": 1e19})")).isNull());
    ASSERT_TRUE(m_events.waitFor(SPEECH_EVT_RECOGNIZE, kChatFailed, 7));
    ASSERT_TRUE(m_events.waitFor(SPEECH_EVT_RECOGNIZE, kChatFailed, 0));

    // Synthesis events carry the event's name, in call order.
    ASSERT_TRUE(m_events.waitFor(SPEECH_EVT_SYNTHESIZE, E_BOOK_NEXT_PAGE, -1));
    std::vector<int> synth;
    for (const auto& e : m_events.all()) {
        if (e.type == SPEECH_EVT_SYNTHESIZE) {
            EXPECT_EQ(e.data["type"], SyzEventStrings[e.id]) << e.id;
            synth.push_back(e.id);
        }
    }
    EXPECT_EQ(synth,
              (std::vector<int>{E_UI_SET_AUDIO_STATE_PAUSE, E_AUDIO_STATE_PLAYBACK_COMPLETED,
                                E_UI_SET_AUDIO_STATE_RESUME, E_UI_SET_AUDIO_STATE_PAUSE, E_AUDIO_STATE_RESUME,
                                E_AUDIO_STATE_PAUSE, E_BOOK_PREVIOUS_PAGE, E_BOOK_NEXT_PAGE}));
}

TEST_F(VoxServiceProcess, TypedQuestionIdsAndEvents) {
    Json::Value first = call("ask", parse(R"({"text": "hello", "fromUI": false})"));
    ASSERT_EQ(first, parse(R"({"id": 1})"));
    Json::Value second = call("ask", parse(R"({"text": "from ui", "fromUI": true})"));
    ASSERT_EQ(second, parse(R"({"id": 2})"));
    Json::Value third = call("ask", parse(R"({"text": 42, "fromUI": 0})"));  // as the JSON library converts
    ASSERT_EQ(third, parse(R"({"id": 3})"));

    // Each question ends with the chat client's failure, which orders the events.
    for (int id = 1; id <= 3; ++id) {
        ASSERT_TRUE(m_events.waitFor(SPEECH_EVT_RECOGNIZE, kChatFailed, id)) << id;
    }
    const std::vector<int> typed = {kAskStarted, kAskRecognized, kAskEnded, kChatFailed};
    EXPECT_EQ(m_events.idsOf(1), typed);
    EXPECT_EQ(m_events.idsOf(2), (std::vector<int>{kChatFailed}));
    EXPECT_EQ(m_events.idsOf(3), typed);
    for (const auto& e : m_events.all()) {
        if (e.type == SPEECH_EVT_RECOGNIZE && e.id == kAskRecognized && e.data["id"] == 1) {
            EXPECT_EQ(e.data["data"]["text"], "hello");
        }
        if (e.type == SPEECH_EVT_RECOGNIZE && e.id == kAskRecognized && e.data["id"] == 3) {
            EXPECT_EQ(e.data["data"]["text"], "42");
        }
    }
}
