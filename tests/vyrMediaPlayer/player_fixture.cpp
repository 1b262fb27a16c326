#include "player_fixture.h"

#include "vyrtest/media_sinks.h"
#include "vyrtest/wait.h"

namespace {

vyrtest::Recorder<Notification> g_notes;

}  // namespace

void NotifyLog::handler(int code, int ext1, int ext2) {
    g_notes.add({code, ext1, ext2});
}

std::vector<Notification> NotifyLog::all() {
    return g_notes.values();
}

std::vector<int> NotifyLog::codes() {
    std::vector<int> out;
    for (const Notification& n : all()) {
        out.push_back(n.code);
    }
    return out;
}

void NotifyLog::clear() {
    g_notes.clear();
}

bool NotifyLog::waitFor(int code, int count, int timeoutMs) {
    return g_notes.waitUntil(
        [&](const std::vector<Notification>& notes) {
            int seen = 0;
            for (const Notification& n : notes) {
                seen += n.code == code ? 1 : 0;
            }
            return seen >= count;
        },
        timeoutMs);
}

void expectPlaybin(GstElement* playbin, const char* name, guint flags) {
    ASSERT_NE(nullptr, playbin);
    EXPECT_STREQ(name, GST_ELEMENT_NAME(playbin));
    guint actual = 0;
    g_object_get(playbin, "flags", &actual, nullptr);
    EXPECT_EQ(flags, actual);
}

void PlayerTest::SetUp() {
    root.mkdir("/tmp");
    root.mkdir("/media");
    NotifyLog::clear();
    mp = MediaPlayer::Instance();
    ASSERT_EQ(0, mp->regMediaPlayerMSGHandler(NotifyLog::handler));
    ASSERT_EQ(0, mp->initCheck());
    ASSERT_TRUE(vyrtest::media::ensureGst());
    vyrtest::media::selectVideoSink(vyrtest::media::VideoSink::WithBoardProperties);
    vyrtest::media::clearSinkLog();
    ASSERT_EQ(0, mp->runMainloop());
}

void PlayerTest::TearDown() {
    mp->reset();
    EXPECT_EQ(0, mp->release());
}

std::string PlayerTest::media(vyrtest::media::Fixture f) {
    std::string device = std::string("/media/") + vyrtest::media::fixtureName(f);
    std::string error;
    EXPECT_TRUE(vyrtest::media::makeFixture(f, root.path(device), &error)) << error;
    return device;
}

void PlayerTest::prepareAndWait(const std::string& path) {
    ASSERT_EQ(0, mp->setDataSource(path.c_str(), nullptr));
    int rc = mp->prepare();
    ASSERT_TRUE(rc == 0 || rc == E_VYR_MEDIA_PLAYER_ERROR_ASYNC) << rc;
    ASSERT_TRUE(NotifyLog::waitFor(E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED));
}

void PlayerTest::playAndWait(const std::string& path) {
    prepareAndWait(path);
    ASSERT_EQ(0, mp->start());
    ASSERT_TRUE(NotifyLog::waitFor(E_VYR_MEDIA_PLAYER_NOTIFY_STATE_PLAYING));
}

void PlayerTest::restartWith(pfnMediaPlayerMSGHandler handler) {
    ASSERT_EQ(0, mp->release());
    ASSERT_EQ(0, mp->regMediaPlayerMSGHandler(handler));
    ASSERT_EQ(0, mp->initCheck());
    ASSERT_EQ(0, mp->runMainloop());
}
