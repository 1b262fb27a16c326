// The video/broadcast backend: the TV base calls against the test TV base
// server in another process, player events through the queue worker,
// channel changes and the component list.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "HbbtvSignalNo.h"
#include "VyrChannel.h"
#include "VyrChannelConfig.h"
#include "VyrVideoBroadcastBackend.h"
#include "vewd_support.h"
#include "vyrtest/tvbase_server.h"

using UVA::VyrVideoBroadcastBackend;
using vewdtest::Client;
using W = std::vector<int32_t>;
using Component = VyrVideoBroadcastBackend::VyrAVComponent;

namespace {

class VideoBackend : public ::testing::Test {
protected:
    void SetUp() override {
        vewdtest::loadStations();
        backend.reset(new VyrVideoBroadcastBackend(&client));
    }

    void inject(unsigned int type, const void* data = nullptr, unsigned int length = 0) {
        ASSERT_TRUE(CTVPlayer::GetMainPlayer()->Inject(type, data, length));
    }
    void injectSwitch(int32_t result) { inject(VYR_TV_PCMP_SWITCH_PROG_STATE, &result, sizeof result); }
    void injectProgInfo() {
        STvProgDetailInfo info = {};
        inject(VYR_TV_PCMP_PROGINFO_UPDATE, &info, sizeof info);
    }
    // The events before those of a no-signal event injected now: the queue
    // is in order, so everything injected before has been handled. Takes them.
    std::vector<vewdtest::Event> settle() {
        auto isMarker = [](const vewdtest::Event& e) {
            auto* s = e.as<BroadcastSignalStrengthChangedEvent>();
            return s != nullptr && s->strength == NO_SIGNAL;
        };
        inject(VYR_TV_PCMP_NO_SIGNAL);
        EXPECT_TRUE(client.events.waitFor(isMarker));
        std::vector<vewdtest::Event> v = client.events.values();
        size_t marker = 0;
        while (marker < v.size() && !isMarker(v[marker])) {
            ++marker;
        }
        EXPECT_EQ(marker + 1, v.size());
        if (marker < 1 || marker >= v.size()) {
            ADD_FAILURE() << "no quality event before the marker";
            return v;
        }
        EXPECT_NE(v[marker - 1].as<BroadcastSignalQualityChangedEvent>(), nullptr);
        v.resize(marker - 1);
        client.events.clear();
        return v;
    }
    std::shared_ptr<UVAChannel> current() {
        UVAValueStatus st = UVA_NULL_VALUE;
        std::shared_ptr<UVAChannel> c;
        EXPECT_EQ(backend->getCurrentChannel(&st, c), UVA_OK);
        EXPECT_EQ(st, UVA_VALUE);
        return c;
    }

    vewdtest::Traces traces;
    Client client;
    std::unique_ptr<VyrVideoBroadcastBackend> backend;
};

// A channel object of the browser's own.
class BrowserChannel : public UVAChannel {
public:
    BrowserChannel(int idType, int onid, int tsid, int sid)
        : m_idType(idType), m_onid(onid), m_tsid(tsid), m_sid(sid) {}
    UVA_STATUS getIdType(int* v) override {
        *v = m_idType;
        return UVA_OK;
    }
    UVA_STATUS getOnid(UVAValueStatus* st, int* v) override {
        *st = UVA_VALUE;
        *v = m_onid;
        return UVA_OK;
    }
    UVA_STATUS getTsid(int* v) override {
        *v = m_tsid;
        return UVA_OK;
    }
    UVA_STATUS getSid(int* v) override {
        *v = m_sid;
        return UVA_OK;
    }

private:
    int m_idType, m_onid, m_tsid, m_sid;
};

std::string ccidOf(UVAChannel* c) {
    std::string s;
    c->getCcid(s);
    return s;
}

TEST(VideoBackendTvBase, WindowVisibilityAndVolume) {
    vyrtest::TvBaseServer server;
    ASSERT_TRUE(server.ready());
    vewdtest::loadStations();
    Client client;
    VyrVideoBroadcastBackend backend(&client);
    struct Row {
        const char* name;
        std::function<UVA_STATUS()> call;
        W words;
    } rows[] = {
        {"window, clip ignored",
         [&] {
             return backend.setVideoWindowAndClip({10, 20, 640, 360}, {1, 2, 3, 4});
         },
         {0x7003, 10, 20, 640, 360, 0, 0}},
        {"hidden", [&] { return backend.setVisibility(false); }, {0x300D, 0x3005, 1, 0, 0, 0}},
        {"shown", [&] { return backend.setVisibility(true); }, {0x300D, 0x3005, 0, 0, 0, 0}},
        {"volume", [&] { return backend.setVolume(33); }, {0x2008, 0, 33}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        uint32_t cmd = static_cast<uint32_t>(r.words[0]);
        ASSERT_TRUE(server.reply(cmd, "0"));
        EXPECT_EQ(r.call(), UVA_OK);
        EXPECT_EQ(server.next().words(), r.words);
        ASSERT_TRUE(server.reply(cmd, "3"));
        EXPECT_EQ(r.call(), UVA_ERROR);
        EXPECT_EQ(server.next().words(), r.words);
    }
    EXPECT_TRUE(server.idle());
}

// Its own process: no TV base server was ever there.
TEST(VideoBackendTvBase, NoServerIsAnError) {
    vewdtest::loadStations();
    Client client;
    VyrVideoBroadcastBackend backend(&client);
    EXPECT_EQ(backend.setVideoWindowAndClip({0, 0, 1920, 1080}, {0, 0, 0, 0}), UVA_ERROR);
    EXPECT_EQ(backend.setVisibility(false), UVA_ERROR);
    EXPECT_EQ(backend.setVisibility(true), UVA_ERROR);
    EXPECT_EQ(backend.setVolume(10), UVA_ERROR);
}

TEST_F(VideoBackend, SwitchResults) {
    std::shared_ptr<UVAChannel> before = current();
    EXPECT_EQ(ccidOf(before.get()), "ccid:1:2:4");

    CTVConfigClient::instance()->SetLastProgram(TV_MODE, 1);
    injectSwitch(PLAYER_RET_SWITCH_PROG_IN_PROGRESS);
    ASSERT_TRUE(client.events.waitCount(2));
    auto* ok = client.at<ChannelChangeSucceededEvent>(0);
    auto* changed = client.at<ChannelChangedEvent>(1);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(ccidOf(ok->channel.get()), "ccid:1:2:3");
    EXPECT_NE(ok->channel, before);
    EXPECT_EQ(ok->channel, current());
    EXPECT_EQ(changed->onid, 1);
    EXPECT_EQ(changed->tsid, 2);
    EXPECT_EQ(changed->sid, 3);
    for (const auto& e : client.events.values()) {
        EXPECT_NE(e.thread, std::this_thread::get_id());
    }
    client.events.clear();

    injectSwitch(PLAYER_RET_SWITCH_PROG_FAILED);
    ASSERT_TRUE(client.events.waitCount(1));
    auto* failed = client.at<ChannelChangeErrorEvent>(0);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->error, ERROR_CANNOT_TUNE_TO_STREAM);
    EXPECT_EQ(failed->channel, current());
    client.events.clear();

    for (int32_t other : {int32_t(PLAYER_RET_SAME_PROG), int32_t(PLAYER_RET_NO_SIGNAL_PROG), int32_t(0)}) {
        injectSwitch(other);
    }
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(traces.has("switch prog result = -7116"));
}

TEST_F(VideoBackend, SignalEvents) {
    inject(VYR_TV_PCMP_NO_SIGNAL);
    ASSERT_TRUE(client.events.waitCount(2));
    ASSERT_NE(client.at<BroadcastSignalQualityChangedEvent>(0), nullptr);
    EXPECT_EQ(client.at<BroadcastSignalQualityChangedEvent>(0)->quality, 0);
    ASSERT_NE(client.at<BroadcastSignalStrengthChangedEvent>(1), nullptr);
    EXPECT_EQ(client.at<BroadcastSignalStrengthChangedEvent>(1)->strength, NO_SIGNAL);
    EXPECT_NE(client.events.values()[0].thread, std::this_thread::get_id());

    struct Row {
        int strength;
        SignalStrength want;
    } rows[] = {{59, LOW_SIGNAL}, {60, NORMAL_SIGNAL}, {0, LOW_SIGNAL}, {100, NORMAL_SIGNAL}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.strength);
        client.events.clear();
        CTVPlayer::GetMainPlayer()->ScriptSignal({1, r.strength, 77, 0, 0});
        inject(VYR_TV_PCMP_SIGNAL_SUPPORT);
        ASSERT_TRUE(client.events.waitCount(2));
        ASSERT_NE(client.at<BroadcastSignalStrengthChangedEvent>(0), nullptr);
        EXPECT_EQ(client.at<BroadcastSignalStrengthChangedEvent>(0)->strength, r.want);
        ASSERT_NE(client.at<BroadcastSignalQualityChangedEvent>(1), nullptr);
        EXPECT_EQ(client.at<BroadcastSignalQualityChangedEvent>(1)->quality, 77);
    }
    client.events.clear();

    inject(VYR_TV_PCMP_PROG_SCRAMBLED);
    ASSERT_TRUE(client.events.waitCount(1));
    ASSERT_NE(client.at<ChannelChangeErrorEvent>(0), nullptr);
    EXPECT_EQ(client.at<ChannelChangeErrorEvent>(0)->error, ERROR_ENCRYPTED_CHANNEL);
    client.events.clear();
}

TEST_F(VideoBackend, ReleaseOnlyTracesAndTheReleaseSignalResets) {
    inject(VYR_TV_PCMP_PROG_RELEASE);
    // Events the backend only traces, with and without their payloads.
    int32_t tdt = 1234;
    inject(VYR_TV_PCMP_PROG_TDT_UPDATE, &tdt, sizeof tdt);
    inject(VYR_TV_PCMP_PROG_TDT_UPDATE, &tdt, 2);
    SNowNextProgInfo pf;
    std::memset(&pf, 'x', sizeof pf);  // no terminators, a wild rating count
    inject(VYR_TV_PCMP_PFINFO_UPDATE, &pf, sizeof pf);
    inject(VYR_TV_PCMP_PROGINFO_UPDATE, &pf, 10);
    inject(0xD0011);
    inject(VYR_TV_PCMP_MAX);
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(traces.has("Prog has released"));
    EXPECT_TRUE(traces.has("tdt(1234)"));
    EXPECT_TRUE(traces.has("type = 0xd0011\n"));

    CKadroMsg release(SIG_ID_TVPLAYER_PROG_RELEASE);
    ASSERT_EQ(backend->SendCmd(&release), DONE);
    ASSERT_TRUE(client.events.waitCount(1));
    auto* changed = client.at<ChannelChangedEvent>(0);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->onid, 0);
    EXPECT_EQ(changed->tsid, 0);
    EXPECT_EQ(changed->sid, 0);
    EXPECT_NE(client.events.values()[0].thread, std::this_thread::get_id());
    client.events.clear();

    CKadroMsg unknown(SIG_ID_MAX);
    ASSERT_EQ(backend->SendCmd(&unknown), DONE);
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(traces.has("signalId[SIG_ID_TVPLAYER_PROG_RELEASE] \n"));
    EXPECT_TRUE(traces.has("unknow  msg type SIG_ID_MAX\n"));
}

TEST_F(VideoBackend, EventsAfterTheDestructorBeganAreDropped) {
    backend.reset();
    EXPECT_FALSE(CTVPlayer::GetMainPlayer()->HasListener());
    // A callback already on its way when the listener went.
    UVA::TVPlayerEventCallback(VYR_TV_PCMP_NO_SIGNAL, nullptr, 0, nullptr);
    EXPECT_TRUE(traces.has("E/VyrVideoBroadcastBackend::[TVPlayerEventCallback "));
    EXPECT_TRUE(traces.has("]gVbbackend is null\n"));
    EXPECT_EQ(client.events.size(), 0u);
}

TEST_F(VideoBackend, SetChannel) {
    std::shared_ptr<UVAChannel> before = current();
    UVAValueStatus st = UVA_NULL_VALUE;
    std::shared_ptr<UVAChannel> found, missing;
    ASSERT_EQ(backend->createChannelObject(12, UVA_VALUE, 1, UVA_VALUE, 2, UVA_VALUE, 3, UVA_NULL_VALUE, 0,
                                           UVA_NULL_VALUE, "", &st, found),
              UVA_OK);
    EXPECT_EQ(st, UVA_VALUE);
    ASSERT_EQ(backend->createChannelObject(12, UVA_VALUE, 1, UVA_VALUE, 2, UVA_VALUE, 99, UVA_NULL_VALUE, 0,
                                           UVA_NULL_VALUE, "", &st, missing),
              UVA_OK);

    for (UVAValueStatus bad : {UVA_UNDEFINED_VALUE, UVA_NULL_VALUE}) {
        EXPECT_EQ(backend->setChannel(bad, found, UVA_NULL_VALUE, false, UVA_NULL_VALUE, "", UVA_NULL_VALUE,
                                      0, UVA_NULL_VALUE, 0),
                  UVA_NOT_SUPPORTED);
        EXPECT_EQ(current(), before);
    }

    EXPECT_EQ(backend->setChannel(UVA_VALUE, found, UVA_NULL_VALUE, false, UVA_NULL_VALUE, "", UVA_NULL_VALUE,
                                  0, UVA_NULL_VALUE, 0),
              UVA_OK);
    EXPECT_EQ(current(), found);
    // No switch is asked of the player; the outcome comes with its events.
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(CTVPlayer::GetMainPlayer()->Calls().empty());

    EXPECT_EQ(backend->setChannel(UVA_VALUE, missing, UVA_NULL_VALUE, false, UVA_NULL_VALUE, "",
                                  UVA_NULL_VALUE, 0, UVA_NULL_VALUE, 0),
              UVA_ERROR);
    ASSERT_EQ(client.events.size(), 1u);
    auto* err = client.at<ChannelChangeErrorEvent>(0);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(err->error, ERROR_CHANNEL_NOT_FOUND);
    EXPECT_EQ(err->channel, missing);
    // Not resolved, so its id type (-1) names no delivery system.
    EXPECT_TRUE(traces.has("find channel fail femode=0 [2, 1, 99]\n"));

    // Any channel of the browser's is read through its operations; the
    // delivery system is part of the lookup.
    for (int idType : {12, 11}) {
        SCOPED_TRACE(idType);
        auto browsers = std::make_shared<BrowserChannel>(idType, 1, 2, 3);
        EXPECT_EQ(backend->setChannel(UVA_VALUE, browsers, UVA_NULL_VALUE, false, UVA_NULL_VALUE, "",
                                      UVA_NULL_VALUE, 0, UVA_NULL_VALUE, 0),
                  idType == 12 ? UVA_OK : UVA_ERROR);
        EXPECT_EQ(current(), browsers);
    }
}

TEST_F(VideoBackend, NextAndPreviousChannel) {
    EXPECT_EQ(backend->nextChannel(), UVA_OK);
    EXPECT_EQ(backend->previousChannel(), UVA_OK);
    EXPECT_EQ(client.events.size(), 0u);

    struct Row {
        const char* name;
        std::function<void()> fault;
        const char* trace;
    } rows[] = {
        {"no favourite list", [] { CTVConfigClient::instance()->SetTvFavouriteListIndex(0, -1); },
         "get last list or program fail \n"},
        {"no last programme", [] { CTVConfigClient::instance()->SetLastProgram(TV_MODE, 2, -1); },
         "get last list or program fail \n"},
        {"no neighbour", [] { CChannelManagement::instance()->FailPlayNo(-5); }, "Channel fail -5\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        vewdtest::loadStations();
        r.fault();
        for (bool next : {true, false}) {
            client.events.clear();
            EXPECT_EQ(next ? backend->nextChannel() : backend->previousChannel(), UVA_ERROR);
            ASSERT_EQ(client.events.size(), 1u);
            ASSERT_NE(client.at<ChannelChangeErrorEvent>(0), nullptr);
            EXPECT_EQ(client.at<ChannelChangeErrorEvent>(0)->error, ERROR_CHANNEL_NOT_FOUND);
        }
        EXPECT_TRUE(traces.has(r.trace));
    }
    EXPECT_TRUE(traces.has("get previous Channel fail -5\n"));
}

SAudioLanguageInfo track(U8 index, EDvbAudioFormat format, int lang, EDvbAudioType type, U16 pid) {
    SAudioLanguageInfo t = {};
    t.u8Index = index;
    t.eFormat = format;
    t.eLang = lang;
    t.eAudType = type;
    t.pid = pid;
    return t;
}

_SSubtDetailInfos dvbSubtitles(std::vector<EDtvSubtInfo> entries, int num) {
    _SSubtDetailInfos r = {};
    r.subtType = DTV_SUBT;
    r.subtNum = num;
    for (size_t i = 0; i < entries.size() && i < kMaxSubtEntries; ++i) {
        r.dtv[i] = entries[i];
    }
    return r;
}

_SSubtDetailInfos ttxSubtitles(ESubtType type, std::vector<int> langs, int num) {
    _SSubtDetailInfos r = {};
    r.subtType = type;
    r.subtNum = num;
    for (size_t i = 0; i < langs.size() && i < kMaxSubtEntries; ++i) {
        r.ttx[i].ttxSubtLang = langs[i];
        r.ttx[i].ttxSubtPid = 999;  // teletext components carry no pid
    }
    return r;
}

struct Want {
    UVABackend::ComponentType type;
    const char* encoding;  // null: none
    const char* lang;      // null: none
    bool hearingImpaired;
    int pid;
};

void expectComponents(const std::vector<UVABackend::AVComponent*>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        const UVABackend::AVComponent& c = *got[i];
        ASSERT_NE(dynamic_cast<const Component*>(&c), nullptr);
        EXPECT_EQ(c.type, want[i].type);
        EXPECT_EQ(c.kind, UVABackend::NONE);
        EXPECT_EQ(c.has_encoding, want[i].encoding != nullptr);
        EXPECT_EQ(c.encoding, want[i].encoding ? want[i].encoding : "");
        EXPECT_EQ(c.has_language, want[i].lang != nullptr);
        EXPECT_EQ(c.language_bcp, want[i].lang ? want[i].lang : "");
        EXPECT_EQ(c.language_iso, c.language_bcp);
        EXPECT_EQ(c.hearing_impaired, want[i].hearingImpaired);
        EXPECT_TRUE(c.has_pid);
        EXPECT_EQ(c.pid, want[i].pid);
        EXPECT_FALSE(c.encrypted);
        EXPECT_FALSE(c.audio_description);
        EXPECT_FALSE(c.has_component_tag);
        EXPECT_FALSE(c.has_label);
        EXPECT_EQ(c.sid, 0);
        EXPECT_EQ(c.audio_channels, 0);
    }
}

TEST_F(VideoBackend, ComponentListRebuild) {
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    player->ScriptAudioTracks({track(0, DVB_AUDIO_MPEG, 1, DVB_AUDIO_TYPE_UNDEFINED, 101),
                               track(1, DVB_AUDIO_AC3, 2, DVB_AUDIO_TYPE_HEARING_IMPAIRED, 102),
                               track(2, DVB_AUDIO_AAC, 0, DVB_AUDIO_TYPE_CLEAN_EFFECTS, 103),
                               track(3, DVB_AUDIO_EAC3, 3, DVB_AUDIO_TYPE_RESERVED, 104)});
    player->ScriptSubtitles({dvbSubtitles({{3, 2, 201, 0, 0, 0}, {1, 1, 202, 0, 0, 0}}, 2),
                             ttxSubtitles(TTX_SUBT, {2}, 1), ttxSubtitles(TTX_SUBT_HIP, {4}, 1)},
                            3);
    // The first list: nothing was there before, so no event.
    injectProgInfo();
    EXPECT_TRUE(settle().empty());

    // The next update hands the old list over, empty second list, then marks it unused.
    player->ScriptAudioTracks({});
    player->ScriptSubtitles({}, 0);
    injectProgInfo();
    std::vector<vewdtest::Event> events = settle();
    ASSERT_EQ(events.size(), 1u);
    auto* changed = events[0].as<MultiComponentChangedEvent>();
    ASSERT_NE(changed, nullptr);
    EXPECT_TRUE(changed->added.empty());
    expectComponents(changed->removed,
                     {
                         {UVABackend::COMPONENT_TYPE_AUDIO, "audio/mpeg", "eng", false, 101},
                         {UVABackend::COMPONENT_TYPE_AUDIO, "audio/ac3", "deu", true, 102},
                         {UVABackend::COMPONENT_TYPE_AUDIO, "audio/mp4", nullptr, false, 103},
                         {UVABackend::COMPONENT_TYPE_AUDIO, "audio/eac3", "fra", true, 104},
                         {UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "fra", true, 201},
                         {UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "eng", false, 202},
                         {UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "deu", false, 0},
                         {UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "spa", true, 0},
                     });
    for (UVABackend::AVComponent* c : changed->removed) {
        EXPECT_FALSE(c->isUsedInBackend());
    }

    // An empty list hands nothing over.
    injectProgInfo();
    EXPECT_TRUE(settle().empty());
}

TEST_F(VideoBackend, SubtitleCountsAreBounded) {
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    std::vector<EDtvSubtInfo> ten(10, EDtvSubtInfo{1, 0, 300, 0, 0, 0});
    // The player claims more records than the buffer holds and more entries than a record has.
    player->ScriptSubtitles(
        {dvbSubtitles(ten, 12), ttxSubtitles(TTX_SUBT, {1}, -4), ttxSubtitles(TTX_SUBT_HIP, {1}, 1)}, 9);
    injectProgInfo();
    EXPECT_TRUE(settle().empty());
    player->ScriptSubtitles({}, -2);
    injectProgInfo();
    std::vector<vewdtest::Event> events = settle();
    ASSERT_EQ(events.size(), 1u);
    auto* changed = events[0].as<MultiComponentChangedEvent>();
    ASSERT_NE(changed, nullptr);
    std::vector<Want> want(10, Want{UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "eng", false, 300});
    want.push_back({UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, "eng", true, 0});
    expectComponents(changed->removed, want);
    injectProgInfo();
    EXPECT_TRUE(settle().empty());
}

TEST_F(VideoBackend, SelectingComponents) {
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    player->ScriptAudioTracks({track(4, DVB_AUDIO_MPEG, 1, DVB_AUDIO_TYPE_UNDEFINED, 101),
                               track(7, DVB_AUDIO_AC3, 2, DVB_AUDIO_TYPE_UNDEFINED, 102),
                               track(255, DVB_AUDIO_AC3, 2, DVB_AUDIO_TYPE_UNDEFINED, 103),
                               track(9, DVB_AUDIO_AC3, 2, DVB_AUDIO_TYPE_UNDEFINED, 102)});
    auto audio = [](int pid) {
        return Component(UVABackend::COMPONENT_TYPE_AUDIO, "audio/ac3", false, 0.0, "deu", "deu", false, 0,
                         false, 0, true, pid, false, 0);
    };
    auto subtitle = [](const char* lang, bool hi, int pid) {
        return Component(UVABackend::COMPONENT_TYPE_SUBTITLE, nullptr, false, 0.0, lang, lang, false, 0, hi,
                         0, true, pid, false, 0);
    };

    Component second = audio(102);
    EXPECT_EQ(backend->selectComponent(&second), UVA_OK);
    EXPECT_TRUE(second.isActive());
    // A track whose index is 255, and a pid of no track, cannot be selected.
    for (int pid : {103, 999}) {
        SCOPED_TRACE(pid);
        Component none = audio(pid);
        EXPECT_EQ(backend->selectComponent(&none), UVA_ERROR);
        EXPECT_FALSE(none.isActive());
        EXPECT_TRUE(traces.has("can not find audio track, VyrCom->pid " + std::to_string(pid) + "\n"));
    }

    Component dvb = subtitle("fra", true, 201);
    Component ttx = subtitle("deu", false, 0);
    Component ttxHi = subtitle("spa", true, 0);
    Component video(UVABackend::COMPONENT_TYPE_VIDEO, nullptr, false, 1.78, nullptr, nullptr, false, 0, false,
                    0, false, 0, false, 0);
    for (Component* c : {&dvb, &ttx, &ttxHi, &video}) {
        EXPECT_EQ(backend->selectComponent(c), UVA_OK);
        EXPECT_TRUE(c->isActive());
    }
    EXPECT_EQ(backend->unselectComponent(&dvb), UVA_OK);
    EXPECT_EQ(backend->unselectComponent(&second), UVA_OK);
    EXPECT_FALSE(dvb.isActive());
    EXPECT_FALSE(second.isActive());
    EXPECT_TRUE(traces.has("unselect unexpect component type\n"));
    EXPECT_EQ(player->Calls(), (std::vector<std::string>{
                                   "SetAudioTrack 7",
                                   "ShowSubt type=1 lang=3 pid=201 ttxLang=0",
                                   "ShowSubt type=2 lang=0 pid=0 ttxLang=2",
                                   "ShowSubt type=5 lang=0 pid=0 ttxLang=4",
                                   "HideSubt",
                               }));
}

TEST_F(VideoBackend, StubsAndChannelObjects) {
    CTVPlayer* player = CTVPlayer::GetMainPlayer();
    EXPECT_EQ(backend->stop(), UVA_OK);
    player->ScriptStopRc(-2);
    EXPECT_EQ(backend->stop(), UVA_ERROR);
    EXPECT_TRUE(traces.has("stop Channel fail -2\n"));

    double* speeds = nullptr;
    unsigned count = 0;
    ASSERT_EQ(backend->getPlaybackSpeeds(speeds, count), UVA_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(speeds[0], 1.0);
    delete[] speeds;
    char* id = nullptr;
    ASSERT_EQ(backend->recordNow(2.5, id), UVA_OK);
    EXPECT_STREQ(id, "TEST-IDENTIFIER");
    free(id);
    UVAVideoBroadcastBackend::PlayState play = UVAVideoBroadcastBackend::PLAYSTATE_STOPPED;
    EXPECT_EQ(backend->getPlayState(play), UVA_OK);
    EXPECT_EQ(play, UVAVideoBroadcastBackend::PLAYSTATE_UNREALIZED);
    UVAVideoBroadcastBackend::RecordingState rec = UVAVideoBroadcastBackend::RECORDINGSTATE_UNREALIZED;
    EXPECT_EQ(backend->getRecordingState(rec), UVA_OK);
    EXPECT_EQ(rec, UVAVideoBroadcastBackend::RECORDINGSTATE_COMPLETED);
    std::shared_ptr<UVAProgrammeCollection> programmes;
    EXPECT_EQ(backend->getProgrammes(programmes), UVA_NOT_SUPPORTED);

    UVAValueStatus st = UVA_NULL_VALUE;
    std::shared_ptr<UVAChannelConfig> config;
    ASSERT_EQ(backend->getChannelConfig(&st, config), UVA_OK);
    EXPECT_NE(dynamic_cast<UVA::VyrChannelConfig*>(config.get()), nullptr);
    std::shared_ptr<UVAChannel> dsd;
    ASSERT_EQ(backend->createChannelObject(12, "D", 5, &st, dsd), UVA_OK);
    int sid = 0;
    dsd->getSid(&sid);
    EXPECT_EQ(sid, 5);

    CTVConfigClient::instance()->SetLastProgram(RADIO_MODE, 5);
    std::shared_ptr<UVAChannel> bound;
    ASSERT_EQ(backend->bindToCurrentChannel(&st, bound), UVA_OK);
    EXPECT_EQ(ccidOf(bound.get()), "ccid:10:20:30");
    EXPECT_EQ(current(), bound);
}

// Player events keep coming while backends come and go.
TEST(VideoBackendLife, EventsDuringDestruction) {
    vewdtest::loadStations();
    std::atomic<bool> stop{false};
    std::thread player([&] {
        const int32_t results[] = {PLAYER_RET_SWITCH_PROG_IN_PROGRESS, PLAYER_RET_SWITCH_PROG_FAILED};
        STvProgDetailInfo info = {};
        unsigned i = 0;
        while (!stop) {
            CTVPlayer* p = CTVPlayer::GetMainPlayer();
            p->Inject(VYR_TV_PCMP_SWITCH_PROG_STATE, &results[i % 2], sizeof(int32_t));
            p->Inject(VYR_TV_PCMP_NO_SIGNAL, nullptr, 0);
            p->Inject(VYR_TV_PCMP_SIGNAL_SUPPORT, nullptr, 0);
            p->Inject(VYR_TV_PCMP_PROGINFO_UPDATE, &info, sizeof info);
            p->Inject(VYR_TV_PCMP_PROG_SCRAMBLED, nullptr, 0);
            UVA::TVPlayerEventCallback(VYR_TV_PCMP_NO_SIGNAL, nullptr, 0, nullptr);
            ++i;
        }
    });
    for (int round = 0; round < 20; ++round) {
        Client client;
        std::unique_ptr<VyrVideoBroadcastBackend> backend(new VyrVideoBroadcastBackend(&client));
        EXPECT_TRUE(client.events.waitCount(1));
        std::shared_ptr<UVAChannel> c;
        UVAValueStatus st;
        backend->getCurrentChannel(&st, c);
        backend.reset();
    }
    stop = true;
    player.join();
}

}  // namespace
