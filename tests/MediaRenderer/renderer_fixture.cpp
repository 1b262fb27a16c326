#include "renderer_fixture.h"

#include <mutex>
#include <sstream>

#include "vyrtest/media_sinks.h"

namespace {

std::mutex g_holdLock;
int g_holdCode = 0;
vyrtest::Gate* g_holdGate = nullptr;

}  // namespace

vyrtest::Recorder<Note>& notes() {
    static vyrtest::Recorder<Note> recorder;
    return recorder;
}

int countNotes(int code, int extra1) {
    int n = 0;
    for (const Note& note : notes().values()) {
        if (note.code == code && (extra1 < 0 || note.extra1 == extra1)) {
            n++;
        }
    }
    return n;
}

void holdNotification(int code, vyrtest::Gate* gate) {
    std::lock_guard<std::mutex> guard(g_holdLock);
    g_holdCode = code;
    g_holdGate = gate;
}

void recordNote(int code, int extra1, int extra2) {
    vyrtest::Gate* gate = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_holdLock);
        if (code == g_holdCode) {
            gate = g_holdGate;
        }
    }
    notes().add(Note{code, extra1, std::this_thread::get_id()});
    if (gate != nullptr) {
        gate->wait(30000);
    }
    dmrCallbackHandler(code, extra1, extra2);
}

bool startDlnaService() {
    static bool started = IPCService::getInstance().startLoop();
    return started;
}

bool EventListener::start(const std::vector<std::string>& env) {
    return m_child.start({vyrtest::builtProgram("ipccall"), "--events", "DLNA", "0"}, env) &&
           m_child.waitForOutput("watching DLNA type 0\n", 20000);
}

std::vector<DlnaEvent> EventListener::events() {
    return parseDlnaEvents(m_child.output());
}

int EventListener::count(int id) {
    int n = 0;
    for (const DlnaEvent& e : events()) {
        n += e.id == id ? 1 : 0;
    }
    return n;
}

bool EventListener::waitCount(int id, int n, int timeoutMs) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "0 %d ", id);
    return m_child.waitForOutputWhere(
        [&](const std::string& out) {
            int seen = 0;
            for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
                if (at == 0 || out[at - 1] == '\n') {
                    seen++;
                }
            }
            return seen >= n;
        },
        timeoutMs);
}

void RendererTest::SetUp() {
    ASSERT_TRUE(vyrtest::media::ensureGst());
    notes().clear();
    regNotifyCallback(recordNote);
    ASSERT_TRUE(startDlnaService());
    ASSERT_TRUE(http.start());
    ASSERT_TRUE(listener.start());
}

void RendererTest::TearDown() {
    holdNotification(0, nullptr);
    discard();
}

std::string RendererTest::serve(vyrtest::media::Fixture f) {
    std::string name = vyrtest::media::fixtureName(f);
    std::string file = media.dir() + "/" + name;
    std::string error;
    EXPECT_TRUE(vyrtest::media::makeFixture(f, file, &error)) << error;
    http.serveFile("/" + name, file, "audio/mpeg");
    return http.url("/" + name);
}

void RendererTest::open(const std::string& uri) {
    Aml_MediaRenderDelegate* d = Aml_MediaRenderDelegate::getInstance();
    std::lock_guard<std::mutex> guard(d->playerLock());
    d->discardPlayerLocked();
    d->openPlayerLocked(uri.c_str());
}

void RendererTest::discard() {
    Aml_MediaRenderDelegate* d = Aml_MediaRenderDelegate::getInstance();
    std::lock_guard<std::mutex> guard(d->playerLock());
    d->discardPlayerLocked();
}

GstState RendererTest::settledState() {
    GstElement* p = dmrplayer::refPipeline();
    if (p == nullptr) {
        return GST_STATE_VOID_PENDING;
    }
    GstState state = GST_STATE_VOID_PENDING;
    gst_element_get_state(p, &state, nullptr, 20 * GST_SECOND);
    gst_object_unref(p);
    return state;
}
