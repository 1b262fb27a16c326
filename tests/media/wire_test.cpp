// The interface across processes: this process calls through BpQuorin, the
// real program serves it on the stand-in players, scripted through
// VYR_PLAYER_SCRIPT, and logs what reached them.
#include <gtest/gtest.h>

#include <binder/IServiceManager.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "IQuorin.h"
#include "MediaClient.h"
#include "media_service_fixture.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

using media::ipc::IQuorin;

const std::string kLang(200, 'L');
const std::string kCodec(300, 'C');
const std::string kSubtitle(140, 'S');
const std::string kArtist(1500, 'A');
const char* const kDate = "2024-05-06T07:08:09";

std::string script() {
    return "result getDuration 515\n"
           "result resume 516\n"
           "result pause 517\n"
           "result setPlaySpeed 518\n"
           "result setAudioTrackByIndex 521\n"
           "result getAudioCount 522\n"
           "result getMediaLang 523\n"
           "text getMediaLang " +
           kLang +
           "\n"
           "result getAudioCodecType 524\n"
           "text getAudioCodecType " +
           kCodec +
           "\n"
           "result getCurMediaIndex 525\n"
           "result setSubtitleTrackByIndex 526\n"
           "result getSubtitleCount 527\n"
           "result getSubtitleName 529\n"
           "text getSubtitleName " +
           kSubtitle +
           "\n"
           "result isSubtitleEnabled 530\n"
           "result seekTo 531\n"
           "text artist " +
           kArtist +
           "\n"
           "result prepare 534\n"
           "result reset 535\n"
           "result release 536\n"
           "result getImagDate 537\n"
           "text getImagDate " +
           kDate +
           "\n"
           "result isPlaying 538\n"
           "result getPlayState 3\n"
           "info title Holiday\n"
           "info size 10 KB\n"
           "info photoSize 2048 KB\n"
           "info resolution 64x48\n"
           "info vCodec JPEG\n"
           "info hasThumbnail 1\n"
           "info nVideoNum 7\n"
           "info duration 99\n"
           "info frequency 44100 Hz\n"
           "info bitRate 320 kbps\n"
           "info aCodec MP3\n"
           "info isSeekable 1\n";
}

class Wire : public ::testing::Test {
protected:
    void SetUp() override {
        m_script = m_dir.dir() + "/player.script";
        std::ofstream(m_script) << scriptText();
        ASSERT_TRUE(mediatest::startPlayer(m_player, "", {"VYR_PLAYER_SCRIPT=" + m_script}));
        m_binder = android::defaultServiceManager()->getService(android::String16("media.quorin"));
        ASSERT_NE(m_binder, nullptr);
        m_service = IQuorin::asInterface(m_binder);
        ASSERT_NE(m_service, nullptr);
        ASSERT_EQ(m_binder->localBinder(), nullptr);  // a proxy, not this process's object
    }
    virtual std::string scriptText() { return script(); }
    // Waits until every entry has been written by the program since `from`.
    bool logged(size_t from, const std::vector<std::string>& entries) {
        return m_player.waitForOutputWhere([&](const std::string& out) {
            std::string since = out.size() > from ? out.substr(from) : std::string();
            for (const auto& e : entries) {
                if (since.find(e) == std::string::npos) {
                    return false;
                }
            }
            return true;
        });
    }

    vyrtest::TempDir m_dir;
    std::string m_script;
    vyrtest::ChildProcess m_player;
    android::sp<android::IBinder> m_binder;
    android::sp<IQuorin> m_service;
};

struct Op {
    const char* name;
    std::function<void(IQuorin&)> call;  // checks the results itself
    std::vector<std::string> reached;    // lines the program logged for it
};

TEST_F(Wire, EveryOperationCarriesItsArgumentsAndReplies) {
    const std::vector<Op> ops = {
        {"getDuration", [](IQuorin& q) { EXPECT_EQ(q.getDuration(), 515); }, {"MediaPlayer::getDuration"}},
        {"resumePlay", [](IQuorin& q) { EXPECT_EQ(q.resumePlay(), 516); }, {"MediaPlayer::resume"}},
        {"pause", [](IQuorin& q) { EXPECT_EQ(q.pause(), 517); }, {"MediaPlayer::pause"}},
        {"setSpeed", [](IQuorin& q) { EXPECT_EQ(q.setSpeed(1.5), 518); }, {"MediaPlayer::setPlaySpeed 1.5"}},
        {"getVideoDispRatio unset",
         [](IQuorin& q) {
             VYR_DISP_RATIO_E r = E_VYR_DISPLAY_RATIO_4TO3;
             EXPECT_EQ(q.getVideoDispRatio(&r), 0);
             EXPECT_EQ(r, E_VYR_DISPLAY_RATIO_ERROR);
         },
         {"MediaPlayer::getVideoDispRatio"}},
        {"setVideoDispRatio",
         [](IQuorin& q) { EXPECT_EQ(q.setVideoDispRatio(E_VYR_DISPLAY_RATIO_16TO9), 0); },
         {"MediaPlayer::setVideoDispRatio 2"}},
        {"getVideoDispRatio",
         [](IQuorin& q) {
             VYR_DISP_RATIO_E r = E_VYR_DISPLAY_RATIO_4TO3;
             EXPECT_EQ(q.getVideoDispRatio(&r), 0);
             EXPECT_EQ(r, E_VYR_DISPLAY_RATIO_16TO9);
         },
         {}},
        {"setAudioTrackByIndex",
         [](IQuorin& q) { EXPECT_EQ(q.setAudioTrackByIndex(3), 521); },
         {"MediaPlayer::setAudioTrackByIndex 3"}},
        {"getAudioCount",
         [](IQuorin& q) { EXPECT_EQ(q.getAudioCount(), 522); },
         {"MediaPlayer::getAudioCount"}},
        {"getMediaLang",
         [](IQuorin& q) {
             HX_MM_IndexNameParam p{};
             p.index = 2;
             EXPECT_EQ(q.getMediaLang(&p, "subtitle"), 523);
             EXPECT_EQ(std::string(p.name), kLang.substr(0, sizeof(p.name) - 1));
         },
         {"MediaPlayer::getMediaLang 2 subtitle"}},
        {"getAudioCodecType",
         [](IQuorin& q) {
             char codec[media::ipc::kCodecTextSize + 8];
             std::memset(codec, 'x', sizeof(codec));
             EXPECT_EQ(q.getAudioCodecType(codec, 4), 524);
             EXPECT_EQ(std::string(codec), kCodec.substr(0, media::ipc::kCodecTextSize - 1));
             EXPECT_EQ(codec[media::ipc::kCodecTextSize], 'x');  // nothing written past the buffer
         },
         {"MediaPlayer::getAudioCodecType 4"}},
        {"getCurMediaIndex",
         [](IQuorin& q) {
             int index = -5;
             EXPECT_EQ(q.getCurMediaIndex(&index, "audio"), 525);
             EXPECT_EQ(index, 0);
         },
         {"MediaPlayer::getCurMediaIndex audio"}},
        {"setSubtitleTrackByIndex",
         [](IQuorin& q) { EXPECT_EQ(q.setSubtitleTrackByIndex(1), 526); },
         {"MediaPlayer::setSubtitleTrackByIndex 1"}},
        {"getSubtitleCount",
         [](IQuorin& q) { EXPECT_EQ(q.getSubtitleCount(), 527); },
         {"MediaPlayer::getSubtitleCount"}},
        {"getSubtitleName",
         [](IQuorin& q) {
             HX_MM_IndexNameParam p{};
             p.index = 1;
             EXPECT_EQ(q.getSubtitleName(&p), 529);
             EXPECT_EQ(std::string(p.name), kSubtitle.substr(0, sizeof(p.name) - 1));
         },
         {"MediaPlayer::getSubtitleName 1"}},
        {"isSubtitleEnabled",
         [](IQuorin& q) {
             bool enabled = false;
             EXPECT_EQ(q.isSubtitleEnabled(&enabled), 530);
             EXPECT_TRUE(enabled);
         },
         {"MediaPlayer::isSubtitleEnabled"}},
        {"seekTo", [](IQuorin& q) { EXPECT_EQ(q.seekTo(4321), 531); }, {"MediaPlayer::seekTo 4321"}},
        {"getartist",
         [](IQuorin& q) {
             char artist[media::ipc::kArtistTextSize];
             EXPECT_EQ(q.getartist(artist), 0);
             EXPECT_EQ(std::string(artist), kArtist.substr(0, sizeof(artist) - 1));
             EXPECT_EQ(q.getartist(artist), -1);
         },
         {"MediaPlayer::Instance()->artist ="}},
        {"photosetRotate",
         [](IQuorin& q) { EXPECT_EQ(q.photosetRotate(90), 0); },
         {"ImagePlayer::setRotate 90"}},
        {"startPlaying media",
         [](IQuorin& q) { EXPECT_EQ(q.startPlaying("/no/such.ogg", false, 1500, 0), 534); },
         {"MediaPlayer::initCheck", "MediaPlayer::setDataSource /no/such.ogg (null)",
          "MediaPlayer::prepare"}},
        {"startPlaying image",
         [](IQuorin& q) { EXPECT_EQ(q.startPlaying("/p/a.jpg", true, 0, 2), 0); },
         {"ImagePlayer::setImageAnimationDirction 2", "ImagePlayer::setDataSource /p/a.jpg"}},
        {"stopPlaying media",
         [](IQuorin& q) { EXPECT_EQ(q.stopPlaying(false, false), 535); },
         {"MediaPlayer::stop", "MediaPlayer::reset"}},
        {"stopPlaying image",
         [](IQuorin& q) { EXPECT_EQ(q.stopPlaying(true, true), 0); },
         {"ImagePlayer::setFrameBufState 1", "[compositor] setAnimationStopped 1", "ImagePlayer::stop"}},
        {"getImagDate",
         [](IQuorin& q) {
             std::string text;
             EXPECT_EQ(q.getImagDate(text), 537);
             EXPECT_EQ(text, kDate);
         },
         {"MediaPlayer::getImagDate"}},
        {"getMediaState", [](IQuorin& q) { EXPECT_EQ(q.getMediaState(), 538); }, {"MediaPlayer::isPlaying"}},
        {"playerIsShowing",
         [](IQuorin& q) { EXPECT_TRUE(q.playerIsShowing()); },
         {"MediaPlayer::getPlayState"}},
        {"getCurrentMediaInfo movie",
         [](IQuorin& q) {
             HX_MM_IMediaInfo info{};
             EXPECT_EQ(q.getCurrentMediaInfo(&info, HX_MediaType_movie), 1);
             EXPECT_STREQ(info.title, "Holiday");
             EXPECT_STREQ(info.size, "10 KB");
             EXPECT_EQ(info.nVideoNum, 7u);
             EXPECT_EQ(info.duration, 0u);  // a music field
         },
         {"MediaPlayer::getMediaInfo"}},
        {"getCurrentMediaInfo music",
         [](IQuorin& q) {
             HX_MM_IMediaInfo info{};
             EXPECT_EQ(q.getCurrentMediaInfo(&info, HX_MediaType_music), 1);
             EXPECT_STREQ(info.title, "Holiday");
             EXPECT_EQ(info.duration, 99u);
             EXPECT_STREQ(info.frequency, "44100 Hz");
             EXPECT_STREQ(info.bitRate, "320 kbps");
             EXPECT_STREQ(info.aCodec, "MP3");
             EXPECT_TRUE(info.isSeekable);
             EXPECT_EQ(info.nVideoNum, 0u);  // a movie field
         },
         {"MediaPlayer::getMediaInfo"}},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        size_t from = m_player.output().size();
        op.call(*m_service);
        EXPECT_TRUE(logged(from, op.reached)) << m_player.output().substr(from);
    }

    // Connect and disconnect carry the callback binder and the caller's process.
    android::sp<media::ipc::CallbackService> cb = new media::ipc::CallbackService();
    EXPECT_TRUE(m_service->connect(cb));
    EXPECT_FALSE(m_service->connect(new media::ipc::CallbackService()));
    m_service->disconnect();
    EXPECT_TRUE(m_service->connect(cb));

    // The last one: release ends the program.
    EXPECT_EQ(m_service->release(false), 536);
    EXPECT_EQ(m_player.wait(20000), 0) << m_player.output();
    EXPECT_NE(m_player.output().find("[vyrplayer] MediaPlayer::release"), std::string::npos);
}

TEST_F(Wire, PhotoInformationFillsBothSizesAndNothingElse) {
    HX_MM_IMediaInfo info;
    std::memset(&info, 0x5a, sizeof(info));
    HX_MM_IMediaInfo before = info;
    EXPECT_EQ(m_service->getCurrentMediaInfo(&info, HX_MediaType_photo), 1);
    EXPECT_STREQ(info.title, "Holiday");
    EXPECT_STREQ(info.size, "2048 KB");
    EXPECT_STREQ(info.photoSize, "2048 KB");
    EXPECT_STREQ(info.resolution, "64x48");
    EXPECT_STREQ(info.vCodec, "JPEG");
    EXPECT_TRUE(info.hasThumbnail);
    // Movie and music fields stay as the caller left them.
    EXPECT_EQ(std::memcmp(&info.nVideoNum, &before.nVideoNum,
                          offsetof(HX_MM_IMediaInfo, reserved6) - offsetof(HX_MM_IMediaInfo, nVideoNum)),
              0);
    EXPECT_EQ(std::memcmp(&info.duration, &before.duration,
                          offsetof(HX_MM_IMediaInfo, reserved8) - offsetof(HX_MM_IMediaInfo, duration)),
              0);
}

// The player refuses: the status comes back and the caller's ratio stays as it was.
class WireRefusingRatio : public Wire {
protected:
    std::string scriptText() override { return script() + "result getVideoDispRatio 7\n"; }
};

TEST_F(WireRefusingRatio, NonZeroStatusLeavesTheRatioUnchanged) {
    ASSERT_EQ(m_service->setVideoDispRatio(E_VYR_DISPLAY_RATIO_16TO9), 0);
    VYR_DISP_RATIO_E r = E_VYR_DISPLAY_RATIO_4TO3;
    EXPECT_EQ(m_service->getVideoDispRatio(&r), 7);
    EXPECT_EQ(r, E_VYR_DISPLAY_RATIO_4TO3);
}

TEST_F(Wire, WrongTokenAndUnusedCodesTouchNoPlayer) {
    size_t from = m_player.output().size();
    android::Parcel wrong, reply;
    wrong.writeInterfaceToken(android::String16("media.other"));
    EXPECT_EQ(m_binder->transact(media::ipc::QUORIN_GET_DURATION, wrong, &reply), -1);
    for (uint32_t code : {512u, 513u, 528u}) {
        android::Parcel data, r;
        data.writeInterfaceToken(IQuorin::descriptor);
        data.writeInt32(7);
        EXPECT_NE(m_binder->transact(code, data, &r), 0) << code;
    }
    // A last call shows the program has handled everything sent before it.
    EXPECT_EQ(m_service->getAudioCount(), 522);
    ASSERT_TRUE(logged(from, {"MediaPlayer::getAudioCount"}));
    std::string since = m_player.output().substr(from);
    EXPECT_EQ(mediatest::countOf(since, "[vyrplayer]"), 1u) << since;
    EXPECT_EQ(mediatest::countOf(since, "BnQuorin onTransact code: 528"), 1u) << since;
}

}  // namespace
