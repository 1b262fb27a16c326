// Seeking: one seek at a time, completion by async-done or end of stream.
#include "player_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/media_bus.h"

using vyrtest::media::Fixture;

namespace {

const int kSeekDone = E_VYR_MEDIA_PLAYER_NOTIFY_SEEK_COMPLETED;
const int kCompleted = E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED;

// Codes that arrived after the first `skip` ones. A flushing seek while
// playing returns through PAUSED, so STATE_PLAYING comes again; it is left out here.
std::vector<int> codesAfter(size_t skip) {
    std::vector<int> all = NotifyLog::codes();
    std::vector<int> out;
    for (size_t i = skip; i < all.size(); i++) {
        if (all[i] != E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING) {
            out.push_back(all[i]);
        }
    }
    return out;
}

}  // namespace

TEST_F(PlayerTest, SecondSeekWhilePendingIsRefusedThenAcceptedAfterCompletion) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    size_t before = NotifyLog::codes().size();
    {
        // No sink can pre-roll, so the first seek stays pending.
        vyrtest::media::SinkGate gate(mpGstWrapPrivate->m_pstPlaybin);
        ASSERT_GT(gate.sinkCount(), 0);
        EXPECT_EQ(0, mp->seekTo(300));
        EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_ASYNC, mp->seekTo(600));
        ASSERT_TRUE(vyrtest::media::drainDefaultContext());
        EXPECT_EQ(std::vector<int>{}, codesAfter(before)) << "a refused seek sends nothing";
    }
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone));
    EXPECT_EQ(0, mp->seekTo(100)) << "accepted after SEEK_COMPLETED";
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone, 2));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kSeekDone, kSeekDone, kCompleted}), codesAfter(before));
}

TEST_F(PlayerTest, SeekWhilePausedCompletes) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    ASSERT_EQ(0, mp->pause());
    ASSERT_EQ(0, mp->isPlaying());
    EXPECT_EQ(0, mp->seekTo(500));
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone));
    int pos = mp->getCurPosition();
    EXPECT_GE(pos, 0);
    EXPECT_LE(pos, 600);
    EXPECT_EQ(0, mp->resume());
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}

TEST_F(PlayerTest, EndOfStreamDuringPendingSeekCompletesTheSeekFirst) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    size_t before = NotifyLog::codes().size();
    vyrtest::media::SinkGate gate(mpGstWrapPrivate->m_pstPlaybin);
    ASSERT_EQ(0, mp->seekTo(500));
    // The seek cannot finish while the gate holds; the stream ends first.
    ASSERT_TRUE(vyrtest::media::postEos(mpGstWrapPrivate->m_pstPlaybin));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kSeekDone, kCompleted}), codesAfter(before));
    EXPECT_EQ(0, mp->seekTo(100)) << "nothing pending any more";
    gate.open();
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone, 2));
}

TEST_F(PlayerTest, SeekToTheEndGivesSeekCompletedBeforeCompleted) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::Wav)));
    int duration = mp->getDuration();
    ASSERT_GT(duration, 100);
    size_t before = NotifyLog::codes().size();
    ASSERT_EQ(0, mp->seekTo(duration - 20));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<int>{kSeekDone, kCompleted}), codesAfter(before));
}

TEST_F(PlayerTest, SeekArgumentsAndMissingPlaybin) {
    EXPECT_EQ(-1, mp->seekTo(0)) << "no playbin yet";
    EXPECT_EQ(-1, mp->getDuration());
    EXPECT_EQ(-1, mp->getCurPosition());
    EXPECT_EQ(-1, mp->setPlaySpeed(1.0));
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->seekTo(-5));
    EXPECT_EQ(-1, mpGstWrapPrivate->m_i32SeekTo.load()) << "a refused seek leaves none pending";
    EXPECT_EQ(0, mp->getCurPosition());
}

TEST_F(PlayerTest, RefusedSeekLeavesNonePending) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    ASSERT_EQ(0, mp->stop());  // nothing to seek in READY
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, mp->seekTo(300));
    EXPECT_EQ(-1, mpGstWrapPrivate->m_i32SeekTo.load());
}

TEST_F(PlayerTest, SeekSnapsAfterForwardsAndBeforeBackwards) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::OggVorbis)));
    vyrtest::CaptureFd out(1);
    ASSERT_EQ(0, mp->seekTo(600));  // from 0: forwards
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone));
    ASSERT_EQ(0, mp->seekTo(0));  // from about 600: backwards
    ASSERT_TRUE(NotifyLog::waitFor(kSeekDone, 2));
    std::string text = out.finish();
    EXPECT_NE(std::string::npos, text.find("to 600 ms, flags 69\n")) << text;
    EXPECT_NE(std::string::npos, text.find("to 0 ms, flags 37\n")) << text;
}
