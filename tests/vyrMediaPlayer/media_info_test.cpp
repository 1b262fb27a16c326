// Stream counts and tag logging from tagged fixtures.
#include "player_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/media_bus.h"

using vyrtest::media::Fixture;

namespace {

class TaggedMediaTest : public PlayerTest, public testing::WithParamInterface<Fixture> {};

bool has(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

}  // namespace

TEST_P(TaggedMediaTest, CountsAndTagsAreRefreshedOnTheLoopThread) {
    std::string path = media(GetParam());
    vyrtest::CaptureFd out(1);
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(path));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(0, mpGstWrapPrivate->n_video.load());
    EXPECT_EQ(1, mpGstWrapPrivate->n_audio.load());
    EXPECT_EQ(0, mpGstWrapPrivate->n_text.load());
    std::string text = out.finish();
    // The per-stream summary of the media information ...
    EXPECT_TRUE(has(text, "0 video stream(s), 1 audio stream(s), 0 text stream(s)")) << text;
    EXPECT_TRUE(has(text, "  title: Fixture Title")) << text;
    EXPECT_TRUE(has(text, "  artist: Fixture Artist")) << text;
    EXPECT_TRUE(has(text, "  album: Fixture Album")) << text;
    // ... and the tag messages, one line per value.
    EXPECT_TRUE(has(text, "]\t               title : Fixture Title\n")) << text;
}

INSTANTIATE_TEST_SUITE_P(Tagged, TaggedMediaTest, testing::Values(Fixture::TaggedOgg, Fixture::TaggedMp3),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             return std::string(info.param == Fixture::TaggedOgg ? "Ogg" : "Mp3");
                         });

TEST_F(PlayerTest, VideoFileCountsBothStreams) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::WebmVideo)));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    EXPECT_EQ(1, mpGstWrapPrivate->n_video.load());
    EXPECT_EQ(1, mpGstWrapPrivate->n_audio.load());
    EXPECT_EQ(0, mp->reset());
    EXPECT_EQ(-1, mpGstWrapPrivate->n_video.load()) << "reset forgets the counts";
}

TEST_F(PlayerTest, MediaInfoWithoutPlaybinKeepsTheCounts) {
    mpGstWrapPrivate->n_audio = 3;
    vyrtest::CaptureFd out(1);
    mp->getMediaInfo();
    EXPECT_TRUE(has(out.finish(), "get gstreamer 'Playbin' is NULL"));
    EXPECT_EQ(3, mpGstWrapPrivate->n_audio.load());
    EXPECT_EQ(-1, mpGstWrapPrivate->n_video.load());
}

TEST_F(PlayerTest, TagValuesOfEveryKindAreLogged) {
    GstTagList* tags = gst_tag_list_new_empty();
    GstBuffer* image = gst_buffer_new_allocate(nullptr, 12, nullptr);
    GstDateTime* when = gst_date_time_new_ymd(2024, 5, 6);
    gst_tag_list_add(tags, GST_TAG_MERGE_APPEND, GST_TAG_ARTIST, "One", GST_TAG_ARTIST, "Two",
                     GST_TAG_TRACK_NUMBER, 7u, GST_TAG_TRACK_GAIN, 1.5, GST_TAG_IMAGE_ORIENTATION, "rotate-0",
                     GST_TAG_DATE_TIME, when, nullptr);
    GstSample* sample = gst_sample_new(image, nullptr, nullptr, nullptr);
    gst_tag_list_add(tags, GST_TAG_MERGE_APPEND, GST_TAG_IMAGE, sample, nullptr);
    gst_tag_register("vyr-flag", GST_TAG_FLAG_META, G_TYPE_BOOLEAN, "flag", "a boolean tag", nullptr);
    GValue flag = G_VALUE_INIT;
    g_value_init(&flag, G_TYPE_BOOLEAN);
    g_value_set_boolean(&flag, TRUE);
    gst_tag_list_add_value(tags, GST_TAG_MERGE_APPEND, "vyr-flag", &flag);
    vyrtest::CaptureFd out(1);
    gst_tag_list_foreach(tags, MediaPlayerGstWrapPrivate::printOneTag, nullptr);
    std::string text = out.finish();
    EXPECT_TRUE(has(text, "\t              artist : One\n")) << text;
    EXPECT_TRUE(has(text, "\t                     : Two\n")) << text;
    EXPECT_TRUE(has(text, "track-number : 7\n")) << text;
    EXPECT_TRUE(has(text, "replaygain-track-gain : 1.5\n")) << text;
    EXPECT_TRUE(has(text, "datetime : 2024-05-06\n")) << text;
    EXPECT_TRUE(has(text, "image : tag of type 'GstSample'\n")) << text;
    EXPECT_TRUE(has(text, "vyr-flag : true\n")) << text;
    gst_sample_unref(sample);
    gst_buffer_unref(image);
    gst_date_time_unref(when);
    gst_tag_list_unref(tags);
}

TEST_F(PlayerTest, TrackInfoElementMessagesAreLoggedOnly) {
    ASSERT_NO_FATAL_FAILURE(prepareAndWait(media(Fixture::Wav)));
    size_t before = NotifyLog::codes().size();
    vyrtest::CaptureFd out(1);
    GstElement* playbin = mpGstWrapPrivate->m_pstPlaybin;
    const std::string longType =
        "a-very-long-codec-name-that-goes-past-the-sixty-four-character-field-of-the-record";
    ASSERT_TRUE(vyrtest::media::postElement(
        playbin,
        gst_structure_new("video-track-info", "video-track-id", G_TYPE_UINT, 2u, "video-width", G_TYPE_UINT,
                          1920u, "video-height", G_TYPE_UINT, 1080u, "video-type", G_TYPE_STRING,
                          longType.c_str(), "codec-is_supported", G_TYPE_BOOLEAN, TRUE, nullptr)));
    ASSERT_TRUE(vyrtest::media::postElement(
        playbin, gst_structure_new("audio-track-info", "audio-track-id", G_TYPE_UINT, 1u, "audio-lang",
                                   G_TYPE_STRING, "deu", nullptr)));
    ASSERT_TRUE(vyrtest::media::drainDefaultContext());
    std::string text = out.finish();
    EXPECT_TRUE(has(text, "fail to get video-bitrate")) << text;
    // The type is cut to the record's 64-character field.
    EXPECT_TRUE(
        has(text, "video track id 2, bitrate 0, 1920x1080, type " + longType.substr(0, 63) + ", supported 1"))
        << text;
    EXPECT_TRUE(has(text, "fail to get audio-sample-rate")) << text;
    EXPECT_TRUE(has(text, "lang deu")) << text;
    EXPECT_EQ(before, NotifyLog::codes().size()) << "nothing is sent";
}
