#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "karaoke_fixtures.h"
#include "qv_platform.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

TEST(QvLogger, MinimumLevelFiltersAndRejectsBadLevels) {
    vyrtest::CaptureFd out(1);
    qv_vyr_platform_log(QvLogLevel_VERBOSE, "verbose\n");
    qv_vyr_platform_log(QvLogLevel_DEBUG, "debug %d\n", 1);
    setLoggerLevel(5);   // ignored
    setLoggerLevel(-1);  // ignored
    qv_vyr_platform_log(QvLogLevel_DEBUG, "still debug\n");
    getLoggerInstance()->setLevel(QvLogLevel_ERROR);
    qv_vyr_platform_log(QvLogLevel_WARNING, "warning\n");
    QVLOGE("[%s]%s: error %s\n", "x");
    setLoggerLevel(QvLogLevel_VERBOSE);
    qv_vyr_platform_log(QvLogLevel_VERBOSE, "verbose again\n");
    EXPECT_EQ(out.finish(), "debug 1\nstill debug\n[ClarvoxTuningLinux]TestBody: error x\nverbose again\n");
}

TEST(QvLogger, LongLineIsCutAt1023Characters) {
    std::string text(3000, 'k');
    vyrtest::CaptureFd out(1);
    qv_vyr_platform_log(QvLogLevel_ERROR, "%s", text.c_str());
    EXPECT_EQ(out.finish(), std::string(1023, 'k'));
}

TEST(QvProperty, NoAnswerBeforeThePlatformClientIsLinked) {
    char value[128] = "untouched";
    EXPECT_EQ(qv_property_get("quorin.out.devicetype", value, sizeof value), -1);
    EXPECT_STREQ(value, "untouched");
}

TEST(QvProperty, DeviceTypeFollowsThePlatformSoundOutput) {
    vyrtest::TempRoot root;
    karaoke_test::PlatformStandIn platform;
    ASSERT_TRUE(platform.start());
    struct Case {
        Json::Value mode;
        int rc;
        const char* value;
    } cases[] = {
        {0, 0, "speaker"},
        {1, 0, "arc"},
        {2, 0, "arc"},
        {3, 0, "speaker"},
        {Json::Value(), -1, "untouched"},
        {"arc", -1, "untouched"},  // answers that are no sound output
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform.setSoundOutput(c.mode));
        char value[128] = "untouched";
        EXPECT_EQ(qv_property_get("quorin.out.devicetype", value, sizeof value), c.rc) << c.mode;
        EXPECT_STREQ(value, c.value) << c.mode;
    }
}

TEST(QvProperty, OtherNamesAndBadBuffers) {
    vyrtest::TempRoot root;
    root.write("/data/quorin/platform.json", "{\"soundOutput\": 1}");
    karaoke_test::PlatformStandIn platform;
    ASSERT_TRUE(platform.start());
    char value[128] = "";
    EXPECT_EQ(qv_property_get("persist.hardware.sound", value, sizeof value), -1);
    EXPECT_EQ(qv_property_get("quorin.out", value, sizeof value), -1);
    EXPECT_EQ(qv_property_get(nullptr, value, sizeof value), -1);
    EXPECT_EQ(qv_property_get("quorin.out.devicetype", nullptr, 128), -1);
    EXPECT_EQ(qv_property_get("quorin.out.devicetype", value, 1), -1);
    // The name is compared over the property's length only.
    EXPECT_EQ(qv_property_get("quorin.out.devicetype.extra", value, sizeof value), 0);
    EXPECT_STREQ(value, "arc");
    // At most size - 2 characters.
    ASSERT_TRUE(platform.setSoundOutput(0));
    char small[5] = "";
    EXPECT_EQ(qv_property_get("quorin.out.devicetype", small, sizeof small), 0);
    EXPECT_STREQ(small, "spe");
}

TEST(QvConfigReader, ReadsFilesBelowTheConfigurationFolder) {
    vyrtest::TempRoot root;
    root.write("/orvell/third/ferrant/quorin/config.json", "{\"a\": 1}");
    root.write("/orvell/third/ferrant/base.json", "base");
    root.write("/orvell/third/ferrant/empty/e.json", "");
    char* text = read_config_for_channel("quorin", "config.json");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "{\"a\": 1}");
    free(text);
    text = read_config_for_channel("", "base.json");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "base");
    free(text);
    text = read_config_for_channel("empty", "e.json");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    free(text);
    EXPECT_EQ(read_config_for_channel(nullptr, "config.json"), nullptr);
    EXPECT_EQ(read_config_for_channel("quorin", nullptr), nullptr);
    EXPECT_EQ(read_config_for_channel("quorin", "missing.json"), nullptr);
    // A path longer than 255 characters is refused, never cut to another file.
    std::string longName(240, 'n');
    EXPECT_EQ(read_config_for_channel("quorin", longName.c_str()), nullptr);
}

TEST(QvConfigReader, RefusesWhatIsNotAPlainFile) {
    vyrtest::TempDir dir;
    std::string fifo = dir.dir() + "/config.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(read_config_from_path(fifo.c_str()), nullptr);  // returns, does not block
    EXPECT_EQ(read_config_from_path(dir.dir().c_str()), nullptr);
    std::string big = dir.dir() + "/big.json";
    FILE* f = fopen(big.c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, 2 * 1024 * 1024, SEEK_SET), 0);
    fputc('x', f);
    fclose(f);
    EXPECT_EQ(read_config_from_path(big.c_str()), nullptr);
}
