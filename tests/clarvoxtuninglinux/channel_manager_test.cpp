#include <gtest/gtest.h>

#include <string>

#include "ChannelManager.h"
#include "karaoke_fixtures.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

TEST(KaraokeChannelManager, OneActiveProfileAtATime) {
    ChannelManager* mgr = getChannelManagerInstance();
    EXPECT_EQ(mgr->getCurrentChannel(), nullptr);
    EXPECT_EQ(mgr->createChannel("other"), nullptr);
    EXPECT_EQ(mgr->createChannel(nullptr), nullptr);
    EXPECT_EQ(mgr->getCurrentChannel(), nullptr);

    ChannelBase* quorin = mgr->createChannel("quorin");
    ASSERT_NE(quorin, nullptr);
    EXPECT_STREQ(quorin->name, "quorin");
    EXPECT_EQ(quorin->mFactoryInited, 1);
    EXPECT_EQ(mgr->getCurrentChannel(), quorin);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(mgr->createChannel("dunmar"), nullptr);
        EXPECT_NE(out.finish().find("alread got one channel here, name :quorin"), std::string::npos);
    }
    EXPECT_EQ(mgr->getCurrentChannel(), quorin);
    EXPECT_EQ(mgr->destroyChannel(quorin), 0);
    EXPECT_EQ(mgr->getCurrentChannel(), nullptr);
    EXPECT_EQ(mgr->destroyChannel(nullptr), -1);

    ChannelBase* dunmar = mgr->createChannel("dunmar");
    ASSERT_NE(dunmar, nullptr);
    EXPECT_STREQ(dunmar->name, "dunmar");
    EXPECT_EQ(mgr->destroyChannel(dunmar), 0);
    EXPECT_NE(mgr->createChannel("quorin"), nullptr);  // a new life after destruction
}

TEST(KaraokeChannelManager, ConfigNameRoutines) {
    struct Case {
        const char* profile;
        int mode;
        const char* global;
    } cases[] = {
        {"quorin", 0, "config.json"}, {"quorin", 1, "config_amp.json"}, {"quorin", 2, "config_amp.json"},
        {"quorin", 3, "config.json"}, {"dunmar", 1, "config.json"},
    };
    vyrtest::TempRoot root;
    karaoke_test::PlatformStandIn platform;
    ASSERT_TRUE(platform.start());
    ChannelManager* mgr = getChannelManagerInstance();
    for (const Case& c : cases) {
        ChannelBase* channel = mgr->createChannel(c.profile);
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(platform.setSoundOutput(c.mode));
        char name[512] = "";
        EXPECT_EQ(channel->getSoundEffectConfigName(name, sizeof name), 0);
        EXPECT_STREQ(name, c.global) << c.profile << c.mode;
        // No platform property answers the sound-box question: always the plain list.
        EXPECT_EQ(channel->getEnvirEffectConfigName(name, sizeof name), 0);
        EXPECT_STREQ(name, "environmental_sound.json");
        // A buffer that cannot hold the name gets nothing usable.
        char small[8];
        EXPECT_EQ(channel->getSoundEffectConfigName(small, sizeof small), -1);
        EXPECT_EQ(channel->getEnvirEffectConfigName(nullptr, 64), -1);
        EXPECT_EQ(channel->getSoundEffectConfigName(name, 0), -1);
        mgr->destroyChannel(channel);
    }
}
