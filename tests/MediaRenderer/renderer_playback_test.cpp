// Playback over loopback HTTP: notifications, position events, the "DLNA"
// methods from another process, seeking and buffering.
#include <cstdlib>

#include "CommonIPCClient.h"
#include "renderer_fixture.h"
#include "vyrtest/capture.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"

using vyrtest::media::Fixture;

namespace {

// durTime and curTime of an event 3, whose "time" is itself a JSON text.
bool parseTime(const Json::Value& data, long* duration, long* position) {
    if (!data.isObject() || data.size() != 1 || !data["time"].isString()) {
        return false;
    }
    std::string text = data["time"].asString();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value inner;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &inner, &errors) || inner.size() != 2 ||
        !inner["durTime"].isString() || !inner["curTime"].isString()) {
        return false;
    }
    char* end = nullptr;
    *duration = std::strtol(inner["durTime"].asCString(), &end, 10);
    bool ok = *end == '\0';
    *position = std::strtol(inner["curTime"].asCString(), &end, 10);
    return ok && *end == '\0';
}

int ipccall(const std::string& request, const std::vector<std::string>& env = {}) {
    std::string out;
    return vyrtest::runToEnd({vyrtest::builtProgram("ipccall"), "DLNA", request}, &out, 20000, env);
}

}  // namespace

TEST_F(RendererTest, StreamReportsPreparedOncePositionsAndEndOfStreamOnce) {
    open(serve(Fixture::Mp3));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED; }));
    // Positions come every second, paused or not.
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_TIME, 2));
    Aml_MediaRenderDelegate::getInstance()->Play();
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_STOP, 1));
    EXPECT_EQ(1, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED));
    EXPECT_EQ(1, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_END_OF_STREAM));
    EXPECT_EQ(0, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR));

    int times = 0;
    long last = -1;
    for (const DlnaEvent& e : listener.events()) {
        if (e.id != DLNA_EVT_TIME) {
            continue;
        }
        long duration = -1;
        long position = -1;
        ASSERT_TRUE(parseTime(e.data, &duration, &position)) << e.data.toStyledString();
        EXPECT_GT(duration, 0);
        EXPECT_GE(position, last) << "positions never go back";
        last = position;
        times++;
    }
    EXPECT_GE(times, 2);

    // A second end of stream of the same record: event 4 again, no second 11004.
    ASSERT_TRUE(vyrtest::media::postEos(record()->playbin));
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_STOP, 2));
    EXPECT_EQ(1, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_END_OF_STREAM));
}

TEST_F(RendererTest, MethodsFromAnotherProcessPauseAndResumeWithoutEvents) {
    open(serve(Fixture::Mp3));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED; }));
    ASSERT_EQ(0, ipccall("{\"method\":\"DMRPlay\"}"));
    EXPECT_EQ(GST_STATE_PLAYING, settledState());
    ASSERT_EQ(0, ipccall("{\"method\":\"DMRPause\"}"));
    EXPECT_EQ(GST_STATE_PAUSED, settledState());
    ASSERT_EQ(0, ipccall("{\"method\":\"DMRPlay\"}"));
    EXPECT_EQ(GST_STATE_PLAYING, settledState());
    EXPECT_EQ(1, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED)) << "once per record";

    discard();
    EXPECT_EQ(0, ipccall("{\"method\":\"DMRPause\"}")) << "true also with no player";
    EXPECT_EQ(0, ipccall("{\"method\":\"DMRPlay\"}"));

    // Events reach the listener in order: everything before the marker is all there was.
    Json::Value marker;
    marker["volume"] = 77;
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, DLNA_EVT_VOLUME, marker);
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_VOLUME, 1));
    for (const DlnaEvent& e : listener.events()) {
        EXPECT_TRUE(e.id == DLNA_EVT_TIME || e.id == DLNA_EVT_STOP || e.id == DLNA_EVT_VOLUME) << e.id;
    }
}

struct SeekCase {
    const char* target;
    gint64 seconds;
    const char* printed;
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.target;
}

class SeekTest : public RendererTest, public testing::WithParamInterface<SeekCase> {
protected:
    // Outlive the pipeline: the probes may still fire while TearDown stops it.
    vyrtest::Recorder<gint64> seeks;
    vyrtest::Recorder<GstEventType> arrivals;
};

namespace {

GstPadProbeReturn recordSeek(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_SEEK) {
        gint64 start = -1;
        gst_event_parse_seek(event, nullptr, nullptr, nullptr, nullptr, &start, nullptr, nullptr);
        static_cast<vyrtest::Recorder<gint64>*>(data)->add(start);
    }
    return GST_PAD_PROBE_OK;
}

// What comes down to the sink once a flushing seek has restarted the stream.
GstPadProbeReturn recordArrival(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstEventType type = GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info));
    if (type == GST_EVENT_SEGMENT || type == GST_EVENT_EOS) {
        static_cast<vyrtest::Recorder<GstEventType>*>(data)->add(type);
    }
    return GST_PAD_PROBE_OK;
}

}  // namespace

TEST_P(SeekTest, TargetReachesThePipeline) {
    open(serve(Fixture::Mp3));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED; }));
    // Seeks go from the sinks upstream: watch the audio sink's pad.
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(record()->playbin));
    GValue item = G_VALUE_INIT;
    GstPad* pad = nullptr;
    while (pad == nullptr && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElement* sink = GST_ELEMENT(g_value_get_object(&item));
        if (!GST_IS_BIN(sink) && GST_OBJECT_FLAG_IS_SET(sink, GST_ELEMENT_FLAG_SINK)) {
            pad = gst_element_get_static_pad(sink, "sink");
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    ASSERT_NE(nullptr, pad);
    gulong probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, recordSeek, &seeks, nullptr);
    gulong downProbe =
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, recordArrival, &arrivals, nullptr);

    vyrtest::CaptureFd out(1);
    {
        Aml_MediaRenderDelegate* d = Aml_MediaRenderDelegate::getInstance();
        std::lock_guard<std::mutex> guard(d->playerLock());
        NPT_String target(GetParam().target);
        d->getplayer()->seek(target);
    }
    ASSERT_TRUE(seeks.waitCount(1));
    EXPECT_EQ(GetParam().seconds * GST_SECOND, seeks.values().front());
    std::string printed = out.finish();
    EXPECT_NE(std::string::npos, printed.find(GetParam().printed)) << printed;
    // The HTTP source's library can crash when the pipeline stops while a seek
    // is restarting its request: let the restarted stream reach the sink first.
    EXPECT_TRUE(arrivals.waitCount(1));
    gst_pad_remove_probe(pad, downProbe);
    gst_pad_remove_probe(pad, probe);
    gst_object_unref(pad);
}

INSTANTIATE_TEST_SUITE_P(Targets, SeekTest,
                         testing::Values(SeekCase{"01:02:03", 3723, "seek to 1:2:3\n"},
                                         SeekCase{"5:30", 0, "seek to 0:0:0\n"}),
                         [](const testing::TestParamInfo<SeekCase>& info) {
                             return info.index == 0 ? std::string("ThreeParts") : std::string("TwoParts");
                         });

// A playing stream whose pipeline then reports buffering below 100 %.
class BufferingFixture : public RendererTest {
protected:
    // The playbin, once buffering paused it.
    GstElement* bufferWhilePlaying(const std::string& uri) {
        open(uri);
        EXPECT_TRUE(
            notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED; }));
        Aml_MediaRenderDelegate::getInstance()->Play();
        EXPECT_EQ(GST_STATE_PLAYING, settledState());
        GstElement* playbin = record()->playbin;
        EXPECT_TRUE(gst_element_post_message(playbin, gst_message_new_buffering(GST_OBJECT(playbin), 40)));
        EXPECT_TRUE(vyrtest::media::drainContext(record()->context));
        EXPECT_EQ(GST_STATE_PAUSED, settledState());
        return playbin;
    }
};

class BufferingTest : public BufferingFixture, public testing::WithParamInterface<bool> {};

TEST_P(BufferingTest, PausesWhileBufferingThenReturnsToTheDesiredState) {
    bool pauseMeanwhile = GetParam();
    GstElement* playbin = bufferWhilePlaying(serve(Fixture::Mp3));
    ASSERT_FALSE(HasFailure());
    if (pauseMeanwhile) {
        Aml_MediaRenderDelegate::getInstance()->Pause();
    }
    ASSERT_TRUE(gst_element_post_message(playbin, gst_message_new_buffering(GST_OBJECT(playbin), 100)));
    ASSERT_TRUE(vyrtest::media::drainContext(record()->context));
    EXPECT_EQ(pauseMeanwhile ? GST_STATE_PAUSED : GST_STATE_PLAYING, settledState());
}

INSTANTIATE_TEST_SUITE_P(Desired, BufferingTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("PausedMeanwhile") : std::string("Playing");
                         });

// An error while buffering sets the pipeline to NULL, where no 100 % comes:
// the error path's pause and a later Play still ask the pipeline again.
TEST_F(BufferingFixture, AnErrorWhileBufferingLeavesThePipelineFreeToStartAgain) {
    std::string uri = serve(Fixture::Mp3);
    std::string path = uri.substr(uri.rfind('/'));
    GstElement* playbin = bufferWhilePlaying(uri);
    ASSERT_FALSE(HasFailure());
    size_t opened = 0;
    for (const vyrtest::HttpRequest& r : http.requests()) {
        opened += r.path == path ? 1 : 0;
    }
    GError* error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED, "stream broke");
    ASSERT_TRUE(gst_element_post_message(playbin, gst_message_new_error(GST_OBJECT(playbin), error, "test")));
    g_error_free(error);
    ASSERT_TRUE(vyrtest::media::drainContext(record()->context));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR; }));
    // The error path's pause opens the stream again.
    ASSERT_TRUE(http.waitForRequests(path, opened + 1));
    EXPECT_EQ(GST_STATE_PAUSED, settledState());
    Aml_MediaRenderDelegate::getInstance()->Play();
    EXPECT_EQ(GST_STATE_PLAYING, settledState());
}

// setDataSource overwrites XDG_RUNTIME_DIR; the runtime directory was fixed at its
// first use, so the process still meets its peers.
TEST(RendererRuntime, PeersStillReachThePlayersProcessAfterTheEnvironmentChanges) {
    ASSERT_TRUE(vyrtest::media::ensureGst());
    vyrtest::TempRoot root;
    vyrtest::TempDir xdg;
    ::unsetenv("VYR_RUNTIME_DIR");
    ::setenv("XDG_RUNTIME_DIR", xdg.dir().c_str(), 1);
    regNotifyCallback(recordNote);
    ASSERT_TRUE(IPCService::getInstance().startLoop());

    vyrtest::TempDir media;
    std::string file = media.dir() + "/a.mp3";
    ASSERT_TRUE(vyrtest::media::makeFixture(Fixture::Mp3, file));
    vyrtest::HttpServer http;
    ASSERT_TRUE(http.start());
    http.serveFile("/a.mp3", file, "audio/mpeg");
    Aml_MediaRenderDelegate* d = Aml_MediaRenderDelegate::getInstance();
    {
        std::lock_guard<std::mutex> guard(d->playerLock());
        d->openPlayerLocked(http.url("/a.mp3").c_str());
    }
    ASSERT_STREQ("/run", std::getenv("XDG_RUNTIME_DIR"));

    std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + xdg.dir()};
    EventListener listener;
    ASSERT_TRUE(listener.start(env)) << "a peer links in";
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_TIME, 1));
    EXPECT_EQ(0, ipccall("{\"method\":\"DMRPause\"}", env));
    auto client = std::make_shared<pemora::ipc::CommonIPCClient>();
    EXPECT_TRUE(client->init("DLNA")) << "and this process links out";

    std::lock_guard<std::mutex> guard(d->playerLock());
    d->discardPlayerLocked();
}
