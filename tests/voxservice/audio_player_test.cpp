// The synthesizer's audio player on real playbin pipelines with the headless
// test sink, and the synthesis timer.
#include <atomic>

#include "AudioPlayer.h"
#include "PlayerTimer.h"
#include "synth_fixture.h"
#include "vyrtest/media_fixtures.h"

namespace {

using quorin::service::AudioPlayer;
using namespace quorin::service;

class AudioPlayerTest : public voxtest::SynthTest {
protected:
    void SetUp() override {
        voxtest::SynthTest::SetUp();
        wav = root.path("/data/clip.wav");
        std::string error;
        ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Wav, wav, &error)) << error;
        ASSERT_TRUE(player()->init());
    }
    void TearDown() override {
        player()->audioStop();
        voxtest::SynthTest::TearDown();
    }
    static AudioPlayer* player() { return AudioPlayer::Instance(); }
    static GstState current() {
        GstState s = GST_STATE_VOID_PENDING;
        EXPECT_TRUE(player()->currentState(GST_CLOCK_TIME_NONE, &s));
        return s;
    }
    std::string wav;
};

TEST_F(AudioPlayerTest, PlayAfterPausePrerollsAndStaysPausedUntilResumed) {
    player()->audioPause();
    player()->audioPlay(wav.c_str());
    EXPECT_EQ(GST_STATE_PAUSED, current());
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(0u, listener->count(E_AUDIO_START_PLAYING));

    player()->audioResume();
    ASSERT_TRUE(listener->waitFor(E_AUDIO_START_PLAYING));
    // End of stream: READY and one completion per file.
    ASSERT_TRUE(listener->waitFor(E_AUDIO_STATE_PLAYBACK_COMPLETED));
    EXPECT_EQ(GST_STATE_READY, player()->requestedState());
    EXPECT_EQ(GST_STATE_READY, current());
    player()->audioPlay(nullptr);  // the last file again
    ASSERT_TRUE(listener->waitFor(E_AUDIO_STATE_PLAYBACK_COMPLETED, 2));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(2u, listener->count(E_AUDIO_STATE_PLAYBACK_COMPLETED));
    EXPECT_EQ(1u, listener->count(E_AUDIO_START_PLAYING));  // only the first switch to playing
    EXPECT_EQ("SyzAudioStatePlaybackCompletedEvt", listener->events.values().back().data["type"].asString());
}

TEST_F(AudioPlayerTest, SkipBeforePlayLeavesTheFilePrerolledAndPaused) {
    player()->skipCurPlaying(true);
    player()->audioPlay(wav.c_str());
    EXPECT_EQ(GST_STATE_PAUSED, current());
    EXPECT_NE(GST_STATE_PLAYING, player()->requestedState());
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(0u, listener->count(E_AUDIO_START_PLAYING));
    // Skipping off: the next play plays.
    player()->skipCurPlaying(false);
    player()->audioPlay(nullptr);
    ASSERT_TRUE(listener->waitFor(E_AUDIO_START_PLAYING));
}

TEST_F(AudioPlayerTest, BusErrorRaisesThePlaybackError) {
    GstElement* pipeline = player()->pipelineRef();
    ASSERT_NE(nullptr, pipeline);
    ASSERT_TRUE(
        vyrtest::media::postError(pipeline, GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "decoder died", ""));
    gst_object_unref(pipeline);
    ASSERT_TRUE(listener->waitFor(E_PLAYBACK_ERROR));
    EXPECT_EQ("SyzPlaybackErrorEvt", listener->events.values().back().data["type"].asString());
}

TEST_F(AudioPlayerTest, InitAgainReplacesThePipelineAndStopTearsItDown) {
    GstElement* first = player()->pipelineRef();
    ASSERT_TRUE(player()->init());
    GstElement* second = player()->pipelineRef();
    EXPECT_NE(first, second);
    gst_object_unref(first);
    gst_object_unref(second);
    // One bus watch: an injected error is reported once.
    GstElement* pipeline = player()->pipelineRef();
    ASSERT_TRUE(vyrtest::media::postError(pipeline, GST_CORE_ERROR, GST_CORE_ERROR_FAILED, "x", ""));
    gst_object_unref(pipeline);
    ASSERT_TRUE(listener->waitFor(E_PLAYBACK_ERROR));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(1u, listener->count(E_PLAYBACK_ERROR));

    player()->audioStop();
    EXPECT_FALSE(player()->hasPipeline());
    // Without a pipeline play, state changes and stop do nothing.
    player()->audioPlay(wav.c_str());
    player()->setPipelineState(GST_STATE_PLAYING);
    player()->audioStop();
    EXPECT_FALSE(player()->hasPipeline());
    ASSERT_TRUE(player()->init());
    player()->audioPlay(wav.c_str());
    ASSERT_TRUE(listener->waitFor(E_AUDIO_STATE_PLAYBACK_COMPLETED));
}

// ---- synthesis timer -----------------------------------------------------------

vyrtest::Recorder<long long>* g_ticks = nullptr;
void onTick() {
    g_ticks->add(vyrtest::nowMs());
}
std::atomic<int> g_stoppingTicks{0};
void stopOnSecondTick() {
    if (++g_stoppingTicks == 2) {
        playerTimer::Timer::instance()->stop();
    }
}

TEST(PlayerTimer, RepeatsEveryPeriodAndAStartRestartsIt) {
    vyrtest::Recorder<long long> ticks;
    g_ticks = &ticks;
    auto* timer = playerTimer::Timer::instance();
    ASSERT_TRUE(timer->init());
    ASSERT_TRUE(timer->start(&onTick, 1));
    ASSERT_TRUE(timer->start(&onTick, 1));
    const long long restarted = vyrtest::nowMs();
    ASSERT_TRUE(ticks.waitCount(2));
    // Never before a whole period from the second start.
    EXPECT_GE(ticks.values()[0] - restarted, 990);
    EXPECT_TRUE(timer->stop());
    EXPECT_TRUE(timer->deinit());
    g_ticks = nullptr;
}

TEST(PlayerTimer, StopFromTheCallbackEndsTheCallbacks) {
    auto* timer = playerTimer::Timer::instance();
    ASSERT_TRUE(timer->init());
    ASSERT_TRUE(timer->start(&stopOnSecondTick, 1));
    vyrtest::Recorder<int> none;
    const long long end = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (g_stoppingTicks < 2 && vyrtest::nowMs() < end) {
        none.waitCount(1, 50);
    }
    ASSERT_EQ(2, g_stoppingTicks.load());
    // A tick would be due within this wait if the timer were still armed.
    none.waitCount(1, 1500);
    EXPECT_EQ(2, g_stoppingTicks.load());
    EXPECT_TRUE(timer->deinit());
}

std::atomic<int> g_deinitTicks{0};
void deinitOnFirstTick() {
    if (++g_deinitTicks == 1) {
        playerTimer::Timer::instance()->deinit();
    }
}

TEST(PlayerTimer, DeinitFromTheCallbackStopsTheTimerAndInitStartsItAgain) {
    auto* timer = playerTimer::Timer::instance();
    ASSERT_TRUE(timer->init());
    ASSERT_TRUE(timer->start(&deinitOnFirstTick, 1));
    vyrtest::Recorder<int> none;
    const long long end = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (g_deinitTicks < 1 && vyrtest::nowMs() < end) {
        none.waitCount(1, 50);
    }
    ASSERT_EQ(1, g_deinitTicks.load());
    // A tick would be due within this wait if the timer still ran.
    none.waitCount(1, 1500);
    EXPECT_EQ(1, g_deinitTicks.load());
    EXPECT_TRUE(timer->start(&onTick, 1));  // stopped: nothing armed

    vyrtest::Recorder<long long> ticks;
    g_ticks = &ticks;
    ASSERT_TRUE(timer->init());
    ASSERT_TRUE(timer->start(&onTick, 1));
    ASSERT_TRUE(ticks.waitCount(1));
    EXPECT_TRUE(timer->deinit());
    g_ticks = nullptr;
}

TEST(PlayerTimer, StartAfterDeinitChangesNothing) {
    vyrtest::Recorder<long long> ticks;
    g_ticks = &ticks;
    auto* timer = playerTimer::Timer::instance();
    EXPECT_TRUE(timer->deinit());  // no thread yet: at once
    ASSERT_TRUE(timer->init());
    EXPECT_TRUE(timer->deinit());
    EXPECT_TRUE(timer->start(&onTick, 1));
    EXPECT_FALSE(ticks.waitCount(1, 1500));
    // init starts it again.
    ASSERT_TRUE(timer->init());
    ASSERT_TRUE(timer->start(&onTick, 1));
    ASSERT_TRUE(ticks.waitCount(1));
    EXPECT_TRUE(timer->deinit());
    g_ticks = nullptr;
}

}  // namespace
