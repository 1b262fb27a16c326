// The media client library against a hostile process holding the service's
// name: wrong-typed and deeply nested replies and events. This process must
// live through all of them, each call failing cleanly.
#include <gtest/gtest.h>

#include <cstring>

#include "MediaClient.h"
#include "MediaJson.h"
#include "hostile_media.h"
#include "media_service_fixture.h"
#include "vyrtest/process.h"

namespace {

using media::ipc::MediaClient;

TEST(MediaClientHostile, WrongTypedAndDeepRepliesAndEventsFailCleanly) {
    vyrtest::ChildProcess fake;
    ASSERT_TRUE(fake.start({vyrtest::builtProgram("hostile_media_service")}));
    ASSERT_TRUE(fake.waitForOutput("serving")) << fake.output();
    auto* client = MediaClient::getInstance();
    ASSERT_EQ(client->init(nullptr), 1);
    ASSERT_TRUE(client->addEventListener(media::CALLBACK_EVT_MEDIA, mediatest::recordClientEvent));

    const auto replies = mediatest::hostileInfoReplies();
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(replies[i].substr(0, 60));
        HX_MM_IMediaInfo info;
        std::memset(&info, 0x5a, sizeof(info));
        HX_MM_IMediaInfo before = info;
        EXPECT_EQ(client->Media_getCurrentMediaInfo(&info, HX_MediaType_movie), 0);
        EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);  // untouched
    }
    HX_MM_IMediaInfo info{};
    EXPECT_EQ(client->Media_getCurrentMediaInfo(&info, HX_MediaType_movie), 1);
    EXPECT_STREQ(info.title, "Good");
    EXPECT_EQ(info.nVideoNum, 2u);
    EXPECT_TRUE(info.bSupportRandomSeek);

    // Short replies read as zeros and empty texts.
    char artist[media::ipc::kArtistTextSize] = "unchanged";
    EXPECT_EQ(client->Media_getartist(artist), 0);
    EXPECT_STREQ(artist, "");
    VYR_DISP_RATIO_E ratio = E_VYR_DISPLAY_RATIO_4TO3;
    client->Media_getVideoDispRatio(&ratio);
    EXPECT_TRUE(client->isLinked());

    // Events: the deep, cut and non-object ones reach nobody; {"type": 5}
    // reaches the listener, whose asString copes; an array "type" makes the
    // listener throw, which the library catches.
    EXPECT_EQ(client->Media_resumePlay(), 0);
    ASSERT_TRUE(mediatest::waitClientEvent("MPStopEvts")) << fake.output();
    auto events = mediatest::clientEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].type, "5");
    EXPECT_EQ(events[1].id, 2);
    EXPECT_TRUE(fake.running());
}

TEST(MediaPeerJson, NestingUpToTheLimitParsesAndBeyondFails) {
    Json::Value v;
    EXPECT_TRUE(media::ipc::parsePeerJson(mediatest::nested(media::ipc::kPeerJsonDepth - 1), &v));
    EXPECT_FALSE(media::ipc::parsePeerJson(mediatest::nested(media::ipc::kPeerJsonDepth + 1), &v));
    EXPECT_FALSE(media::ipc::parsePeerJson(mediatest::nested(100000), &v));
    // Comments only where asked for (the event texts).
    EXPECT_FALSE(media::ipc::parsePeerJson("{} // c", &v));
    EXPECT_TRUE(media::ipc::parsePeerJson("{} // c", &v, true));
}

}  // namespace
