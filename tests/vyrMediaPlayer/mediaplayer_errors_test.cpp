// Pipeline errors: the mapping table through the real bus, broken media, and
// the answers without player state.
#include "player_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"

using vyrtest::media::Fixture;

namespace {

const int kError = E_VYR_MEDIA_PLAYER_NOTIFY_ERROR;

struct ErrorCase {
    const char* name;
    GQuark (*domain)();
    int code;
    const char* debug;
    int expected;
    const char* printed;  // a branch text on standard error
};

GQuark otherDomain() {
    return g_quark_from_static_string("vyr-test-error-quark");
}

const ErrorCase kErrorCases[] = {
    {"StreamFormat", gst_stream_error_quark, GST_STREAM_ERROR_FORMAT, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, "GST_STREAM_ERROR_FORMAT"},
    {"TypeNotFound", gst_stream_error_quark, GST_STREAM_ERROR_TYPE_NOT_FOUND, "x",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, "GST_STREAM_ERROR_TYPE_NOT_FOUND"},
    {"DecodeNoDebug", gst_stream_error_quark, GST_STREAM_ERROR_DECODE, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT"},
    {"DecodeAudio", gst_stream_error_quark, GST_STREAM_ERROR_DECODE, "hw audio_dec: bad frame",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC, "GST_SME_STRAM_TAG_ADEC"},
    {"DecodeVideo", gst_stream_error_quark, GST_STREAM_ERROR_DECODE, "hw video_dec: bad frame",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC, "GST_SME_STRAM_TAG_VDEC"},
    {"DecodeOther", gst_stream_error_quark, GST_STREAM_ERROR_DECODE, "some decoder",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, "E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT"},
    {"CodecNotFoundAudio", gst_stream_error_quark, GST_STREAM_ERROR_CODEC_NOT_FOUND, "audio_dec: none",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC, "GST_STREAM_ERROR_CODEC_NOT_FOUND"},
    {"CodecNotFoundVideo", gst_stream_error_quark, GST_STREAM_ERROR_CODEC_NOT_FOUND, "video_dec: none",
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC, "GST_SME_STRAM_TAG_ADEC"},
    {"CodecNotFoundPlain", gst_stream_error_quark, GST_STREAM_ERROR_CODEC_NOT_FOUND, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, "GST_STREAM_ERROR_CODEC_NOT_FOUND"},
    {"StreamOther", gst_stream_error_quark, GST_STREAM_ERROR_DEMUX, nullptr, E_VYR_MEDIA_PLAYER_ERROR_UNKOWN,
     "E_VYR_MEDIA_PLAYER_ERROR_UNKOWN"},
    {"ResourceNotFound", gst_resource_error_quark, GST_RESOURCE_ERROR_NOT_FOUND, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT, "GST_RESOURCE_ERROR_NOT_FOUND"},
    {"ResourceOpenRead", gst_resource_error_quark, GST_RESOURCE_ERROR_OPEN_READ, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT, "GST_RESOURCE_ERROR_OPEN_READ"},
    {"ResourceOther", gst_resource_error_quark, GST_RESOURCE_ERROR_BUSY, nullptr,
     E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, "E_SME_PLAYER_ERROR_UNKOWN"},
    {"Library", gst_library_error_quark, GST_LIBRARY_ERROR_INIT, nullptr, E_VYR_MEDIA_PLAYER_ERROR_UNKOWN,
     "domain:GST_LIBRARY_ERROR"},
    {"Core", gst_core_error_quark, GST_CORE_ERROR_MISSING_PLUGIN, nullptr, E_VYR_MEDIA_PLAYER_ERROR_UNKOWN,
     "domain:GST_CORE_ERROR"},
    {"OtherDomain", otherDomain, 1, nullptr, E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, "unknown error domain"},
};

class ErrorMappingTest : public PlayerTest, public testing::WithParamInterface<ErrorCase> {};

int firstErrorExtra() {
    for (const Notification& n : NotifyLog::all()) {
        if (n.code == kError) {
            return n.ext1;
        }
    }
    return -1;
}

}  // namespace

TEST_P(ErrorMappingTest, PostedErrorReachesTheHandlerMapped) {
    const ErrorCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    vyrtest::CaptureOutput output;
    // Posted from an element inside the playbin, as a decoder would.
    GstElement* playbin = mpGstWrapPrivate->m_pstPlaybin;
    ASSERT_TRUE(vyrtest::media::postError(playbin, c.domain(), c.code, "injected", c.debug));
    ASSERT_TRUE(NotifyLog::waitFor(kError));
    std::string err = output.err();
    std::vector<Notification> all = NotifyLog::all();
    EXPECT_EQ(c.expected, firstErrorExtra());
    EXPECT_EQ(0, all.back().ext2);
    EXPECT_NE(std::string::npos, err.find(c.printed)) << err;
    EXPECT_NE(std::string::npos,
              output.out().find("msg:GST_MESSAGE_ERROR, info=" + std::string(c.debug ? c.debug : "none")));
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorMappingTest, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerTest, MissingFileGivesResourceErrorAndThePlayerStaysUsable) {
    ASSERT_EQ(0, mp->setDataSource("/media/none.ogg", nullptr));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, mp->prepare());
    ASSERT_TRUE(NotifyLog::waitFor(kError));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT, firstErrorExtra());
    EXPECT_EQ(0, NotifyLog::all().front().ext2);
    EXPECT_EQ(0, mp->reset());
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::OggVorbis)));
    ASSERT_TRUE(NotifyLog::waitFor(E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED));
}

TEST_F(PlayerTest, RandomBytesGiveUnsupportedFormatAndThePlayerStaysUsable) {
    ASSERT_TRUE(vyrtest::media::writeJunk(root.path("/media/junk.mp4")));
    ASSERT_EQ(0, mp->setDataSource("/media/junk.mp4", nullptr));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_ASYNC, mp->prepare());
    ASSERT_TRUE(NotifyLog::waitFor(kError));
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT, firstErrorExtra());
    EXPECT_EQ(0, mp->isPlaying()) << "an aborted pre-roll settles";
    EXPECT_EQ(0, mp->reset());
    NotifyLog::clear();
    ASSERT_NO_FATAL_FAILURE(playAndWait(media(Fixture::Mp3)));
    ASSERT_TRUE(NotifyLog::waitFor(E_VYR_MEDIA_PLAYER_NOTIFY_PLAYBACK_COMPLETED));
}

namespace {

// Every call that needs a playbin, with its answer.
std::vector<std::pair<const char*, int>> playbinCalls(MediaPlayer* mp, VYR_DISP_RATIO_E* ratio) {
    VYR_DISP_RECT_S rect = {0, 0, 10, 10};
    return {
        {"start", mp->start()},
        {"pause", mp->pause()},
        {"resume", mp->resume()},
        {"isPlaying", mp->isPlaying()},
        {"stop", mp->stop()},
        {"seekTo", mp->seekTo(10)},
        {"getDuration", mp->getDuration()},
        {"getCurPosition", mp->getCurPosition()},
        {"setPlaySpeed", mp->setPlaySpeed(2.0)},
        {"setVideoTrackByIndex", mp->setVideoTrackByIndex(0)},
        {"setAudioTrackByIndex", mp->setAudioTrackByIndex(0)},
        {"setSubtitleTrackByIndex", mp->setSubtitleTrackByIndex(0)},
        {"enableSubtitle", mp->enableSubtitle(true)},
        {"getVideoWidth", mp->getVideoWidth()},
        {"getVideoHeight", mp->getVideoHeight()},
        {"getVideoDispRatio", mp->getVideoDispRatio(ratio)},
        {"setVideoDispRatio", mp->setVideoDispRatio(E_VYR_DISPLAY_RATIO_16TO9)},
        {"setVideoDispRect", mp->setVideoDispRect(rect)},
        {"getThumbnailDataByUrl", mp->getThumbnailDataByUrl("x", nullptr)},
    };
}

void expectAllMinusOne(MediaPlayer* mp) {
    VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_AUTO;
    for (const auto& call : playbinCalls(mp, &ratio)) {
        EXPECT_EQ(-1, call.second) << call.first;
    }
    EXPECT_EQ(E_VYR_DISPLAY_RATIO_AUTO, ratio) << "left alone";
}

}  // namespace

TEST(MediaPlayerWithoutState, AnswersMinusOneBeforeInitCheck) {
    MediaPlayer* mp = MediaPlayer::Instance();
    ASSERT_EQ(nullptr, mpGstWrapPrivate);
    EXPECT_EQ(-1, mp->runMainloop());
    EXPECT_EQ(-1, mp->setDataSource("/media/a.ogg", nullptr));
    EXPECT_EQ(-1, mp->prepare());
    EXPECT_EQ(-1, mp->reset());
    expectAllMinusOne(mp);
    EXPECT_EQ(0, mp->release()) << "already released";
    EXPECT_EQ(0, mp->release());
}

TEST_F(PlayerTest, AnswersWithoutPlaybinAndAfterRelease) {
    // Initialised but nothing prepared: no playbin, yet a state to reset.
    expectAllMinusOne(mp);
    EXPECT_EQ(0, mp->reset());
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_INVALID_ARGS, mp->setDataSource(nullptr, nullptr));
    ASSERT_EQ(0, mp->release());
    EXPECT_EQ(-1, mp->setDataSource("/media/a.ogg", nullptr));
    EXPECT_EQ(-1, mp->prepare());
    EXPECT_EQ(-1, mp->reset());
    EXPECT_EQ(-1, mp->runMainloop());
    expectAllMinusOne(mp);
}

TEST_F(PlayerTest, OtherBusMessagesSendNothing) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    GstElement* playbin = mpGstWrapPrivate->m_pstPlaybin;
    size_t before = NotifyLog::all().size();
    vyrtest::CaptureFd out(1);
    GError* info = g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_FAILED, "an info");
    ASSERT_TRUE(
        gst_element_post_message(playbin, gst_message_new_info(GST_OBJECT(playbin), info, "info debug")));
    ASSERT_TRUE(
        gst_element_post_message(playbin, gst_message_new_warning(GST_OBJECT(playbin), info, "warn")));
    g_error_free(info);
    // Buffering and a lost clock come from the board's network and audio paths.
    ASSERT_TRUE(gst_element_post_message(playbin, gst_message_new_buffering(GST_OBJECT(playbin), 40)));
    GstClock* clock = gst_system_clock_obtain();
    ASSERT_TRUE(gst_element_post_message(playbin, gst_message_new_clock_lost(GST_OBJECT(playbin), clock)));
    gst_object_unref(clock);
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_NE(std::string::npos, out.finish().find("msg:GST_MESSAGE_INFO, an info (info debug)"));
    EXPECT_EQ(before, NotifyLog::all().size());
}

TEST_F(PlayerTest, StateChangesOfOtherElementsSendNothing) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::WebmVideo)));
    GstElement* playbin = mpGstWrapPrivate->m_pstPlaybin;
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    size_t before = NotifyLog::all().size();
    // A look-alike named like the playbin, and a real element inside it.
    GstElement* decoy = gst_element_factory_make("identity", "mp-playbin-decoy");
    ASSERT_NE(nullptr, decoy);
    gst_object_ref_sink(decoy);
    GstElement* child = nullptr;
    GstIterator* it = gst_bin_iterate_elements(GST_BIN(playbin));
    GValue item = G_VALUE_INIT;
    ASSERT_EQ(GST_ITERATOR_OK, gst_iterator_next(it, &item));
    child = GST_ELEMENT(g_value_dup_object(&item));
    g_value_unset(&item);
    gst_iterator_free(it);
    for (GstElement* from : {decoy, child}) {
        ASSERT_TRUE(vyrtest::media::postStateChanged(playbin, from, GST_STATE_READY, GST_STATE_PAUSED));
        ASSERT_TRUE(vyrtest::media::postStateChanged(playbin, from, GST_STATE_PAUSED, GST_STATE_PLAYING));
    }
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    gst_object_unref(child);
    gst_object_unref(decoy);
    EXPECT_EQ(before, NotifyLog::all().size()) << "neither prepared nor playing";
    for (const std::string& e : vyrtest::media::sinkLog()) {
        EXPECT_NE(0u, e.rfind("screen-mute=", 0)) << "the sink stays muted: " << e;
    }
}
