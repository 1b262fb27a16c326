// Headless playback of generated media through the notification sequence.
#include "player_fixture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"
#include "vyrtest/wait.h"

using vyrtest::media::Fixture;

namespace {

const int kPrepared = E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED;
const int kPlaying = E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING;
const int kCompleted = E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED;

class PlaybackTest : public PlayerTest, public testing::WithParamInterface<Fixture> {};

}  // namespace

TEST_P(PlaybackTest, PlaysThroughPreparedPlayingCompleted) {
    std::string path = media(GetParam());
    ASSERT_EQ(0, mp->setDataSource(path.c_str(), nullptr));
    // A file pre-rolls asynchronously: PREPARED follows the call.
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_ASYNC, mp->prepare());
    ASSERT_NO_FATAL_FAILURE(expectPlaybin(mpGstWrapPrivate->m_pstPlaybin, "mp-playbin", 119u));
    EXPECT_EQ(nullptr, mpGstWrapPrivate->m_pszUri) << "handed to the playbin";
    ASSERT_TRUE(NotifyLog::waitFor(kPrepared));
    EXPECT_GT(mp->getDuration(), 500);
    ASSERT_EQ(0, mp->start());
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kPrepared, kPlaying, kCompleted}), NotifyLog::codes());
    for (const Notification& n : NotifyLog::all()) {
        EXPECT_EQ(0, n.ext1);
        EXPECT_EQ(0, n.ext2);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedMedia, PlaybackTest,
                         testing::Values(Fixture::OggVorbis, Fixture::Mp3, Fixture::Wav, Fixture::WebmVideo),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             switch (info.param) {
                                 case Fixture::OggVorbis:
                                     return std::string("Ogg");
                                 case Fixture::Mp3:
                                     return std::string("Mp3");
                                 case Fixture::Wav:
                                     return std::string("Wav");
                                 default:
                                     return std::string("WebM");
                             }
                         });

TEST_F(PlayerTest, PauseAndResumeNeverPrepareAgain) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    EXPECT_EQ(0, mp->pause());
    EXPECT_EQ(0, mp->isPlaying());
    EXPECT_EQ(0, mp->start());  // from PAUSED
    ASSERT_TRUE(NotifyLog::waitFor(kPlaying, 2));
    EXPECT_EQ(1, mp->isPlaying());
    EXPECT_EQ(0, mp->start()) << "already started";
    EXPECT_EQ(0, mp->pause());
    EXPECT_EQ(0, mp->isPlaying());
    EXPECT_EQ(0, mp->resume());
    EXPECT_EQ(0, mp->resume()) << "already started";
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kPrepared, kPlaying, kPlaying, kPlaying, kCompleted}), NotifyLog::codes());
}

TEST_F(PlayerTest, ResumeOutsidePausedChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    EXPECT_EQ(0, mp->stop());  // READY at once
    EXPECT_EQ(0, mp->resume()) << "not in paused state";
    EXPECT_EQ(0, mp->isPlaying());
}

TEST_F(PlayerTest, StopThenResetAndPlayTheNextUri) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    EXPECT_EQ(0, mp->stop());
    EXPECT_EQ(0, mp->isPlaying());
    EXPECT_EQ(0, mp->reset());
    EXPECT_EQ(-1, mp->start()) << "no playbin after reset";
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::Mp3)));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kPrepared, kPlaying, kCompleted}), NotifyLog::codes());
}

TEST_F(PlayerTest, SpeedReachesTheSinks) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    EXPECT_EQ(0, mp->setPlaySpeed(2.0));
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("audio-rate=2"));
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("video-rate=2"));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setPlaySpeed(0.0));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}

TEST_F(PlayerTest, SecondPrepareWithoutResetIsRefused) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_STATE, mp->prepare());
    EXPECT_EQ(0, mp->start());
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}

TEST_F(PlayerTest, ReleaseWhilePlayingWithoutResetThenTwice) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    EXPECT_EQ(0, mp->release());
    EXPECT_EQ(nullptr, mpGstWrapPrivate);
    EXPECT_EQ(0, mp->release()) << "already released";
    EXPECT_EQ(-1, mp->start());
    EXPECT_EQ(-1, mp->reset());
    // A new initCheck and loop make the player usable again, with the handler
    // registered before the release.
    ASSERT_EQ(0, mp->initCheck());
    ASSERT_EQ(0, mp->runMainloop());
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::Wav)));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}

namespace {

std::vector<int> g_otherCodes;

void otherHandler(int code, int, int) {
    g_otherCodes.push_back(code);  // loop thread only
}

}  // namespace

TEST_F(PlayerTest, HandlerIsCopiedByInitCheckOrByPrepareOnly) {
    // Initialised without a handler: prepare copies the one registered by then.
    ASSERT_NO_FATAL_FAILURE(restartWith(nullptr));
    EXPECT_EQ(nullptr, mpGstWrapPrivate->m_msg_callback_handler);
    ASSERT_EQ(0, mp->regMediaPlayerMSGHandler(NotifyLog::handler));
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    // A handler registered later does not replace the copied one.
    ASSERT_EQ(0, mp->regMediaPlayerMSGHandler(otherHandler));
    ASSERT_EQ(0, mp->start());
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    ASSERT_EQ(0, mp->reset());
    ASSERT_EQ(0, mp->release());  // joins the loop thread: g_otherCodes is settled
    EXPECT_TRUE(g_otherCodes.empty());
    EXPECT_EQ((std::vector<int>{kPrepared, kPlaying, kCompleted}), NotifyLog::codes());
    ASSERT_EQ(0, mp->initCheck());  // for TearDown
}

namespace {

// The notification codes on which the handler released the player.
vyrtest::Recorder<int> g_releasedOn;

// An application that ends the player from inside a notification.
void releasingHandler(int code, int ext1, int ext2) {
    NotifyLog::handler(code, ext1, ext2);
    if (code != E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED && code != kCompleted) {
        return;
    }
    // release takes the playbin down itself (a reset would wait on the held seek).
    EXPECT_EQ(0, MediaPlayer::Instance()->release());
    g_releasedOn.add(code);
}

int waitForRelease() {
    if (!g_releasedOn.waitCount(1, 20000)) {
        return 0;
    }
    return g_releasedOn.values().back();
}

}  // namespace

TEST_F(PlayerTest, ReleaseFromTheHandlerEndsTheLoopWithoutWaitingOnItself) {
    ASSERT_NO_FATAL_FAILURE(restartWith(releasingHandler));
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    // End of stream during a pending seek: released on SEEK_COMPLETED, so no
    // PLAYBACK_COMPLETED follows.
    vyrtest::media::SinkGate gate(mpGstWrapPrivate->m_pstPlaybin);
    ASSERT_EQ(0, mp->seekTo(300));
    ASSERT_TRUE(vyrtest::media::postEos(mpGstWrapPrivate->m_pstPlaybin));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED, waitForRelease());
    EXPECT_EQ(nullptr, mpGstWrapPrivate);
    std::vector<int> codes = NotifyLog::codes();
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED, codes.back());
    // The player comes back as after any release.
    ASSERT_NO_FATAL_FAILURE(restartWith(NotifyLog::handler));
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::Wav)));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}
