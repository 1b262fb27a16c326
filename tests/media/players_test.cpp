// The stand-in players on real pipelines: the reports each raises, what they
// refuse, and the test controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImagePlayer.h"
#include "MediaPlayer.h"
#include "media_service_fixture.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {

struct Report {
    int msg, ext1, ext2;
};
vyrtest::Recorder<Report> g_reports;
void onReport(int msg, int ext1, int ext2) {
    g_reports.add({msg, ext1, ext2});
}

bool waitReport(int msg, size_t count = 1) {
    return g_reports.waitUntil(
        [&](const std::vector<Report>& all) {
            size_t n = 0;
            for (const auto& r : all) {
                n += r.msg == msg ? 1 : 0;
            }
            return n >= count;
        },
        30000);
}

TEST(VyrPlayers, MediaPlayerReportsItsWayThroughAnOggFile) {
    mediatest::MediaFiles files;
    MediaPlayer* mp = MediaPlayer::Instance();
    mp->regMediaPlayerMSGHandler(onReport);
    ASSERT_EQ(mp->initCheck(), 0);
    ASSERT_EQ(mp->runMainloop(), 0);
    EXPECT_EQ(mp->isPlaying(), -1);  // no media yet
    ASSERT_EQ(mp->setDataSource(files.ogg().c_str(), nullptr), 0);
    ASSERT_EQ(mp->prepare(), 0);
    ASSERT_TRUE(waitReport(11001));
    ASSERT_TRUE(waitReport(11012));
    EXPECT_GT(mp->getDuration(), 0);
    EXPECT_EQ(mp->getPlayState(), VYR_PLAYER_STATE_PREPARED);
    ASSERT_EQ(mp->start(), 0);
    ASSERT_TRUE(waitReport(11003));
    ASSERT_TRUE(waitReport(11009));
    EXPECT_EQ(mp->isPlaying(), 1);
    ASSERT_EQ(mp->pause(), 0);
    EXPECT_EQ(mp->getPlayState(), VYR_PLAYER_STATE_PAUSED);
    ASSERT_EQ(mp->resume(), 0);
    ASSERT_TRUE(waitReport(11002));
    HX_MM_IMediaInfo info{};
    EXPECT_EQ(mp->getMediaInfo(&info), 0);
    EXPECT_EQ(info.nAudioNum, 1u);
    EXPECT_GT(info.nDurationMS, 0);
    EXPECT_STREQ(info.aCodec, "Vorbis");
    ASSERT_EQ(mp->stop(), 0);
    for (const auto& r : g_reports.values()) {
        EXPECT_EQ(r.ext2, 0) << r.msg;
    }
    std::vector<int> order;
    for (const auto& r : g_reports.values()) {
        if (r.msg != 11009 && r.msg != 11003) {
            order.push_back(r.msg);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{11001, 11012, 11015, 11014, 11002, 11013}));
}

TEST(VyrPlayers, MediaPlayerRefusesWhatItCannotPlay) {
    vyrtest::TempDir dir;
    std::string junk = dir.dir() + "/junk.mp4";
    ASSERT_TRUE(vyrtest::media::writeJunk(junk));
    MediaPlayer* mp = MediaPlayer::Instance();
    mp->regMediaPlayerMSGHandler(onReport);
    mp->runMainloop();
    EXPECT_EQ(mp->setDataSource(nullptr, nullptr), -1);
    EXPECT_EQ(mp->setDataSource("", nullptr), -1);
    EXPECT_EQ(mp->setDataSource((dir.dir() + "/missing.ogg").c_str(), nullptr), -1);
    EXPECT_EQ(mp->prepare(), -1);  // nothing to prepare
    ASSERT_EQ(mp->setDataSource(junk.c_str(), nullptr), 0);
    mp->prepare();
    ASSERT_TRUE(waitReport(11000));
    EXPECT_EQ(g_reports.values()[0].ext1, E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT);
}

TEST(VyrPlayers, ImagePlayerReportsWithOneInBothExtras) {
    mediatest::MediaFiles files;
    ImagePlayer* ip = ImagePlayer::Instance();
    ip->regImagePlayerMSGHandler(onReport);
    ASSERT_EQ(ip->initImage(), 0);
    EXPECT_EQ(ip->setDataSource(static_cast<const char*>(nullptr)), -1);
    ASSERT_EQ(ip->setDataSource(files.jpeg()), 0);
    ASSERT_EQ(ip->prepare(), 0);
    ASSERT_EQ(ip->runMainloop(), 0);
    ASSERT_TRUE(waitReport(11003));
    EXPECT_EQ(ip->isPlaying(), VYR_PLAYER_STATE_PLAYING);
    for (const auto& r : g_reports.values()) {
        EXPECT_EQ(r.ext1, 1) << r.msg;
        EXPECT_EQ(r.ext2, 1) << r.msg;
    }
    EXPECT_EQ(g_reports.values()[0].msg, 11001);
    EXPECT_EQ(ip->stop(), 0);
    EXPECT_EQ(ip->release(), 0);
    EXPECT_EQ(ip->isPlaying(), VYR_PLAYER_STATE_IDLE);
}

TEST(VyrPlayers, ControlsForceResultsLogCallsAndInjectReports) {
    MediaPlayer* mp = MediaPlayer::Instance();
    mp->regMediaPlayerMSGHandler(onReport);
    mp->controls().clearCallLog();
    mp->controls().forceResult("start", 42);
    EXPECT_EQ(mp->start(), 42);
    EXPECT_FALSE(mp->controls().forceInfo("nosuchfield", "1"));
    EXPECT_FALSE(mp->controls().forceInfo("title", std::string(2000, 't')));
    EXPECT_TRUE(mp->controls().forceInfo("width", "640"));
    HX_MM_IMediaInfo info{};
    EXPECT_EQ(mp->getMediaInfo(&info), 0);
    EXPECT_EQ(info.width, 640u);
    mp->injectReport(11016, 90, 0);
    ASSERT_TRUE(waitReport(11016));
    EXPECT_EQ(g_reports.values().back().ext1, 90);
    EXPECT_EQ(mp->controls().callLog(),
              (std::vector<std::string>{"MediaPlayer::start", "MediaPlayer::getMediaInfo",
                                        "MediaPlayer::injectReport 11016 90 0"}));
    vyrtest::TempDir dir;
    const std::string bad = dir.dir() + "/bad.script";
    FILE* f = fopen(bad.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("result start notanumber\n", f);
    fclose(f);
    EXPECT_FALSE(mp->controls().loadScript(bad));
    EXPECT_FALSE(mp->controls().loadScript(dir.dir() + "/missing.script"));
}

}  // namespace
