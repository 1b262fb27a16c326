// PCM player, PC settings and VBI against the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VbiCtrl.h"
#include "VyrVbiManager.h"
#include "linux_vyrtv_pcmplayer.h"
#include "linux_vyrtv_pcsetting.h"
#include "tvbase_cases.h"
#include "vyrtest/wait.h"

using android::VyrVbiManager;
using tvcase::cat;
using tvcase::strWords;
using tvcase::W;
using vyrtest::TvBaseServer;

TEST(TvBasePcm, PlayerAndPcInput) {
    TvBaseServer server;
    tvcase::run(
        server,
        {
            {"startPlay", CMD_PCMPLAYER_START_PLAY, "0",
             [] { return linux_tv_PCMPlayer_startPlay("/data/a.pcm", true, false); }, 0,
             cat(W{CMD_PCMPLAYER_START_PLAY, 1, 0}, strWords("/data/a.pcm"))},
            {"startPlay null", CMD_PCMPLAYER_START_PLAY, "0",
             [] { return linux_tv_PCMPlayer_startPlay(nullptr, true, true); }, -1, W{}},
            {"getStatus", CMD_PCMPLAYER_GET_STATUS, "0 1", [] { return int(linux_tv_PCMPlayer_getStatus()); },
             VYR_TV_PCMPLAYER_PLAYING, W{CMD_PCMPLAYER_GET_STATUS}},
            {"setGain", CMD_PCMPLAYER_SET_GAIN, "0", [] { return linux_tv_PCMPlayer_setGain(-6); }, 0,
             W{CMD_PCMPLAYER_SET_GAIN, -6}},
            {"setHPosition", CMD_PCSETTING_SETHPOSITION, "0",
             [] { return linux_tv_PCSetting_setHPosition(12); }, 0, W{CMD_PCSETTING_SETHPOSITION, 12}},
            {"getClock refused", CMD_PCSETTING_GETCLOCK, "2 50", [] { return linux_tv_PCSetting_getClock(); },
             -1, W{CMD_PCSETTING_GETCLOCK}},
        });
}

namespace {
struct Delivery {
    int receiver;
    unsigned type;
    void* data;
    unsigned length;
};
vyrtest::Recorder<Delivery> g_deliveries;
void first(unsigned type, void* data, unsigned length) {
    g_deliveries.add({1, type, data, length});
}
void second(unsigned type, void* data, unsigned length) {
    g_deliveries.add({2, type, data, length});
}
}  // namespace

TEST(TvBaseVbi, CallbackRegistration) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    VyrVbiManager* vbi = VyrVbiManager::instance();
    CVyrVbiCtrl ctrl;
    std::vector<uint8_t> block(999, 0);
    uint32_t n = 3;
    std::memcpy(block.data(), &n, sizeof n);

    vbi->VbiDataCallback(5, block.data(), 999);  // nothing registered yet
    EXPECT_EQ(ctrl.init(), 0);
    EXPECT_EQ(ctrl.open(), 0);
    EXPECT_EQ(ctrl.registVbiDataCB(first), 0);
    for (uint32_t cmd : {CMD_TV_TTX_INIT, CMD_TV_TTX_OPEN, CMD_TV_TTX_REGISTCALLBACK}) {
        EXPECT_EQ(server.next().words(), W{int32_t(cmd)});
    }
    vbi->VbiDataCallback(5, block.data(), 999);
    ASSERT_EQ(g_deliveries.size(), 1u);
    Delivery d = g_deliveries.values()[0];
    EXPECT_EQ(d.receiver, 1);
    EXPECT_EQ(d.type, 5u);
    EXPECT_EQ(d.data, block.data() + 4);
    EXPECT_EQ(d.length, 3u);

    // Blocks whose count does not fit are refused.
    vbi->VbiDataCallback(5, block.data(), 3);
    vbi->VbiDataCallback(5, block.data(), 6);
    vbi->VbiDataCallback(5, nullptr, 999);
    EXPECT_EQ(g_deliveries.size(), 1u);
    vbi->VbiDataCallback(6, block.data(), 7);  // exactly fits
    EXPECT_EQ(g_deliveries.size(), 2u);

    // A second registration replaces the first with one request.
    EXPECT_EQ(ctrl.registVbiDataCB(second), 0);
    EXPECT_EQ(server.next().words(), W{CMD_TV_TTX_REGISTCALLBACK});
    EXPECT_TRUE(server.idle());
    vbi->VbiDataCallback(7, block.data(), 999);
    ASSERT_EQ(g_deliveries.size(), 3u);
    EXPECT_EQ(g_deliveries.values()[2].receiver, 2);

    // A refused unregistration still clears the receiver.
    ASSERT_TRUE(server.reply(CMD_TV_TTX_UNREGISTCALLBACK, "1"));
    EXPECT_EQ(ctrl.unRegistDataCB(), 1);
    EXPECT_EQ(server.next().words(), W{CMD_TV_TTX_UNREGISTCALLBACK});
    vbi->VbiDataCallback(5, block.data(), 999);
    EXPECT_EQ(g_deliveries.size(), 3u);
    EXPECT_EQ(ctrl.close(), 0);
    EXPECT_EQ(ctrl.deInit(), 0);
    EXPECT_EQ(server.next().words(), W{CMD_TV_TTX_CLOSE});
    EXPECT_EQ(server.next().words(), W{CMD_TV_TTX_DEINIT});
}
