// The video/broadcast backend's TV base calls through the real TV base client
// to the test TV base server in another process.
#include <gtest/gtest.h>

#include <functional>

#include "VyrVideoBroadcastBackend.h"
#include "vewd_support.h"
#include "vyrtest/tvbase_server.h"

using UVA::VyrVideoBroadcastBackend;
using vewdtest::Client;
using W = std::vector<int32_t>;

namespace {

TEST(VideoBackendTvBase, WindowVisibilityAndVolume) {
    vyrtest::TvBaseServer server;
    ASSERT_TRUE(server.ready());
    vewdtest::loadStations();
    Client client;
    VyrVideoBroadcastBackend backend(&client);
    struct Row {
        const char* name;
        std::function<UVA_STATUS()> call;
        W words;
    } rows[] = {
        {"window, clip ignored",
         [&] {
             return backend.setVideoWindowAndClip({10, 20, 640, 360}, {1, 2, 3, 4});
         },
         {0x7003, 10, 20, 640, 360, 0, 0}},
        {"hidden", [&] { return backend.setVisibility(false); }, {0x300D, 0x3005, 1, 0, 0, 0}},
        {"shown", [&] { return backend.setVisibility(true); }, {0x300D, 0x3005, 0, 0, 0, 0}},
        {"volume", [&] { return backend.setVolume(33); }, {0x2008, 0, 33}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        uint32_t cmd = static_cast<uint32_t>(r.words[0]);
        ASSERT_TRUE(server.reply(cmd, "0"));
        EXPECT_EQ(r.call(), UVA_OK);
        EXPECT_EQ(server.next().words(), r.words);
        ASSERT_TRUE(server.reply(cmd, "3"));
        EXPECT_EQ(r.call(), UVA_ERROR);
        EXPECT_EQ(server.next().words(), r.words);
    }
    EXPECT_TRUE(server.idle());
}

// Its own process: no TV base server was ever there.
TEST(VideoBackendTvBase, NoServerIsAnError) {
    vewdtest::loadStations();
    Client client;
    VyrVideoBroadcastBackend backend(&client);
    EXPECT_EQ(backend.setVideoWindowAndClip({0, 0, 1920, 1080}, {0, 0, 0, 0}), UVA_ERROR);
    EXPECT_EQ(backend.setVisibility(false), UVA_ERROR);
    EXPECT_EQ(backend.setVisibility(true), UVA_ERROR);
    EXPECT_EQ(backend.setVolume(10), UVA_ERROR);
}

}  // namespace
