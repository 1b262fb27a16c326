#pragma once
// A media player brought up the way an application does (handler, initCheck,
// loop thread) over a private device root, with every notification recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediaplayer.h"
#include "mediaplayer_gst_wrap_private.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/temp_root.h"

struct Notification {
    int code;
    int ext1;
    int ext2;
};

// Notifications of the player, in arrival order (filled on the loop thread).
class NotifyLog {
public:
    static void handler(int code, int ext1, int ext2);
    static std::vector<Notification> all();
    static std::vector<int> codes();
    static void clear();
    // Waits until `count` notifications with `code` have arrived.
    static bool waitFor(int code, int count = 1, int timeoutMs = 20000);
};

// A playbin of the given name and "flags".
void expectPlaybin(GstElement* playbin, const char* name, guint flags);

class PlayerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Generates a fixture under the device root; returns its device path ("/media/a.ogg").
    std::string media(vyrtest::media::Fixture f);
    // Prepares `path` and waits for E_VYR_MEDIA_PLAYER_NOTIFY_PREPARED.
    void prepareAndWait(const std::string& path);
    // Prepares, waits for PREPARED, starts and waits for STATE_PLAYING.
    void playAndWait(const std::string& path);
    // Releases the player and brings it up again with `handler` registered.
    void restartWith(pfnMediaPlayerMSGHandler handler);

    MediaPlayer* mp = nullptr;
    vyrtest::TempRoot root;
};
