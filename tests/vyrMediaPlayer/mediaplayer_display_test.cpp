// Display properties of the board's video sink, and stream selection.
#include "player_fixture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"

using vyrtest::media::Fixture;

namespace {

const int kCompleted = E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED;

std::vector<std::string> muteEntries() {
    std::vector<std::string> out;
    for (const std::string& e : vyrtest::media::sinkLog()) {
        if (e.rfind("screen-mute=", 0) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace

TEST_F(PlayerTest, ScreenUnmutedAtPlayingAndMutedAtEndOfStream) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::WebmVideo)));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_TRUE(muteEntries().empty()) << "still muted while only prepared";
    ASSERT_EQ(0, mp->start());
    ASSERT_TRUE(NotifyLog::waitFor(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING));
    EXPECT_EQ(std::vector<std::string>{"screen-mute=false"}, muteEntries());
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_EQ((std::vector<std::string>{"screen-mute=false", "screen-mute=true"}), muteEntries());
    EXPECT_GT(vyrtest::media::videoFramesRendered(), 0);
}

TEST_F(PlayerTest, PicModeReadsBackAsTheRatio) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    const struct {
        int picMode;
        VYR_DISP_RATIO_E expected;
    } cases[] = {
        {0, E_VYR_DISPLAY_RATIO_4TO3},  {2, E_VYR_DISPLAY_RATIO_16TO9}, {4, E_VYR_DISPLAY_RATIO_AUTO},
        {1, E_VYR_DISPLAY_RATIO_ERROR}, {3, E_VYR_DISPLAY_RATIO_ERROR}, {8, E_VYR_DISPLAY_RATIO_ERROR},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(0, mp->setVideoDispRatio(static_cast<VYR_DISP_RATIO_E>(c.picMode)));
        EXPECT_TRUE(vyrtest::media::waitForSinkLog("pic-mode=" + std::to_string(c.picMode)));
        VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_AUTO;
        EXPECT_EQ(0, mp->getVideoDispRatio(&ratio));
        EXPECT_EQ(c.expected, ratio) << "pic-mode " << c.picMode;
    }
    EXPECT_EQ(0, mp->setVideoDispRect(VYR_DISP_RECT_S{10, 20, 640, 360}));
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("rect-clip=10,20,640,360"));
    EXPECT_EQ(160, mp->getVideoWidth());
    EXPECT_EQ(120, mp->getVideoHeight());
}

TEST_F(PlayerTest, SinkWithoutBoardPropertiesIsLeftAlone) {
    vyrtest::media::selectVideoSink(vyrtest::media::VideoSink::Plain);
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    // Runs with fatal criticals: an unguarded property would abort here.
    EXPECT_EQ(0, mp->setVideoDispRatio(E_VYR_DISPLAY_RATIO_16TO9));
    VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_AUTO;
    EXPECT_EQ(0, mp->getVideoDispRatio(&ratio));
    EXPECT_EQ(E_VYR_DISPLAY_RATIO_4TO3, ratio) << "pic-mode reads as 0";
    EXPECT_EQ(0, mp->setVideoDispRect(VYR_DISP_RECT_S{1, 2, 3, 4}));
    EXPECT_EQ(0, mp->getVideoWidth());
    EXPECT_EQ(0, mp->getVideoHeight());
    EXPECT_EQ(0, mp->getThumbnailDataByUrl(nullptr, nullptr));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
    EXPECT_TRUE(muteEntries().empty());
    EXPECT_GT(vyrtest::media::videoFramesRendered(), 0);
}

TEST_F(PlayerTest, AudioOnlyHasNoVideoSinkToDisplay) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    EXPECT_EQ(0, mp->getVideoWidth());
    VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_AUTO;
    EXPECT_EQ(0, mp->getVideoDispRatio(&ratio));
    EXPECT_EQ(0, mp->enableSubtitle(true)) << "no text sink is only logged";
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}

TEST_F(PlayerTest, TrackSelectionChecksTheStreamCount) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::OggTwoAudio)));
    GstElement* playbin = mpGstWrapPrivate->m_pstPlaybin;
    gint nAudio = 0;
    g_object_get(playbin, "n-audio", &nAudio, nullptr);
    ASSERT_EQ(2, nAudio);
    EXPECT_EQ(0, mp->setAudioTrackByIndex(1));
    gint current = -1;
    g_object_get(playbin, "current-audio", &current, nullptr);
    EXPECT_EQ(1, current);
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setAudioTrackByIndex(nAudio));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setAudioTrackByIndex(-1));
    g_object_get(playbin, "current-audio", &current, nullptr);
    EXPECT_EQ(1, current) << "a refused index changes nothing";
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setVideoTrackByIndex(0)) << "no video";
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setSubtitleTrackByIndex(0)) << "no text";
}

TEST_F(PlayerTest, VideoTrackOfAVideoFile) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::WebmVideo)));
    EXPECT_EQ(0, mp->setVideoTrackByIndex(0));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setVideoTrackByIndex(1));
    EXPECT_EQ(0, mp->setAudioTrackByIndex(0));
}

TEST_F(PlayerTest, PlayingReportedDuringResetKeepsNoSinkForTheNextMedia) {
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    ASSERT_NE(nullptr, mpGstWrapPrivate->m_video_sink);
    GstElement* old = GST_ELEMENT(gst_object_ref(mpGstWrapPrivate->m_pstPlaybin));
    ASSERT_EQ(0, mp->reset());
    EXPECT_EQ(nullptr, mpGstWrapPrivate->m_video_sink);
    // The loop thread handling the old playbin's PLAYING just after the reset.
    EXPECT_EQ(nullptr, mpGstWrapPrivate->keptVideoSink(old));
    EXPECT_EQ(nullptr, mpGstWrapPrivate->m_video_sink) << "a stale sink would stay muted for the next media";
    gst_object_unref(old);
    vyrtest::media::clearSinkLog();
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::WebmVideo)));
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("screen-mute=false"));
    ASSERT_TRUE(NotifyLog::waitFor(kCompleted));
}
