// Stream sources: caps, the read handler and its back-off, end of data, the
// need-data guard and seeking on the reader.
#include "stream_player_fixture.h"

using namespace streamtest;
using namespace std::chrono_literals;

namespace {

class StreamSource : public StreamPlayerFixture {};

TEST_F(StreamSource, CapsFromTheFormat) {
    const AudioFormat u8be{
        AudioFormat::Encoding::LPCM,         AudioFormat::Endianness::BIG, 8000, 8, 2, false,
        AudioFormat::Layout::NON_INTERLEAVED};
    struct Case {
        const AudioFormat* format;
        const char* caps;  // null: none set
    } cases[] = {
        {&s16Mono16k(), "audio/x-raw,format=S16LE,layout=interleaved,channels=1,rate=16000"},
        {&u8be, "audio/x-raw,format=U8BE,layout=non-interleaved,channels=2,rate=8000"},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caps ? c.caps : "no format");
        ASSERT_NE(player->setSource(neverData(), c.format), 0u);
        GstAppSrc* appsrc = Peer::appSrc(*player);
        ASSERT_NE(appsrc, nullptr);
        EXPECT_STREQ(GST_OBJECT_NAME(appsrc), "src");
        EXPECT_EQ(gst_app_src_get_stream_type(appsrc), GST_APP_STREAM_TYPE_SEEKABLE);
        GstCaps* caps = gst_app_src_get_caps(appsrc);
        GstFormat format = GST_FORMAT_UNDEFINED;
        g_object_get(appsrc, "format", &format, nullptr);
        if (c.caps == nullptr) {
            EXPECT_EQ(caps, nullptr);
            EXPECT_EQ(format, GST_FORMAT_BYTES);
        } else {
            GstCaps* expected = gst_caps_from_string(c.caps);
            ASSERT_NE(caps, nullptr);
            EXPECT_TRUE(gst_caps_is_equal(caps, expected)) << gst_caps_to_string(caps);
            EXPECT_EQ(format, GST_FORMAT_TIME);
            gst_caps_unref(expected);
        }
        if (caps != nullptr) {
            gst_caps_unref(caps);
        }
    }
}

TEST_F(StreamSource, InitFailures) {
    AudioFormat opus = s16Mono16k();
    opus.encoding = AudioFormat::Encoding::OPUS;
    EXPECT_FALSE(AttachmentReaderSource::create(nullptr, neverData(), &opus));
    EXPECT_EQ(count({"BaseStreamSource:MediaPlayer does not handle OPUS data"}), 1u);
    EXPECT_EQ(count({"BaseStreamSource:BaseStreamSourceInitFailed:reason=capsNullForRawAudioFormat"}), 1u);
    EXPECT_FALSE(AttachmentReaderSource::create(nullptr, neverData(), nullptr));
    EXPECT_EQ(count({"BaseStreamSource:initFailed:reason=pipelineIsNotSet"}), 1u);

    // Through the player: no source, and the next stream still gets its elements.
    EXPECT_EQ(player->setSource(neverData(), &opus), 0u);
    EXPECT_EQ(count({"MediaPlayer:handleSetAttachmentReaderSourceFailed:reason=sourceIsNullptr"}), 1u);
    EXPECT_EQ(Peer::appSrc(*player), nullptr);
    EXPECT_NE(player->setSource(neverData(), nullptr), 0u);
    EXPECT_NE(Peer::appSrc(*player), nullptr);
}

TEST_F(StreamSource, EmptyReadsBackOff) {
    auto reader = std::make_shared<ScriptedReader>(std::vector<ScriptedReader::Step>{{0, RS::TIMED_OUT}});
    vyrtest::Recorder<long long> intervals;
    BaseStreamSource::setReadAttemptHook(
        [&intervals](std::chrono::milliseconds interval) { intervals.add(interval.count()); });
    SourceId id = player->setSource(reader, nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(player->play(id));
    // The first read runs idle, the retries after 0, 10, 10, 10, 20, 20, 50 and 100 ms, then every 100 ms.
    ASSERT_TRUE(intervals.waitCount(11));
    BaseStreamSource::setReadAttemptHook(nullptr);
    std::vector<long long> got = intervals.values();
    got.resize(11);
    EXPECT_EQ(got, (std::vector<long long>{0, 0, 10, 10, 10, 20, 20, 50, 100, 100, 100}));
    for (size_t size : reader->readSizes()) {
        EXPECT_EQ(size, 4096u);
    }
    EXPECT_TRUE(player->stop(id));
}

// Buffers and end of stream leaving the app source.
struct SrcPadLog {
    vyrtest::Recorder<std::string> items;
    static GstPadProbeReturn probe(GstPad*, GstPadProbeInfo* info, gpointer self) {
        auto* log = static_cast<SrcPadLog*>(self);
        if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
            log->items.add("buffer:" + std::to_string(gst_buffer_get_size(GST_PAD_PROBE_INFO_BUFFER(info))));
        } else if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS) {
            log->items.add("eos");
        }
        return GST_PAD_PROBE_OK;
    }
    void attach(GstAppSrc* appsrc) {
        GstPad* pad = gst_element_get_static_pad(GST_ELEMENT(appsrc), "src");
        gst_pad_add_probe(
            pad,
            static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
            probe, this, nullptr);
        gst_object_unref(pad);
    }
};

TEST_F(StreamSource, EndOfData) {
    struct Case {
        const char* name;
        std::vector<ScriptedReader::Step> steps;
        std::vector<std::string> pushed;
        size_t reads;        // at least: a later need-data may read once more
        const char* logged;  // null: nothing
    } cases[] = {
        {"short read with CLOSED", {{100, RS::CLOSED}, {0, RS::CLOSED}}, {"buffer:100", "eos"}, 2, nullptr},
        {"overrun",
         {{0, RS::OVERRUN}},
         {"eos"},
         1,
         "AttachmentReaderSource:handleReadDataFailed:reason=readFailed,error=4"},
        {"data with an error status",
         {{50, RS::INTERNAL_ERROR}},
         {"eos"},
         1,
         "AttachmentReaderSource:handleReadDataFailed:reason=readFailed,error=6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        observer->events.clear();
        auto reader = std::make_shared<ScriptedReader>(c.steps);
        SrcPadLog log;
        SourceId id = player->setSource(reader, &s16Mono16k());
        ASSERT_NE(id, 0u);
        log.attach(Peer::appSrc(*player));
        ASSERT_TRUE(player->play(id));
        ASSERT_TRUE(observer->waitFor("finished", id));
        EXPECT_EQ(log.items.values(), c.pushed);
        EXPECT_GE(reader->readSizes().size(), c.reads);
        if (c.logged != nullptr) {
            EXPECT_GE(count({c.logged}), 1u);
        }
        for (const std::string& e : events()) {
            EXPECT_EQ(e.find("error"), std::string::npos) << e;
        }
    }
}

TEST_F(StreamSource, TwoNeedDataSignalsPostOneTask) {
    SourceId id = player->setSource(neverData(), &s16Mono16k());
    ASSERT_NE(id, 0u);
    BaseStreamSource* source = Peer::source(*player);
    ASSERT_NE(source, nullptr);
    GstAppSrc* appsrc = Peer::appSrc(*player);

    vyrtest::Gate gate;
    std::function<gboolean()> hold;
    Peer::holdLoop(*player, &gate, &hold);
    g_signal_emit_by_name(appsrc, "need-data", 4096u);
    guint first = Peer::needDataTaskId(source);
    g_signal_emit_by_name(appsrc, "need-data", 4096u);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(Peer::needDataTaskId(source), first);
    gate.open();
    ASSERT_TRUE(drain());
    EXPECT_EQ(Peer::needDataTaskId(source), 0u);
}

TEST_F(StreamSource, SeekOnTheReader) {
    // A ring of 1024 bytes, written past once.
    auto sds =
        std::shared_ptr<quorin::service::attachment::SDSType>(quorin::service::attachment::SDSType::create(
            std::make_shared<std::vector<uint8_t>>(
                quorin::service::attachment::SDSType::calculateBufferSize(1024, 1, 1)),
            1, 1, 1));
    ASSERT_TRUE(sds);
    auto writer =
        quorin::service::attachment::InProcessAttachmentWriter::create(sds, WriterPolicy::NONBLOCKING);
    std::shared_ptr<AttachmentReader> reader =
        quorin::service::attachment::InProcessAttachmentReader::create(ReaderPolicy::NONBLOCKING, sds);
    ASSERT_TRUE(writer && reader);
    std::vector<char> data(1024, 'x');
    AttachmentWriter::WriteStatus ws;
    RS rs;
    ASSERT_EQ(writer->write(data.data(), data.size(), &ws), 1024u);
    ASSERT_EQ(reader->read(data.data(), data.size(), &rs), 1024u);
    ASSERT_EQ(writer->write(data.data(), 512, &ws), 512u);

    ASSERT_NE(player->setSource(reader, &s16Mono16k()), 0u);
    BaseStreamSource* source = Peer::source(*player);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->handleSeekData(0));
    EXPECT_TRUE(source->handleSeekData(1200));
    EXPECT_EQ(reader->getNumUnreadBytes(), 1536u - 1200u);
    EXPECT_EQ(count({"AttachmentReaderSource:handleSeekData:offset=0"}), 1u);
    EXPECT_EQ(count({"AttachmentReaderSource:handleSeekData:offset=1200"}), 1u);
}

}  // namespace
