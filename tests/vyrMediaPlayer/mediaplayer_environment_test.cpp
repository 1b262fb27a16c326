// The board's GStreamer environment set by initCheck.
#include <cstdlib>
#include <string>

#include "player_fixture.h"

TEST_F(PlayerTest, InitCheckSetsTheBoardEnvironmentUnderTheRoot) {
    const std::string r = root.dir();
    const std::pair<const char*, std::string> expected[] = {
        {"GST_PLUGIN_PATH_1_0", r + "/mtd_pivra/board/lib/gstreamer/gstreamer-1.0"},
        {"GST_REGISTRY_1_0", r + "/tmp/gst-registry.bin"},
        {"GST_REGISTRY_FORK", "no"},
        {"GST_OMX_CONFIG_DIR", r + "/mtd_pivra/board"},
        {"GST_PLUGIN_SCANNER", r + "/mtd_pivra/board/lib/gstreamer/libexec/gstreamer-1.0/gst-plugin-scanner"},
        {"ALSA_CONFIG_PATH", r + "/mtd_pivra/board/etc/alsa.conf"},
        {"GST_MEDIA_CODEC_PATH", r + "/mtd_pivra/board/media_codecs.xml"},
    };
    for (const auto& e : expected) {
        const char* value = std::getenv(e.first);
        ASSERT_NE(nullptr, value) << e.first;
        EXPECT_EQ(e.second, value) << e.first;
    }
    // GStreamer started in this process with that registry, without a scanner process.
    EXPECT_TRUE(root.exists("/tmp/gst-registry.bin"));
    EXPECT_NE(nullptr, mpGstWrapPrivate->m_pstMainloop);
    EXPECT_EQ(0, mp->initCheck()) << "a second initCheck keeps the state";
    EXPECT_EQ(0, mp->runMainloop()) << "the loop runs once";
}
