#include <gtest/gtest.h>

#include <cJSON.h>
#include <string>

#include "ChannelManager.h"
#include "ConfigManager.h"
#include "karaoke_fixtures.h"
#include "vyrtest/temp_root.h"

using karaoke_test::effectListJson;
using karaoke_test::globalConfigJson;
using karaoke_test::setMember;

namespace {

const std::string kBase = "/orvell/third/ferrant/";

// A global file told apart by its "channel" value.
std::string globalFile(int channel) {
    return globalConfigJson([&](cJSON* root) { setMember(root, "channel", cJSON_CreateNumber(channel)); });
}

int loadedChannel() {
    KaraokeConfig* cfg = getConfigManager()->getGlobalKaraokeConfig();
    return cfg != nullptr ? cfg->channel : -1;
}

class ConfigSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.start());
        for (const char* dir : {"quorin/", "dunmar/"}) {
            root.write(kBase + dir + "config.json", globalFile(1));
            root.write(kBase + dir + "config_amp.json", globalFile(2));
            root.write(kBase + dir + "environmental_sound.json", effectListJson(3));
            root.write(kBase + dir + "environmental_sound_amp.json", effectListJson(1));
        }
    }
    void TearDown() override {
        ChannelBase* current = getChannelManagerInstance()->getCurrentChannel();
        if (current != nullptr) {
            getChannelManagerInstance()->destroyChannel(current);
        }
    }

    vyrtest::TempRoot root;
    karaoke_test::PlatformStandIn platform;
};

}  // namespace

TEST_F(ConfigSearch, ProfileFilesFollowTheSoundOutput) {
    struct Case {
        const char* profile;
        Json::Value mode;  // null: the platform gives no answer
        int channel;       // 1: config.json, 2: config_amp.json
    } cases[] = {
        {"quorin", 0, 1}, {"quorin", 1, 2}, {"quorin", 2, 2}, {"quorin", 3, 1}, {"quorin", Json::Value(), 1},
        {"dunmar", 0, 1}, {"dunmar", 1, 1},  // dunmar asks the sound-box property, which nothing answers
    };
    ConfigManager* mgr = getConfigManager();
    for (const Case& c : cases) {
        ASSERT_NE(getChannelManagerInstance()->createChannel(c.profile), nullptr);
        ASSERT_TRUE(platform.setSoundOutput(c.mode));
        EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), 0) << c.profile << c.mode;
        EXPECT_EQ(loadedChannel(), c.channel) << c.profile << c.mode;
        // The ambient list always uses the plain name.
        ASSERT_EQ(mgr->tryLoadEffectConfigFromAssets(), 0);
        char name[] = "fx2";
        EXPECT_NE(mgr->getSoundEffectConfig(name), nullptr);
        getChannelManagerInstance()->destroyChannel(getChannelManagerInstance()->getCurrentChannel());
    }
}

TEST_F(ConfigSearch, FallsBackToThePlainNameAndTheBaseFolder) {
    ConfigManager* mgr = getConfigManager();
    ASSERT_TRUE(platform.setSoundOutput(1));
    ASSERT_NE(getChannelManagerInstance()->createChannel("quorin"), nullptr);
    ASSERT_EQ(::unlink(root.path(kBase + "quorin/config_amp.json").c_str()), 0);
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), 0);
    EXPECT_EQ(loadedChannel(), 1);
    // A broken amplified file fails the load and keeps what was loaded.
    root.write(kBase + "quorin/config_amp.json", "{\"channel\": 9}");
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), -1);
    EXPECT_EQ(loadedChannel(), 1);
    ASSERT_EQ(::unlink(root.path(kBase + "quorin/config.json").c_str()), 0);
    ASSERT_EQ(::unlink(root.path(kBase + "quorin/config_amp.json").c_str()), 0);
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), -1);
    EXPECT_EQ(loadedChannel(), 1);

    // With no profile the files are looked up in the base folder itself.
    getChannelManagerInstance()->destroyChannel(getChannelManagerInstance()->getCurrentChannel());
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), -1);
    EXPECT_EQ(mgr->tryLoadEffectConfigFromAssets(), -1);
    root.write(kBase + "config.json", globalFile(5));
    root.write(kBase + "environmental_sound.json", effectListJson(1));
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), 0);
    EXPECT_EQ(loadedChannel(), 5);
    EXPECT_EQ(mgr->tryLoadEffectConfigFromAssets(), 0);
}

TEST_F(ConfigSearch, UsbDiskUsesThePlainNames) {
    ConfigManager* mgr = getConfigManager();
    ASSERT_TRUE(platform.setSoundOutput(1));
    ASSERT_NE(getChannelManagerInstance()->createChannel("quorin"), nullptr);
    vyrtest::TempDir disk;  // a platform path: not below the root prefix
    auto put = [&](const std::string& name, const std::string& text) {
        FILE* f = fopen((disk.dir() + "/" + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    };
    put("config.json", globalFile(7));
    put("config_amp.json", globalFile(8));
    put("environmental_sound.json", effectListJson(5));
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromSDCard(disk.dir().c_str()), 0);
    EXPECT_EQ(loadedChannel(), 7);
    EXPECT_EQ(mgr->tryLoadEffectConfigFromSDCard(disk.dir().c_str()), 0);
    char name[] = "fx4";
    EXPECT_NE(mgr->getSoundEffectConfig(name), nullptr);

    put("config.json", "{\"channel\": ");
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromSDCard(disk.dir().c_str()), -1);
    EXPECT_EQ(loadedChannel(), 7);
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromSDCard("/nonexistent-disk"), -1);
    EXPECT_EQ(mgr->tryLoadEffectConfigFromSDCard(nullptr), -1);
    std::string longDir = "/" + std::string(250, 'd');
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromSDCard(longDir.c_str()), -1);
}

TEST(KaraokeConfigManager, QueriesBeforeAndAfterLoading) {
    vyrtest::TempRoot root;
    ConfigManager* mgr = getConfigManager();
    EXPECT_EQ(mgr->getHotParams(), nullptr);
    EXPECT_EQ(mgr->getEffectType(), 0);
    EXPECT_EQ(mgr->getGlobalKaraokeConfig(), nullptr);
    EXPECT_EQ(mgr->calculateMicVolume(), 100);
    EXPECT_EQ(mgr->tryLoadBasicConfig(), -1);
    EXPECT_EQ(mgr->printSolutionVersionInfo(), 0);
    char empty[] = "";
    EXPECT_EQ(mgr->getSoundEffectConfig(empty), nullptr);
    EXPECT_EQ(mgr->getSoundEffectConfig(nullptr), nullptr);

    root.write(kBase + "config.json", globalFile(1));
    root.write(kBase + "environmental_sound.json", effectListJson(2));
    ASSERT_EQ(mgr->tryLoadGlobalConfigFromAssets() | mgr->tryLoadEffectConfigFromAssets() |
                  mgr->tryLoadBasicConfig(),
              0);
    HotParams* hot = mgr->getHotParams();
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->micPower, 0);
    EXPECT_EQ(hot->effectType, 1);
    EXPECT_EQ(mgr->getEffectType(), 1);
    EXPECT_EQ(hot->micVolume, 80);
    EXPECT_EQ(hot->sysVolume, 30);
    EXPECT_EQ(hot->sysMinVolume, 0);
    EXPECT_EQ(hot->sysMaxVolume, 100);
    char fx1[] = "fx1";
    char other[] = "ktv";
    EXPECT_NE(mgr->getSoundEffectConfig(fx1), nullptr);
    EXPECT_EQ(mgr->getSoundEffectConfig(other), nullptr);
}

TEST(KaraokeConfigManager, EncipheredProfileFile) {
    vyrtest::TempRoot root;
    root.write(kBase + "config.json", karaoke_test::envelopeOf(globalFile(4)));
    ConfigManager* mgr = getConfigManager();
    EXPECT_EQ(mgr->tryLoadGlobalConfigFromAssets(), 0);
    EXPECT_EQ(loadedChannel(), 4);
    char text[] = "{\"isEncrypted\": 1, \"encryptedContent\": \"8eBh\"}";
    EXPECT_EQ(mgr->tryParseConfigFromString(text), nullptr);
    char plain[] = "{\"isEncrypted\": 0, \"a\": 1}";
    cJSON* doc = mgr->tryParseConfigFromString(plain);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(doc, "a")->valueint, 1);
    cJSON_Delete(doc);
}
