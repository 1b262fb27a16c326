// Player reports through the program's event runner: launcher commands as
// appmgrd records them, client events as a connected callback receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRunner.h"
#include "GamClient.h"
#include "ImagePlayer.h"
#include "MediaPlayer.h"
#include "QuorinService.h"
#include "media_service_fixture.h"
#include "mp_event_handler.h"
#include "mp_program.h"
#include "vyrtest/wait.h"

namespace {

struct Seen {
    int id;
    std::string json;
};

class EventSink : public media::ipc::BnCallback {
public:
    void eventCallback(media::CallbackEvtType, int id, std::string& json) override { events.add({id, json}); }
    vyrtest::Recorder<Seen> events;
};

Json::Value parse(const std::string& text) {
    Json::Value v;
    if (!text.empty()) {
        Json::Reader().parse(text, v);
    }
    return v;
}

Json::Value evt(const char* type) {
    Json::Value v(Json::objectValue);
    v["type"] = type;
    return v;
}

Json::Value evt(const char* type, const char* key, const Json::Value& value) {
    Json::Value v = evt(type);
    v[key] = value;
    return v;
}

struct Command {
    std::string command;
    Json::Value param;  // null: none
};

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mediatest::startAppManager(m_manager));
        ASSERT_EQ(GAM_ClientInit(&m_handler, "vyrMPlayer"), 0);
        m_runner = OHOS::AppExecFwk::EventRunner::Create(true);
        mpSetEventHandler(std::make_shared<mpEventHandler>(m_runner));
        m_sink = new EventSink();
        ASSERT_TRUE(media::ipc::QuorinService::getInstance()->connect(m_sink));
        MediaPlayer::Instance()->controls().clearForced();
        MediaPlayer::Instance()->controls().clearCallLog();
    }
    void TearDown() override {
        media::ipc::QuorinService::getInstance()->disconnect();
        mpSetEventHandler(nullptr);
        m_runner->Stop();
        GAM_ClientUninit();
    }

    // Feeds the reports, then one closing report, and returns what they gave.
    void run(const std::vector<std::vector<int>>& reports, std::vector<Command>* commands,
             std::vector<Seen>* events) {
        m_sink->events.clear();
        for (const auto& r : reports) {
            mpCallbackHandler(r[0], r[1], r[2]);
        }
        mpCallbackHandler(11002, 0, 0);
        ASSERT_TRUE(m_sink->events.waitFor([](const Seen& s) { return s.id == 11002; }));
        const std::string closing = mediatest::recordLine("pemoralite", "MPCompletedEvt");
        ++m_runs;
        ASSERT_TRUE(m_manager.waitForOutputWhere(
            [&](const std::string& out) { return mediatest::countOf(out, closing) >= m_runs; }));
        Json::Value records = mediatest::gamCall("records");
        ASSERT_TRUE(records.isArray());
        Json::ArrayIndex i = m_recordsSeen;
        for (; i < records.size() && records[i]["command"] != "MPCompletedEvt"; ++i) {
            EXPECT_EQ(records[i]["sender"], "vyrMPlayer");
            EXPECT_EQ(records[i]["target"], "pemoralite");
            commands->push_back({records[i]["command"].asString(), records[i]["param"]});
        }
        m_recordsSeen = i + 1;
        for (const auto& s : m_sink->events.values()) {
            if (s.id == 11002) {
                break;
            }
            events->push_back(s);
        }
    }

    size_t m_runs = 0;
    Json::ArrayIndex m_recordsSeen = 0;
    vyrtest::ChildProcess m_manager;
    GAM_CLIENT_HANDLER_T m_handler = {OnSyncCallback, OnAsyncCallback};
    std::shared_ptr<OHOS::AppExecFwk::EventRunner> m_runner;
    android::sp<EventSink> m_sink;
};

struct Row {
    int msg, ext1, ext2;
    const char* command;  // null: none
    Json::Value param;
    Json::Value event;  // null: an empty text; absent rows raise nothing
};

TEST_F(TranslationTest, EveryReportGivesItsLauncherCommandAndEventText) {
    MediaPlayer::Instance()->controls().forceResult("start", -1);
    MediaPlayer::Instance()->controls().forceResult("getCurPosition", 4321);
    MediaPlayer::Instance()->controls().forceInfo("frameRate", "25");
    const std::vector<Row> rows = {
        {11000, 10000, 0, "MPErrUnkownEvt", Json::Value(), evt("MPErrUnkownEvt")},
        {11000, 10001, 0, "MPErrTimeOutEvt", Json::Value(), evt("MPErrTimeOutEvts")},
        {11000, 10002, 0, "MPNotSupportEvt", Json::Value(), evt("MPNotSupportEvt")},
        {11000, 10003, 0, "MPNotSupportEvt", Json::Value(), evt("MPNotSupportEvt")},
        {11000, 10004, 0, "MPNotSupportEvt", Json::Value(), evt("MPNotSupportEvt")},
        {11000, 10005, 0, "MPErrStateEvt", Json::Value(), evt("MPErrStateEvt")},
        {11000, 10006, 0, "MPErrNomemEvt", Json::Value(), evt("MPErrNomemEvt")},
        {11000, 10007, 0, "MPErrInvalidArgsEvt", Json::Value(), evt("MPErrInvalidArgsEvt")},
        {11000, 10008, 0, "MPErrAsyncEvt", Json::Value(), evt("MPErrAsyncEvt")},
        {11000, 10009, 0, "MPErrUnsupportSeekEvt", Json::Value(), evt("MPErrUnsupportSeekEvts")},
        {11000, 10010, 0, "MPNotSupportEvt", Json::Value(), evt("MPNotSupportEvt")},
        {11000, 10011, 0, "MPErrSubNotFoundEvt", Json::Value(), evt("MPErrSubNotFoundEvt")},
        {11000, 10012, 0, nullptr, Json::Value(), Json::Value()},
        {11003, 0, 0, "MPPlayingStart", "25", evt("MPPlayingStart", "framerate", "25")},
        {11003, 1, 1, nullptr, Json::Value(), evt("MPPlayingStart")},
        {11008, 40, 0, nullptr, Json::Value(), evt("MPBurreringEvt", "buffering_level", 40)},
        {11009, 0, 0, "MPCurPlaytimeEvt", "4321", evt("MPCurPlaytimeEvt", "curTime", 4321)},
        {11010, 0, 0, "MPNotSupportEvt", Json::Value(), evt("MPNotSupportEvt")},
        {11011, 0, 0, "MPNotSupportAudioEvt", Json::Value(), evt("MPNotSupportAudioEvt")},
        {11012, 9000, 0, "MPDurationChangedEvt", "9000", evt("MPDurationChangedEvts", "duration", 9000)},
        {11012, 0, 0, "MPDurationChangedEvt", "0", evt("MPDurationChangedEvts", "duration", 0)},
        {11013, 0, 0, nullptr, Json::Value(), evt("MPStopEvts")},
        {11014, 0, 0, nullptr, Json::Value(), evt("MPResumeEvts")},
        {11015, 0, 0, nullptr, Json::Value(), evt("MPPauseEvts")},
        {11016, 90, 0, nullptr, Json::Value(), evt("MPRotateEvts", "rotation", 90)},
        {11017, 0, 0, nullptr, Json::Value(), evt("MPPauseUIEvts")},
        {11018, 0, 0, nullptr, Json::Value(), evt("MPGetImageEvts")},
        {11019, 0, 0, nullptr, Json::Value(), evt("MPSeekBeginEvts")},
    };
    std::vector<std::vector<int>> reports;
    std::vector<Command> wantCommands;
    for (const auto& r : rows) {
        reports.push_back({r.msg, r.ext1, r.ext2});
        if (r.command != nullptr) {
            wantCommands.push_back({r.command, r.param});
        }
    }
    // These raise nothing at all.
    for (int quiet : {11004, 11005, 11006, 11007, 11099}) {
        reports.push_back({quiet, 0, 0});
    }
    std::vector<Command> commands;
    std::vector<Seen> events;
    run(reports, &commands, &events);

    ASSERT_EQ(commands.size(), wantCommands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].command, wantCommands[i].command) << i;
        EXPECT_EQ(commands[i].param, wantCommands[i].param) << wantCommands[i].command;
    }
    ASSERT_EQ(events.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(events[i].id, rows[i].msg) << i;
        if (rows[i].event.isNull()) {
            EXPECT_EQ(events[i].json, "") << rows[i].msg << " " << rows[i].ext1;
        } else {
            EXPECT_EQ(parse(events[i].json), rows[i].event) << events[i].json;
        }
    }
}

TEST_F(TranslationTest, PreparedImageStartsTwiceOnlyWhenTheMediaPlayerStarts) {
    for (int startResult : {0, -1}) {
        MediaPlayer::Instance()->controls().forceResult("start", startResult);
        std::vector<Command> commands;
        std::vector<Seen> events;
        run({{11001, 1, 1}}, &commands, &events);
        size_t want = startResult == 0 ? 2 : 1;
        ASSERT_EQ(commands.size(), want) << startResult;
        ASSERT_EQ(events.size(), want) << startResult;
        for (size_t i = 0; i < want; ++i) {
            EXPECT_EQ(commands[i].command, "MPStartEvt");
            EXPECT_TRUE(commands[i].param.isNull());
            EXPECT_EQ(parse(events[i].json), evt("MPStartEvt"));
        }
    }
}

TEST_F(TranslationTest, PendingStartPositionIsSoughtOnceAtThePlayingReport) {
    MediaPlayer::Instance()->controls().forceResult("seekTo", 0);
    MediaPlayer::m_time = 5000;
    std::vector<Command> commands;
    std::vector<Seen> events;
    run({{11003, 0, 0}, {11003, 0, 0}}, &commands, &events);
    std::vector<std::string> seeks;
    for (const auto& e : MediaPlayer::Instance()->controls().callLog()) {
        if (e.rfind("MediaPlayer::seekTo", 0) == 0) {
            seeks.push_back(e);
        }
    }
    EXPECT_EQ(seeks, std::vector<std::string>{"MediaPlayer::seekTo 5000"});
    EXPECT_EQ(MediaPlayer::m_time.load(), 0);
    EXPECT_EQ(events.size(), 2u);
}

TEST(ReportsBeforeHandler, AreKeptUntilTheHandlerExists) {
    auto sink = android::sp<EventSink>(new EventSink());
    ASSERT_TRUE(media::ipc::QuorinService::getInstance()->connect(sink));
    mpCallbackHandler(11013, 0, 0);
    mpCallbackHandler(11014, 0, 0);
    auto runner = OHOS::AppExecFwk::EventRunner::Create(true);
    mpSetEventHandler(std::make_shared<mpEventHandler>(runner));
    ASSERT_TRUE(sink->events.waitCount(2));
    auto seen = sink->events.values();
    EXPECT_EQ(seen[0].id, 11013);
    EXPECT_EQ(seen[1].id, 11014);
    mpSetEventHandler(nullptr);
    runner->Stop();
    media::ipc::QuorinService::getInstance()->disconnect();
}

}  // namespace
