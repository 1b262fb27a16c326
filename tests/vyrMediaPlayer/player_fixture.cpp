#include "player_fixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "vyrtest/media_sinks.h"

namespace {

std::mutex g_lock;
std::condition_variable g_changed;
std::vector<Notification> g_notes;

}  // namespace

void NotifyLog::handler(int code, int ext1, int ext2) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_notes.push_back({code, ext1, ext2});
    }
    g_changed.notify_all();
}

std::vector<Notification> NotifyLog::all() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_notes;
}

std::vector<int> NotifyLog::codes() {
    std::vector<int> out;
    for (const Notification& n : all()) {
        out.push_back(n.code);
    }
    return out;
}

void NotifyLog::clear() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_notes.clear();
}

bool NotifyLog::waitFor(int code, int count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(g_lock);
    return g_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        int seen = 0;
        for (const Notification& n : g_notes) {
            seen += n.code == code ? 1 : 0;
        }
        return seen >= count;
    });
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
