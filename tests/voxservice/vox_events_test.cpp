// The events of the voice service: record events, recognition, network
// changes and chat answers. The service runs in this process (scripted
// recognizer, its runner blockable) or as its own program (the whole road
// through the stand-in surface manager, and speaking with espeak-ng).
#include <gtest/gtest.h>

#include <future>

#include <atomic>
#include <set>
#include <unistd.h>

#include <gst/base/gsttypefindhelper.h>
#include <gst/gst.h>

#include "CommonIPCServer.h"
#include "QuorinClient.h"
#include "QuorinLogger.h"
#include "SamClient.h"
#include "SpeechScript.h"
#include "VoxComponents.h"
#include "VoxService.h"
#include "vox_fixture.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/feed_uevent_source.h"
#include "vyrtest/http_server.h"
#include "vyrtest/sound_cards.h"

namespace {

using namespace quorin::service;
namespace scripted = vyrspeech::scripted;

const char* const kChat = "/openAi/recognizeChat";
constexpr int kStarting = 0;
constexpr int kStopped = 1;

Json::Value parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
}

scripted::ScriptEvent ev(scripted::ScriptEvent::Kind kind, const std::string& text = "") {
    scripted::ScriptEvent e;
    e.kind = kind;
    e.text = text;
    return e;
}

// What the road needs in a root: a USB microphone, the time marker, the chat backend.
void writeVoiceRoot(const vyrtest::TempRoot& root, const vyrtest::HttpServer& chat) {
    vyrtest::writeSoundCard(root, {});
    root.write("/tmp/netTime.log", "synced\n");
    root.write("/data/json/service.json",
               R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": ")" +
                   chat.url("") + R"("}]}]})");
}

// ---- the service in this process ------------------------------------------------

class VoxEvents : public ::testing::Test {
protected:
    void SetUp() override {
        scripted::reset();
        ASSERT_TRUE(chat.start());
        writeVoiceRoot(root, chat);
        feed = vyrtest::InstallUeventFeed();
        vyrhost::setSleepHook([](uint64_t) {});
        quorin::utils::logger::LoggerSinkManager::instance().setSink(
            [this](int, const std::string& line) { logs.add(line); });
        platform.reset(new voxtest::Platform());
        ASSERT_TRUE(voxtest::waitService("quorin.platform"));
        ASSERT_TRUE(voxtest::waitService("sam"));
        ASSERT_TRUE(pemora::ipc::QuorinClient::getInstance().init());
        ASSERT_TRUE(service()->init());
        ASSERT_TRUE(feed->WaitOpened());
        ASSERT_TRUE(service()->startLoop(false));
        ASSERT_TRUE(platformLink.open("quorin.platform"));
        ASSERT_TRUE(vox.open("Quorin.VoxService"));
        vox.record(events);
    }
    void TearDown() override {
        scripted::releaseHangs();
        vox.close();
        platformLink.close();
        quorin::utils::logger::LoggerSinkManager::instance().setSink(nullptr);
        vyrhost::setSleepHook(nullptr);
        vyrhost::SetUeventSourceFactory(nullptr);
    }
    static std::shared_ptr<VoxService> service() { return VoxService::Instance(); }
    static void record(int evt) { VoxService::samRecordEvtCallback(evt, Json::Value()); }
    // Everything posted to the service's runner before has run.
    static bool syncRunner() {
        vyrtest::Gate done;
        service()->getEventHandler()->PostHighPriorityTask([&done] { done.open(); }, "");
        return done.wait();
    }
    bool waitLog(const std::string& needle) {
        return logs.waitFor([&](const std::string& l) { return l.find(needle) != std::string::npos; });
    }
    int platformCalls(const std::string& method) {
        int n = 0;
        for (const auto& c : platformLink.call("callLog")) {
            n += c["method"].asString() == method ? 1 : 0;
        }
        return n;
    }
    vyrtest::TempRoot root;
    vyrtest::HttpServer chat;
    std::shared_ptr<vyrtest::UeventFeed> feed;
    std::unique_ptr<voxtest::Platform> platform;
    voxtest::IpcLink platformLink;
    voxtest::IpcLink vox;
    voxtest::Recorder events;
    vyrtest::Recorder<std::string> logs;
};

TEST_F(VoxEvents, FailedStartsReportUnderTheirIdAndUseItUp) {
    // Network down.
    pemora::ipc::NetInfo down;
    service()->setNetInfo(down);
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 16, 1));
    pemora::ipc::NetInfo up;
    up.connected = true;
    service()->setNetInfo(up);

    // No time marker.
    ::unlink(root.path("/tmp/netTime.log").c_str());
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 17, 2));
    root.write("/tmp/netTime.log", "synced\n");

    // The assistant refuses: nothing is raised, the id is gone.
    platformLink.call("setState", parse(R"({"zenAI": false})"));
    record(kStarting);
    ASSERT_TRUE(syncRunner());
    platformLink.call("setState", parse(R"({"zenAI": true})"));
    scripted::pushSession({});  // a session that stays open
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 1, 4));
    EXPECT_TRUE(events.idsOf(3).empty());
    EXPECT_EQ(Json::Value(1), vox.call("getSpeechState"));

    // A second start while recognizing: busy.
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 15, 5));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, -1));
    ASSERT_TRUE(waitLog("session ended"));

    // The recognizer fails to start its session: error, state back to 0.
    scripted::failNext("StartContinuousRecognitionAsync", "connection refused");
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 15, 6));
    ASSERT_TRUE(syncRunner());
    EXPECT_EQ((std::vector<int>{1, 15}), events.idsOf(6));
    EXPECT_EQ(Json::Value(0), vox.call("getSpeechState"));
    EXPECT_EQ(6, platformCalls("startZenAI"));
}

TEST_F(VoxEvents, EmptyFinalTextEndsTheRequestWithoutAQuestion) {
    record(kStopped);  // without a start: nothing
    ASSERT_TRUE(syncRunner());
    EXPECT_TRUE(events.all().empty());

    scripted::pushSession({ev(scripted::ScriptEvent::Recognized, "")});
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 0, 1));
    EXPECT_EQ((std::vector<int>{1, 4, 0}), events.idsOf(1));
    for (const auto& e : events.all()) {
        if (e.id == 4) {
            EXPECT_EQ(parse(R"({"id": 1, "data": {"text": ""}})"), e.data);
        }
    }
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 1));
    EXPECT_TRUE(chat.requests().empty());
}

TEST_F(VoxEvents, OfTwoStartsWaitingForTheRunnerOnlyTheSecondTakesAnId) {
    vyrtest::Gate release;
    service()->getEventHandler()->PostHighPriorityTask([&release] { release.wait(); }, "busy");
    scripted::pushSession({});
    record(kStarting);
    record(kStarting);
    release.open();
    ASSERT_TRUE(events.waitFor(0, 1, 1));
    ASSERT_TRUE(syncRunner());
    EXPECT_EQ((std::vector<int>{1}), events.idsOf(1));
    EXPECT_TRUE(events.idsOf(2).empty());
    EXPECT_EQ(1, platformCalls("startZenAI"));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 1));
}

TEST_F(VoxEvents, QuestionsAreAnsweredWhileTheRunnerIsBusyTheirEventsFollowInOrder) {
    vyrtest::Gate release;
    service()->getEventHandler()->PostHighPriorityTask([&release] { release.wait(); }, "busy");
    auto asked = std::async(std::launch::async, [&] {
        Json::Value first = vox.call("ask", parse(R"({"text": "one"})"));
        Json::Value second = vox.call("ask", parse(R"({"text": "two", "fromUI": true})"));
        return std::make_pair(first, second);
    });
    const bool answered = asked.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release.open();
    const auto ids = asked.get();
    EXPECT_TRUE(answered) << "a question waited for the runner's other work";
    EXPECT_EQ(parse(R"({"id": 1})"), ids.first);
    EXPECT_EQ(parse(R"({"id": 2})"), ids.second);
    ASSERT_TRUE(events.waitFor(0, 2, 1));
    ASSERT_TRUE(syncRunner());
    const std::vector<int> firstIds = events.idsOf(1);
    ASSERT_LE(3u, firstIds.size());
    EXPECT_EQ((std::vector<int>{1, 4, 2}), std::vector<int>(firstIds.begin(), firstIds.begin() + 3));
    for (int id : events.idsOf(2)) {
        EXPECT_TRUE(id != 1 && id != 4 && id != 2) << id;  // asked from the UI: no request events
    }
}

TEST_F(VoxEvents, StopWhileTheRequestWaitsForTheWorkerEndsItsSession) {
    // The worker is held right after its first session, before it waits for
    // the next request, so the second request stays pending. Shared with the
    // sink: the worker may log after this body.
    auto held = std::make_shared<vyrtest::Gate>();
    auto release = std::make_shared<vyrtest::Gate>();
    auto ended = std::make_shared<std::atomic<int>>(0);
    auto* logged = &logs;
    quorin::utils::logger::LoggerSinkManager::instance().setSink([=](int, const std::string& line) {
        logged->add(line);
        if (line.find("session ended") != std::string::npos && (*ended)++ == 0) {
            held->open();
            release->wait();
        }
    });
    struct Opener {
        std::shared_ptr<vyrtest::Gate> gate;
        ~Opener() { gate->open(); }
    } opener{release};
    scripted::pushSession({});
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 1, 1));
    record(kStopped);
    ASSERT_TRUE(held->wait());

    scripted::pushSession({});  // stays open unless stopped
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 1, 2));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 2));
    ASSERT_TRUE(syncRunner());
    release->open();
    // The waiting request is stopped as soon as its session has started.
    ASSERT_TRUE(logs.waitUntil([](const std::vector<std::string>& all) {
        return std::count_if(all.begin(), all.end(), [](const std::string& l) {
                   return l.find("session ended") != std::string::npos;
               }) >= 2;
    }));
    EXPECT_EQ(2, scripted::record().sessionsStopped);

    // The next start is a new session, not "busy".
    scripted::pushSession({});
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 1, 3));
    ASSERT_TRUE(syncRunner());
    EXPECT_EQ(std::vector<int>{1}, events.idsOf(3));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 3));
    // Counted once the worker is through that session.
    ASSERT_TRUE(logs.waitUntil([](const std::vector<std::string>& all) {
        return std::count_if(all.begin(), all.end(), [](const std::string& l) {
                   return l.find("session ended") != std::string::npos;
               }) >= 3;
    }));
    EXPECT_EQ(3, scripted::record().sessionsStarted);
}

TEST_F(VoxEvents, NetworkEventsThreeToSevenRefreshTheRecord) {
    const int refreshesAtStart = platformCalls("getNetInfo");
    platformLink.call("setState", parse(R"({"netInfo": {"connected": false}})"));
    for (int id : {0, 1, 2}) {
        Json::Value raise;
        raise["type"] = pemora::ipc::CB_EVT_TYPE_NETWORK;
        raise["id"] = id;
        platformLink.call("raiseEvent", raise);
    }
    ASSERT_TRUE(waitLog("WIFI_ENABLED"));
    EXPECT_EQ(refreshesAtStart, platformCalls("getNetInfo"));
    scripted::pushSession({});
    record(kStarting);  // the old record: connected
    ASSERT_TRUE(events.waitFor(0, 1, 1));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 1));

    platformLink.call("raiseEvent", parse(R"({"type": 1, "id": 5, "data": {}})"));
    ASSERT_TRUE(waitLog("ETHERNET_DISCONNECT"));
    record(kStarting);  // posted after the refresh
    ASSERT_TRUE(events.waitFor(0, 16, 2));
    EXPECT_EQ(refreshesAtStart + 1, platformCalls("getNetInfo"));

    platformLink.call("setState", parse(R"({"netInfo": {"connected": true}})"));
    platformLink.call("raiseEvent", parse(R"({"type": 1, "id": 6, "data": {}})"));
    ASSERT_TRUE(waitLog("WIFI_CONNECTED"));
    ASSERT_TRUE(waitLog("session ended"));
    scripted::pushSession({});
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 1, 3));
}

TEST_F(VoxEvents, TvControlAnswersGoToTheVoiceControlFirst) {
    platformLink.call("setState", parse(R"({"voiceControlReply": "busy"})"));  // no "ret" in it
    chat.serveBody(kChat, R"({"type": "controllerTv", "data": {"action": "volumeUp", "value": 3}})",
                   "application/json");
    Json::Value id = vox.call("ask", parse(R"({"text": "louder", "fromUI": true})"))["id"];
    ASSERT_TRUE(events.waitFor(0, 7, id.asInt64()));
    EXPECT_EQ("volumeUp", events.all().back().data["data"]["data"]["action"].asString());
    bool found = false;
    for (const auto& c : platformLink.call("callLog")) {
        if (c["method"].asString() == "doVoiceControl") {
            found = true;
            EXPECT_EQ(parse(R"({"action": "volumeUp", "value": 3})"), c["param"]) << c;
        }
    }
    EXPECT_TRUE(found);
    ASSERT_TRUE(waitLog("ret=false"));

    chat.serveBody(kChat, R"({"type": "chat", "data": "fine"})", "application/json");
    id = vox.call("ask", parse(R"({"text": "how are you", "fromUI": true})"))["id"];
    ASSERT_TRUE(events.waitFor(0, 5, id.asInt64()));
    EXPECT_EQ("fine", events.all().back().data["data"]["data"].asString());
}

// ---- the service as its own program -----------------------------------------------

class VoxProgram : public ::testing::Test {
protected:
    void startService(const std::vector<std::string>& env) {
        ASSERT_TRUE(voxtest::waitService("quorin.platform"));
        ASSERT_TRUE(voxtest::waitService("sam"));
        ASSERT_TRUE(vox.start({vyrtest::builtProgram("VoxService")}, env));
        ASSERT_TRUE(voxtest::waitService("Quorin.VoxService")) << vox.output();
        ASSERT_TRUE(link.open("Quorin.VoxService"));
        link.record(events);
    }
    void TearDown() override {
        link.close();
        EXPECT_TRUE(vox.running()) << vox.output();
    }
    static void record(int evt) {
        ASSERT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "sam",
                                        R"({"method":"record","param":{"target":"VoxService","evt":)" +
                                            std::to_string(evt) + "}}"}));
    }
    std::vector<int> synthIds() {
        std::vector<int> out;
        for (const auto& e : events.all()) {
            if (e.type == SPEECH_EVT_SYNTHESIZE) {
                out.push_back(e.id);
            }
        }
        return out;
    }
    bool waitSynth(int id) { return events.waitFor(SPEECH_EVT_SYNTHESIZE, id, -1); }

    vyrtest::TempRoot root;
    vyrtest::HttpServer http;
    voxtest::Platform platform;
    vyrtest::ChildProcess vox;
    voxtest::IpcLink link;
    voxtest::Recorder events;
};

TEST_F(VoxProgram, SpokenQuestionFromRecordStartToTheAnswer) {
    ASSERT_TRUE(http.start());
    writeVoiceRoot(root, http);
    root.write("/data/script.json", R"({"sessions": [
        [{"event": "recognizing", "text": "what is"}],
        [{"event": "recognizing", "text": "what is the"}, {"event": "recognized", "text": "what is the weather"}],
        [{"event": "fail", "details": "service unavailable"}]]})");
    startService({"VYR_SPEECH_BACKEND=scripted", "VYR_SPEECH_SCRIPT=" + root.path("/data/script.json")});

    // Partial text only: the state shows recognizing until the record stops.
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 3, 1)) << vox.output();
    EXPECT_EQ(Json::Value(2), link.call("getSpeechState"));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 1));
    // The session stopped before a final text: canceled.
    ASSERT_TRUE(events.waitFor(0, 0, 1));
    EXPECT_EQ((std::vector<int>{1, 3, 2, 0}), events.idsOf(1));

    // The whole road; the chat backend holds its answer until the record stopped.
    http.serveBody(kChat, R"({"type": "chat", "data": "sunny"})", "application/json");
    http.holdAnswers(kChat);
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 4, 2));
    ASSERT_TRUE(http.waitForRequests(kChat, 1));
    EXPECT_EQ(Json::Value(0), link.call("getSpeechState"));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 2));
    http.releaseHeld();
    ASSERT_TRUE(events.waitFor(0, 5, 2));
    EXPECT_EQ((std::vector<int>{1, 3, 4, 2, 5}), events.idsOf(2));
    for (const auto& e : events.all()) {
        if (e.id == 3 && e.data["id"] == 2) {
            EXPECT_EQ("what is the", e.data["data"]["text"].asString());
        }
        if (e.id == 4 && e.data["id"] == 2) {
            EXPECT_EQ("what is the weather", e.data["data"]["text"].asString());
        }
        if (e.id == 5) {
            EXPECT_EQ(parse(R"({"id": 2, "data": {"type": "chat", "data": "sunny"}})"), e.data);
        }
    }
    EXPECT_NE(std::string::npos, http.requests()[0].body.find("what is the weather"));

    // The recognizer's session fails to start: the request ends as failed, idle again.
    ASSERT_TRUE(vox.waitForOutputWhere([](const std::string& out) {
        size_t n = 0;
        for (size_t at = out.find("session ended"); at != std::string::npos;
             at = out.find("session ended", at + 1)) {
            ++n;
        }
        return n >= 2;
    }));
    record(kStarting);
    ASSERT_TRUE(events.waitFor(0, 15, 3));
    EXPECT_EQ((std::vector<int>{1, 15}), events.idsOf(3));
    EXPECT_EQ(Json::Value(0), link.call("getSpeechState"));
    record(kStopped);
    ASSERT_TRUE(events.waitFor(0, 2, 3));
}

bool isWav(const std::string& bytes) {
    gst_init(nullptr, nullptr);
    GstCaps* caps = gst_type_find_helper_for_data(nullptr, reinterpret_cast<const guint8*>(bytes.data()),
                                                  bytes.size(), nullptr);
    if (caps == nullptr) {
        return false;
    }
    bool wav = gst_structure_has_name(gst_caps_get_structure(caps, 0), "audio/x-wav");
    gst_caps_unref(caps);
    return wav;
}

TEST_F(VoxProgram, ABookOverTheLimitIsRefusedAndPageBoundsAnswerErrors) {
    ASSERT_TRUE(http.start());
    root.mkdir("/data");
    std::string book;
    book.reserve(50u << 20);
    while (book.size() < (50u << 20)) {
        book += "a line of the book that goes on and on\n";
    }
    root.write("/srv/big.txt", book);
    book.clear();
    book.shrink_to_fit();
    http.serveFile("/big.txt", root.path("/srv/big.txt"), "text/plain");
    startService({"VYR_SPEECH_BACKEND=scripted"});
    const long peakAtStart = vyrtest::procStatus(vox.pid(), "VmHWM");
    ASSERT_GT(peakAtStart, 0);

    Json::Value source;
    source["textUri"] = http.url("/big.txt");
    source["bookName"] = "Big";
    EXPECT_EQ(parse(R"({"args": "success"})"), link.call("setDataSource", source));
    EXPECT_TRUE(vox.waitForOutput("book larger than 4194304 bytes")) << vox.output();
    EXPECT_EQ(1u, http.requests().size());  // refused once, not retried
    EXPECT_FALSE(root.exists("/data/book.txt"));
    EXPECT_EQ(Json::Value(3), link.call("getReadBookState"));
    EXPECT_TRUE(synthIds().empty());  // no download success

    // Page sizes and numbers past their bounds answer an error.
    for (const char* req :
         {R"({"pghCount": 2147483647, "targetPage": 1})", R"({"pghCount": 10, "targetPage": 2147483647})"}) {
        bool ok = true;
        link.call("getPageContent", parse(req), &ok);
        EXPECT_FALSE(ok) << req;
    }
    Json::Value page = link.call("getPageContent", parse(R"({"pghCount": 10, "targetPage": 1})"));
    EXPECT_EQ("", page["pageContent"].asString());
    // The book never came into the service's memory.
    EXPECT_LT(vyrtest::procStatus(vox.pid(), "VmHWM"), peakAtStart + 20 * 1024) << peakAtStart;
}

TEST_F(VoxProgram, SpeakingWithEspeakBeforeAndAfterABook) {
    ASSERT_TRUE(http.start());
    root.mkdir("/data");
    startService({"VYR_SPEECH_BACKEND=local"});

    // No voice, no data source, no pipeline: synthesized and saved, nothing plays.
    link.call("speakText", parse(R"({"textContent": "Hello from the television.", "curEntryRow": 1})"));
    ASSERT_TRUE(waitSynth(E_BOOK_REPORT_CUR_POSION)) << vox.output();
    link.call("sendPauseEvent");
    ASSERT_TRUE(waitSynth(E_AUDIO_STATE_PAUSE));
    EXPECT_EQ((std::vector<int>{E_SYNTHESIZE_COMPLETED, E_BOOK_REPORT_CUR_POSION, E_AUDIO_STATE_PAUSE}),
              synthIds());
    EXPECT_TRUE(isWav(root.read("/data/tmp.wav")));
    EXPECT_EQ(Json::Value(3), link.call("getReadBookState"));

    // A book from the loopback server, then one entry of it played to its end.
    http.serveBody("/book.txt", "Once upon a time.\nThe end.\n", "text/plain");
    Json::Value source;
    source["textUri"] = http.url("/book.txt");
    source["voiceName"] = "en-US-AvaMultilingualNeural";
    source["bookName"] = "Tale";
    EXPECT_EQ(parse(R"({"args": "success"})"), link.call("setDataSource", source));
    ASSERT_TRUE(waitSynth(E_BOOK_DOWNLOAD_SUCCESS));
    Json::Value pageReq = parse(R"({"pghCount": 10, "targetPage": 1})");
    Json::Value page = link.call("getPageContent", pageReq);
    EXPECT_EQ("Once upon a time.\nThe end.\n", page["pageContent"].asString());
    EXPECT_EQ(1, page["totalPages"].asInt());
    EXPECT_EQ(http.url("/book.txt"), page["bookName"].asString());
    events.clear();
    link.call("speakText", parse(R"({"textContent": "Once upon a time.", "curEntryPage": 1, "bookId": 4})"));
    ASSERT_TRUE(waitSynth(E_AUDIO_STATE_PLAYBACK_COMPLETED)) << vox.output();
    std::vector<int> ids = synthIds();
    ASSERT_EQ(4u, ids.size());
    EXPECT_EQ(E_SYNTHESIZE_COMPLETED, ids[0]);
    EXPECT_EQ((std::set<int>{E_AUDIO_START_PLAYING, E_BOOK_REPORT_CUR_POSION}),
              (std::set<int>{ids[1], ids[2]}));
    EXPECT_EQ(E_AUDIO_STATE_PLAYBACK_COMPLETED, ids[3]);

    // Stop: the method answers true either way.
    EXPECT_TRUE(link.call("audioStop").isNull());
    EXPECT_TRUE(link.call("audioStop").isNull());
    ASSERT_TRUE(vox.waitForOutput("The state is stopped!! return"));
    EXPECT_FALSE(root.exists("/data/book.txt"));
    EXPECT_FALSE(root.exists("/data/tmp.wav"));
}

}  // namespace
