// What the player makes of its bus: errors, tags, buffering, state changes,
// end of stream, and seeking to a seek point.
#include "stream_player_fixture.h"

using namespace streamtest;
using namespace std::chrono_literals;

namespace {

class PlayerBus : public StreamPlayerFixture {};

GQuark otherDomain() {
    return g_quark_from_static_string("vyr-test-error-quark");
}

TEST_F(PlayerBus, ErrorClassification) {
    struct Case {
        GQuark domain;
        int code;
        ErrorType local;
        ErrorType remote;
    } cases[] = {
        {GST_CORE_ERROR, GST_CORE_ERROR_FAILED, ErrorType::INTERNAL, ErrorType::INTERNAL},
        {GST_LIBRARY_ERROR, GST_LIBRARY_ERROR_INIT, ErrorType::INTERNAL, ErrorType::INTERNAL},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, ErrorType::INTERNAL, ErrorType::INTERNAL},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_BUSY, ErrorType::INTERNAL, ErrorType::REMOTE_BUSY},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND, ErrorType::INTERNAL,
         ErrorType::REMOTE_REQUEST_FAILED},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, ErrorType::INTERNAL, ErrorType::REMOTE_REQUEST_FAILED},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_AUTHORIZED, ErrorType::INTERNAL,
         ErrorType::REMOTE_REQUEST_FAILED},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NO_SPACE_LEFT, ErrorType::INTERNAL, ErrorType::INTERNAL},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_FAILED, ErrorType::INTERNAL, ErrorType::INTERNAL},
        {otherDomain(), 1, ErrorType::UNKNOWN, ErrorType::UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(g_quark_to_string(c.domain)) + " " + std::to_string(c.code));
        GError* error = g_error_new_literal(c.domain, c.code, "boom");
        EXPECT_EQ(gerrorToErrorType(error, false), c.local);
        EXPECT_EQ(gerrorToErrorType(error, true), c.remote);
        g_error_free(error);

        // Posted by the stream's app source: the stream ends with the local type.
        clearLogs();
        observer->events.clear();
        SourceId id = player->setSource(neverData(), nullptr);
        ASSERT_NE(id, 0u);
        ASSERT_TRUE(
            vyrtest::media::postError(GST_ELEMENT(Peer::appSrc(*player)), c.domain, c.code, "boom", nullptr));
        ASSERT_TRUE(observer->waitFor("error", id));
        EXPECT_EQ(events(), std::vector<std::string>{RecordingObserver::event("error", id) + ":" +
                                                     std::to_string(static_cast<int>(c.local)) + ":boom"});
        EXPECT_EQ(count({"MediaPlayer:handleBusMessageError:source=src,error=boom,debug=noInfo"}), 1u);
        EXPECT_FALSE(player->play(id));  // torn down
    }
}

TEST_F(PlayerBus, TagsAsText) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        gst_tag_register("vyr-flag", GST_TAG_FLAG_META, G_TYPE_BOOLEAN, "flag", "test flag", nullptr);
        gst_tag_register("vyr-signed", GST_TAG_FLAG_META, G_TYPE_INT, "signed", "test int", nullptr);
    });
    SourceId id = player->setSource(neverData(), nullptr);
    ASSERT_NE(id, 0u);
    GstDateTime* when = gst_date_time_new(0, 2024, 5, 6, 7, 8, 9);
    GstTagList* list = gst_tag_list_new(GST_TAG_TRACK_GAIN, 1.5, GST_TAG_TRACK_NUMBER, 3u, "vyr-flag", TRUE,
                                        "vyr-signed", -7, GST_TAG_DATE_TIME, when, nullptr);
    gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_ARTIST, "One", nullptr);
    gst_tag_list_add(list, GST_TAG_MERGE_APPEND, GST_TAG_ARTIST, "Two", nullptr);
    gst_date_time_unref(when);
    ASSERT_TRUE(vyrtest::media::postTag(Peer::pipeline(*player), list));
    ASSERT_TRUE(vyrtest::media::postTag(Peer::pipeline(*player), gst_tag_list_new_empty()));
    ASSERT_TRUE(observer->tagLists.waitCount(2));

    using T = MediaPlayerObserverInterface::TagType;
    std::vector<std::shared_ptr<Tags>> lists = observer->tagLists.values();
    ASSERT_TRUE(lists[0]);
    std::vector<std::string> got;
    for (const auto& t : *lists[0]) {
        got.push_back(t.key + "=" + t.value + "/" + std::to_string(static_cast<int>(t.type)));
    }
    auto entry = [](const char* key, const char* value, T type) {
        return std::string(key) + "=" + value + "/" + std::to_string(static_cast<int>(type));
    };
    EXPECT_EQ(got, (std::vector<std::string>{
                       entry(GST_TAG_TRACK_GAIN, "1.500000", T::DOUBLE),
                       entry(GST_TAG_TRACK_NUMBER, "3", T::UINT),
                       entry("vyr-flag", "true", T::BOOLEAN),
                       entry("vyr-signed", "-7", T::INT),
                       entry(GST_TAG_DATE_TIME, "2024-05-06T07:08:09Z", T::STRING),
                       entry(GST_TAG_ARTIST, "One", T::STRING),
                       entry(GST_TAG_ARTIST, "Two", T::STRING),
                   }));
    EXPECT_FALSE(lists[1]);
    EXPECT_EQ(observer->events.values(), (std::vector<std::string>{RecordingObserver::event("tags", id),
                                                                   RecordingObserver::event("tags", id)}));
}

TEST_F(PlayerBus, BufferingPausesAndResumes) {
    std::vector<char> wav = wavBytes();
    WrittenStream stream;
    ASSERT_TRUE(stream.write(wav, 0, wav.size() / 2));
    SourceId id = player->setSource(stream.reader, nullptr);
    ASSERT_NE(id, 0u);
    GstElement* pipeline = Peer::pipeline(*player);

    // Before start: paused without an underrun; the refill sets it playing.
    ASSERT_TRUE(vyrtest::media::postBuffering(pipeline, 40));
    ASSERT_TRUE(vyrtest::media::postBuffering(pipeline, 100));
    ASSERT_TRUE(observer->waitFor("started", id));
    ASSERT_TRUE(drain());
    EXPECT_EQ(events(), std::vector<std::string>{RecordingObserver::event("started", id)});

    // After start: underrun, then refilled.
    ASSERT_TRUE(vyrtest::media::postBuffering(pipeline, 10));
    ASSERT_TRUE(observer->waitFor("underrun", id));
    ASSERT_TRUE(vyrtest::media::postBuffering(pipeline, 100));
    ASSERT_TRUE(observer->waitFor("refilled", id));
    ASSERT_TRUE(stream.write(wav, wav.size() / 2, wav.size()));
    stream.close();
    ASSERT_TRUE(observer->waitFor("finished", id));
    EXPECT_EQ(events(),
              (std::vector<std::string>{
                  RecordingObserver::event("started", id), RecordingObserver::event("underrun", id),
                  RecordingObserver::event("refilled", id), RecordingObserver::event("finished", id)}));
}

TEST_F(PlayerBus, StateChangesOfOtherElementsAndOfThePipeline) {
    SourceId id = player->setSource(neverData(), nullptr);
    ASSERT_NE(id, 0u);
    GstElement* pipeline = Peer::pipeline(*player);
    GstElement* sink = Peer::audioSink(*player);
    auto sync = [sink] {
        gboolean on = FALSE;
        g_object_get(sink, "sync", &on, nullptr);
        return on != FALSE;
    };
    struct Case {
        const char* element;
        GstState from, to;
        bool syncAfter;
    } cases[] = {
        {"tsdemux0", GST_STATE_NULL, GST_STATE_READY, false},
        {"demux0", GST_STATE_READY, GST_STATE_NULL, false},  // not a transport demuxer
        {"tsdemux0", GST_STATE_READY, GST_STATE_NULL, true},
        {"mytsdemux", GST_STATE_NULL, GST_STATE_READY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " to " + gst_element_state_get_name(c.to));
        GstElement* e = gst_element_factory_make("identity", c.element);
        gst_object_ref_sink(e);
        ASSERT_TRUE(vyrtest::media::postStateChanged(pipeline, e, c.from, c.to));
        ASSERT_TRUE(drain());
        EXPECT_EQ(sync(), c.syncAfter);
        gst_object_unref(e);
    }
    EXPECT_TRUE(events().empty());

    // The pipeline itself from READY to NULL: the stream stopped.
    ASSERT_TRUE(vyrtest::media::postStateChanged(pipeline, pipeline, GST_STATE_READY, GST_STATE_NULL));
    ASSERT_TRUE(observer->waitFor("stopped", id));
    // Refused on the caller's thread or on the loop, by when the teardown ran.
    EXPECT_FALSE(player->play(id));
    EXPECT_EQ(count({"MediaPlayer:", "reason=sourceNotSet"}), 1u);
}

// A source that has more data once: the first end of stream restarts.
class MoreDataOnce : public SourceInterface {
public:
    MoreDataOnce(std::shared_ptr<SourceInterface> inner, std::shared_ptr<vyrtest::Recorder<bool>> asked)
        : m_inner(std::move(inner)), m_asked(std::move(asked)) {}
    bool handleEndOfStream() override { return m_inner->handleEndOfStream(); }
    bool hasAdditionalData() override {
        m_asked->add(true);
        return m_asked->size() == 1;
    }
    void preprocess() override { m_inner->preprocess(); }
    bool isPlaybackRemote() const override { return m_inner->isPlaybackRemote(); }
    void setFragTime(std::chrono::milliseconds t) override { m_inner->setFragTime(t); }

private:
    std::shared_ptr<SourceInterface> m_inner;
    // Outlives the source, which the stream's teardown drops.
    std::shared_ptr<vyrtest::Recorder<bool>> m_asked;
};

TEST_F(PlayerBus, EndOfStreamWithMoreDataRestarts) {
    std::vector<char> raw = rawS16(3200);
    WrittenStream stream;
    ASSERT_TRUE(stream.write(raw, 0, raw.size() / 2));
    SourceId id = player->setSource(stream.reader, &s16Mono16k());
    ASSERT_NE(id, 0u);
    auto asked = std::make_shared<vyrtest::Recorder<bool>>();
    Peer::wrapSource(*player, [&](std::shared_ptr<SourceInterface> inner) {
        return std::make_shared<MoreDataOnce>(std::move(inner), asked);
    });
    ASSERT_TRUE(player->play(id));
    ASSERT_TRUE(observer->waitFor("started", id));
    ASSERT_TRUE(vyrtest::media::postEos(Peer::pipeline(*player)));
    ASSERT_TRUE(asked->waitCount(1));
    ASSERT_TRUE(stream.write(raw, raw.size() / 2, raw.size()));
    stream.close();
    ASSERT_TRUE(observer->waitFor("finished", id));
    EXPECT_EQ(asked->size(), 2u);
    EXPECT_EQ(events(), (std::vector<std::string>{RecordingObserver::event("started", id),
                                                  RecordingObserver::event("finished", id)}));
}

TEST_F(PlayerBus, SeekPointIsUsedOnce) {
    std::vector<char> wav = wavBytes();
    WrittenStream stream;
    ASSERT_TRUE(stream.write(wav, 0, wav.size()));
    stream.close();
    SourceId id = player->setSource(stream.reader, nullptr);
    ASSERT_NE(id, 0u);
    Peer::setSeekPoint(*player, 500ms);
    ASSERT_TRUE(player->play(id));
    ASSERT_TRUE(observer->waitFor("finished", id));
    EXPECT_FALSE(Peer::seekPointSet(*player));
    // One seek went to the reader, into the second half of the file.
    size_t seeks = 0;
    for (const std::string& line : m_logs->values()) {
        const std::string key = "AttachmentReaderSource:handleSeekData:offset=";
        if (line.compare(0, key.size(), key) == 0 && std::stoull(line.substr(key.size())) > 0) {
            EXPECT_GT(std::stoull(line.substr(key.size())), wav.size() / 3) << line;
            seeks++;
        }
    }
    EXPECT_EQ(seeks, 1u);
    EXPECT_EQ(count({"MediaPlayer:seekFailed"}), 0u);
}

TEST_F(PlayerBus, SeekNeedsSeekabilityAndAPoint) {
    SourceId id = player->setSource(neverData(), nullptr);
    ASSERT_NE(id, 0u);
    Peer::setSeekable(*player, false);
    Peer::setSeekPoint(*player, 100ms);
    EXPECT_FALSE(Peer::seek(*player));
    EXPECT_EQ(count({"MediaPlayer:seekFailed:reason=invalidState,isSeekable=false,seekPointSet=true"}), 1u);
    EXPECT_FALSE(Peer::seekPointSet(*player));
    // Cleared: neither seekable nor a point any more.
    EXPECT_FALSE(Peer::seek(*player));
    EXPECT_EQ(count({"MediaPlayer:seekFailed:reason=invalidState,isSeekable=false,seekPointSet=false"}), 1u);
}

}  // namespace
