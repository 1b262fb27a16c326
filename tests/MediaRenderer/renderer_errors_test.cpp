// Stream errors and what the renderer makes of them, refused URIs, and a stop
// that meets the error path.
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>

#include "player_timer.h"
#include "renderer_fixture.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/media_bus.h"
#include "vyrtest/media_sinks.h"

using vyrtest::media::Fixture;

struct ErrorCase {
    const char* name;
    int extra;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamErrorTest : public RendererTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(StreamErrorTest, ErrorRaisesEvent5AndPausesThePlayer) {
    const ErrorCase& c = GetParam();
    std::string path = std::string("/") + c.name;
    if (c.extra == E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT) {
        std::string junk = media.dir() + "/junk";
        ASSERT_TRUE(vyrtest::media::writeJunk(junk));
        http.serveFile(path, junk);
    } else {
        http.answerStatus(path, 404);
    }
    open(http.url(path));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR; }));
    EXPECT_EQ(c.extra, notes().values().front().extra1);
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_ERROR, 1));
    // The delegate's Pause() asks the failed pipeline for PAUSED once more: a second request.
    ASSERT_TRUE(http.waitForRequests(path, 2));
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_ERROR, 2));
    EXPECT_EQ(2, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, c.extra));
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamErrorTest,
                         testing::Values(ErrorCase{"NotFound", E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT},
                                         ErrorCase{"RandomBytes", E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT}),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(RendererTest, VideoWithoutDecoderRaisesEvent5AndEndsWithoutEndNotice) {
    GstPluginFeature* vp8 = gst_registry_lookup_feature(gst_registry_get(), "vp8dec");
    ASSERT_NE(nullptr, vp8);
    gst_plugin_feature_set_rank(vp8, GST_RANK_NONE);
    gst_object_unref(vp8);
    open(serve(Fixture::WebmVideo));
    ASSERT_TRUE(
        notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_NOT_SUPPORT; }));
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_ERROR, 1));
    ASSERT_TRUE(vyrtest::media::postEos(record()->playbin));
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_STOP, 1));
    EXPECT_EQ(0, countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_END_OF_STREAM));
}

TEST_F(RendererTest, AudioNotSupportedRaisesNoEvent) {
    dmrCallbackHandler(E_VYR_MEDIA_PLAYER_NOTIFY_AUDIO_NOT_SUPPORT, 0, 0);
    dmrCallbackHandler(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED, 0, 0);
    Json::Value marker;
    marker["volume"] = 1;
    IPCService::getInstance().eventCallback(DLNA_EVT_TYPE_DMR, DLNA_EVT_VOLUME, marker);
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_VOLUME, 1));
    std::vector<DlnaEvent> events = listener.events();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(DLNA_EVT_VOLUME, events[0].id);
}

struct UriCase {
    const char* name;
    const char* uri;  // "%s": the media file; "%p": the HTTP port
};

namespace {

std::string expand(const char* pattern, const std::string& file, int port) {
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += file;
            ++p;
        } else if (p[0] == '%' && p[1] == 'p') {
            out += std::to_string(port);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

const char* const kMultiplanar = "/sys/module/amvdec_ports/parameters/multiplanar";
const char* const kVp9Prefix = "/sys/module/amvdec_ports/parameters/vp9_need_prefix";

}  // namespace

void PrintTo(const UriCase& c, std::ostream* os) {
    *os << c.uri;
}

class RefusedUriTest : public RendererTest, public testing::WithParamInterface<UriCase> {};

TEST_P(RefusedUriTest, BuildsNothingOpensNothingAndReportsFromThePlayersThread) {
    std::string file = media.dir() + "/a.mp3";
    ASSERT_TRUE(vyrtest::media::makeFixture(Fixture::Mp3, file));
    root.write(kMultiplanar, "0");
    vyrhost::UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_TRUE(watch);
    ASSERT_GE(::inotify_add_watch(watch.get(), file.c_str(), IN_OPEN | IN_ACCESS), 0);
    ASSERT_GE(::inotify_add_watch(watch.get(), root.path(kMultiplanar).c_str(), IN_OPEN), 0);

    VyrGstPlayer player(Aml_MediaRenderDelegate::getInstance());
    player.setDataSource(expand(GetParam().uri, file, http.port()).c_str());
    EXPECT_EQ(nullptr, record());
    EXPECT_FALSE(playerTimer::Timer::instance()->isRunning());
    EXPECT_EQ(0u, notes().size()) << "nothing inside setDataSource";
    EXPECT_EQ(-1, player.getDuration());

    ASSERT_EQ(NPT_SUCCESS, player.Start());
    ASSERT_TRUE(notes().waitCount(1));
    Note note = notes().values().front();
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, note.code);
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT, note.extra1);
    EXPECT_NE(std::this_thread::get_id(), note.thread);
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_ERROR, 1));
    player.stop();

    char buf[4096];
    EXPECT_LT(::read(watch.get(), buf, sizeof buf), 0) << "a file was opened";
    EXPECT_EQ("0", root.read(kMultiplanar));
    EXPECT_TRUE(http.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Uris, RefusedUriTest,
                         testing::Values(UriCase{"FileUri", "file://%s"}, UriCase{"PlainPath", "%s"},
                                         UriCase{"Ftp", "ftp://127.0.0.1:%p/a.mp3"}),
                         [](const testing::TestParamInfo<UriCase>& info) {
                             return std::string(info.param.name);
                         });

class NetworkUriTest : public RendererTest, public testing::WithParamInterface<UriCase> {};

TEST_P(NetworkUriTest, AnyLetterCaseBuildsAPipeline) {
    root.write(kMultiplanar, "0");
    root.write(kVp9Prefix, "0");
    open(expand(GetParam().uri, "", http.port()));
    ASSERT_NE(nullptr, record());
    EXPECT_NE(nullptr, record()->playbin);
    EXPECT_TRUE(playerTimer::Timer::instance()->isRunning());
    EXPECT_EQ("1", root.read(kMultiplanar));
    EXPECT_EQ("1", root.read(kVp9Prefix));
    discard();
    EXPECT_EQ(nullptr, record());
    EXPECT_FALSE(playerTimer::Timer::instance()->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Schemes, NetworkUriTest,
                         testing::Values(UriCase{"Http", "HTTP://127.0.0.1:%p/a.mp3"},
                                         UriCase{"Https", "hTTpS://127.0.0.1:%p/a.mp3"},
                                         UriCase{"Rtsp", "RtSp://127.0.0.1:%p/a"}),
                         [](const testing::TestParamInfo<UriCase>& info) {
                             return std::string(info.param.name);
                         });

// A stop (under the delegate's lock) while the player's thread is inside the
// error path: the stop waits for that thread, the path never waits for the lock.
TEST_F(RendererTest, StopDuringTheErrorPathNeitherHangsNorFreesEarly) {
    vyrtest::Gate inErrorPath;
    holdNotification(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR, &inErrorPath);
    http.answerStatus("/gone", 404);
    open(http.url("/gone"));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR; }));

    vyrtest::Gate lockTaken;
    vyrtest::Gate stopped;
    std::thread stopper([&] {
        Aml_MediaRenderDelegate* d = Aml_MediaRenderDelegate::getInstance();
        std::lock_guard<std::mutex> guard(d->playerLock());
        lockTaken.open();
        d->discardPlayerLocked();
        stopped.open();
    });
    ASSERT_TRUE(lockTaken.wait());
    inErrorPath.open();
    bool done = stopped.wait(20000);
    stopper.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(nullptr, record());
    ASSERT_TRUE(listener.waitCount(DLNA_EVT_ERROR, 1));
    // The handed-over pause finds no current player; a new stream plays as usual.
    holdNotification(0, nullptr);
    open(serve(Fixture::Mp3));
    ASSERT_TRUE(notes().waitFor([](const Note& n) { return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED; }));
}

namespace {

// Holds the thread that posts the first state change to NULL (the error path
// taking the pipeline down) until released.
struct NullHold {
    std::atomic<bool> armed{true};
    vyrtest::Gate reached;
    vyrtest::Gate release;
};

GstBusSyncReply holdFirstNull(GstBus*, GstMessage* msg, gpointer data) {
    NullHold* hold = static_cast<NullHold*>(data);
    if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_STATE_CHANGED) {
        GstState newState = GST_STATE_VOID_PENDING;
        gst_message_parse_state_changed(msg, nullptr, &newState, nullptr);
        if (newState == GST_STATE_NULL && hold->armed.exchange(false)) {
            hold->reached.open();
            hold->release.wait(30000);
        }
    }
    return GST_BUS_PASS;
}

// True once the thread sleeps in a futex: there is no event for "it now waits
// for a lock", so the kernel's view of the thread is read until it does.
bool waitUntilInFutex(pid_t tid) {
    std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
    for (int i = 0; i < 2000; ++i) {
        std::ifstream in(path);
        long number = -1;
        if (in >> number && number == SYS_futex) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

// A Play that reads the pipeline's state while the error path is taking it to
// NULL: its request starts a new attempt, and that attempt's failure is reported.
TEST_F(RendererTest, PlayDuringTheErrorPathFailsAgain) {
    http.answerStatus("/gone", 404);
    http.holdAnswers("/gone");
    open(http.url("/gone"));
    ASSERT_NE(nullptr, record());
    GstBus* bus = gst_element_get_bus(record()->playbin);
    NullHold hold;
    gst_bus_set_sync_handler(bus, holdFirstNull, &hold, nullptr);
    ASSERT_TRUE(http.waitForRequests("/gone", 1));
    http.releaseHeld();
    ASSERT_TRUE(hold.reached.wait());

    std::atomic<pid_t> tid{0};
    vyrtest::Gate tidKnown;
    std::thread player([&] {
        tid = static_cast<pid_t>(::syscall(SYS_gettid));
        tidKnown.open();
        Aml_MediaRenderDelegate::getInstance()->Play();
    });
    EXPECT_TRUE(tidKnown.wait());
    EXPECT_TRUE(waitUntilInFutex(tid));
    hold.release.open();
    player.join();

    EXPECT_TRUE(notes().waitUntil(
        [](const std::vector<Note>& v) {
            return std::count_if(v.begin(), v.end(), [](const Note& n) {
                       return n.code == E_VYR_MEDIA_PLAYER_NOTIFY_ERROR;
                   }) >= 2;
        },
        20000))
        << countNotes(E_VYR_MEDIA_PLAYER_NOTIFY_ERROR) << " error(s)";
    EXPECT_TRUE(http.waitForRequests("/gone", 2));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
}

// Every row of the error classification, with and without the hardware
// decoders' debug texts.
TEST(RendererErrorClassification, DomainCodeAndDebugTextGiveTheExtra) {
    struct Row {
        GQuark domain;
        int code;
        const char* debug;
        int extra;
    };
    const Row rows[] = {
        {GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT, "demux", E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_TYPE_NOT_FOUND, "typefind",
         E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "x audio_dec: bad",
         E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "x video_dec: bad",
         E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "plain decoder",
         E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND,
         "audio_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND,
         "video_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_VIDEO_CODEC},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND, "missing plugin",
         E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT},
        // "audio_dec:" wins over "video_dec:"
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE,
         "video_dec: audio_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_AUDIO_CODEC},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED, "audio_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DEMUX, "demux", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND, "404", E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_OPEN_READ, "open", E_VYR_MEDIA_PLAYER_ERROR_TIME_OUT},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "read", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_OPEN_WRITE, "write", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_LIBRARY_ERROR, GST_LIBRARY_ERROR_INIT, "audio_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN, "video_dec:", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {G_OPTION_ERROR, G_OPTION_ERROR_FAILED, "other domain", E_VYR_MEDIA_PLAYER_ERROR_UNKOWN},
        {GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, nullptr, E_VYR_MEDIA_PLAYER_ERROR_UNSUPPORT_FORMAT},
    };
    for (const Row& r : rows) {
        GError* error = g_error_new_literal(r.domain, r.code, "test");
        EXPECT_EQ(r.extra, dmrplayer::classifyError(error, r.debug))
            << g_quark_to_string(r.domain) << " " << r.code << " " << (r.debug ? r.debug : "(null)");
        g_error_free(error);
    }
    EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, dmrplayer::classifyError(nullptr, "audio_dec:"));
}
