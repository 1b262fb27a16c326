// The JPEG player through its own playbin, beside the media player's loop.
#include "jpegplayer.h"
#include "jpegplayer_gst_wrap_private.h"
#include "player_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/media_sinks.h"

using vyrtest::media::Fixture;

namespace {

// The loop thread of the media player runs the default context the JPEG player's watch uses.
class JpegPlayerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        jp = JpegPlayer::Instance();
        ASSERT_EQ(0, jp->initJpeg());
    }
    void TearDown() override {
        EXPECT_EQ(0, jp->reset());
        EXPECT_EQ(0, jp->release());
        PlayerTest::TearDown();
    }
    JpegPlayer* jp = nullptr;
};

bool isMuteEntry(const std::string& e) {
    return e.rfind("screen-mute=", 0) == 0;
}

}  // namespace

TEST(JpegPlayerWithoutState, AnswersMinusOneBeforeInitJpeg) {
    JpegPlayer* jp = JpegPlayer::Instance();
    ASSERT_EQ(nullptr, mjGstWrapPrivate);
    EXPECT_EQ(-1, jp->setDataSource("/media/a.jpg"));
    EXPECT_EQ(-1, jp->prepare());
    EXPECT_EQ(-1, jp->start());
    EXPECT_EQ(-1, jp->pause());
    EXPECT_EQ(-1, jp->isPlaying());
    EXPECT_EQ(-1, jp->stop());
    EXPECT_EQ(-1, jp->reset());
    EXPECT_EQ(0, jp->release());
    EXPECT_EQ(0, jp->release());
    // No rotation or zoom in this library.
    EXPECT_EQ(-1, jp->getCurrentRotateDegree());
    EXPECT_EQ(-1, jp->setRotate(90));
    EXPECT_EQ(-1, jp->getCurrentZoom());
    EXPECT_EQ(-1, jp->setZoom(2));
    EXPECT_EQ(-1, jp->setZoomMove(1));
}

TEST_F(JpegPlayerTest, ShowsTheImageAndUnmutesAtPlaying) {
    ASSERT_EQ(0, jp->setDataSource(media(Fixture::Jpeg).c_str()));
    int rc = jp->prepare();
    EXPECT_TRUE(rc == 0 || rc == E_VYR_MEDIA_PLAYER_ERROR_ASYNC) << rc;
    ASSERT_NO_FATAL_FAILURE(expectPlaybin(mjGstWrapPrivate->m_pstPlaybin, "jpeg-playbin", 359u));
    EXPECT_NE(mjGstWrapPrivate->m_pstPlaybin, mpGstWrapPrivate->m_pstPlaybin) << "its own pipeline";
    EXPECT_EQ(0, jp->isPlaying());
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(0, jp->pause());
    EXPECT_NE(std::string::npos, out.finish().find("already PAUSE!"));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    for (const std::string& e : vyrtest::media::sinkLog()) {
        EXPECT_FALSE(isMuteEntry(e)) << "muted until shown: " << e;
    }
    EXPECT_EQ(0, jp->start());
    EXPECT_EQ(1, jp->isPlaying());
    ASSERT_TRUE(vyrtest::media::waitForSinkLog("screen-mute=false"));
    ASSERT_TRUE(vyrtest::media::waitForVideoFrames(1));
    EXPECT_EQ(1, vyrtest::media::videoFramesRendered()) << "one still image";
    EXPECT_EQ(0, jp->start()) << "already playing";
    EXPECT_EQ(0, jp->stop());
    EXPECT_EQ(0, jp->isPlaying());
}

TEST_F(JpegPlayerTest, CorruptImageIsLoggedAndSeenThroughTheStateChanges) {
    ASSERT_TRUE(vyrtest::media::writeJunk(root.path("/media/bad.jpg")));
    ASSERT_EQ(0, jp->setDataSource("/media/bad.jpg"));
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_ASYNC, jp->prepare());
    EXPECT_EQ(0, jp->isPlaying());
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, jp->start());
    EXPECT_EQ(0, jp->isPlaying());
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    std::string text = out.finish();
    EXPECT_NE(std::string::npos, text.find("jpeg msg:GST_MESSAGE_ERROR")) << text;
    EXPECT_TRUE(NotifyLog::all().empty()) << "the JPEG player sends no notifications";
    // The next image still shows.
    EXPECT_EQ(0, jp->reset());
    ASSERT_EQ(0, jp->setDataSource(media(Fixture::Jpeg).c_str()));
    jp->prepare();
    EXPECT_EQ(0, jp->start());
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("screen-mute=false"));
}

TEST_F(JpegPlayerTest, ReleaseWithoutResetThenTwice) {
    ASSERT_EQ(0, jp->setDataSource(media(Fixture::Jpeg).c_str()));
    jp->prepare();
    EXPECT_EQ(0, jp->start());
    EXPECT_EQ(0, jp->release());
    EXPECT_EQ(nullptr, mjGstWrapPrivate);
    EXPECT_EQ(0, jp->release());
    EXPECT_EQ(-1, jp->prepare());
    ASSERT_EQ(0, jp->initJpeg());  // for TearDown
}

TEST_F(JpegPlayerTest, OnlyThePlaybinItselfUnmutesTheSink) {
    ASSERT_EQ(0, jp->setDataSource(media(Fixture::Jpeg).c_str()));
    int rc = jp->prepare();
    ASSERT_TRUE(rc == 0 || rc == E_VYR_MEDIA_PLAYER_ERROR_ASYNC) << rc;
    ASSERT_EQ(0, jp->isPlaying());  // pre-rolled
    GstElement* decoy = gst_element_factory_make("identity", "jpeg-playbin-decoy");
    ASSERT_NE(nullptr, decoy);
    gst_object_ref_sink(decoy);
    ASSERT_TRUE(vyrtest::media::postStateChanged(mjGstWrapPrivate->m_pstPlaybin, decoy, GST_STATE_PAUSED,
                                                 GST_STATE_PLAYING));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    gst_object_unref(decoy);
    for (const std::string& e : vyrtest::media::sinkLog()) {
        EXPECT_FALSE(isMuteEntry(e)) << "a look-alike does not unmute: " << e;
    }
    EXPECT_EQ(nullptr, mjGstWrapPrivate->m_video_sink) << "nothing kept yet";
    EXPECT_EQ(0, jp->start());
    EXPECT_TRUE(vyrtest::media::waitForSinkLog("screen-mute=false"));
}
