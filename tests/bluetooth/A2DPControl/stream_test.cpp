// Connection type and the stream controls that depend on it.
#include "a2dp_fixture.h"
#include "vyrtest/capture.h"

namespace a2dptest {
namespace {

TEST_F(A2dpTest, ConnectionTypeFollowsConnect) {
    std::string type;
    EXPECT_TRUE(control().getConnectionType(type));
    EXPECT_EQ(type, "disconnect");
    EXPECT_TRUE(control().connect(true, "11:22:33:44:55:66"));
    EXPECT_TRUE(control().getConnectionType(type));
    EXPECT_EQ(type, "source");
    EXPECT_TRUE(control().connect(false, ""));
    EXPECT_TRUE(control().getConnectionType(type));
    EXPECT_EQ(type, "disconnect");
}

TEST_F(A2dpTest, SinkKeysRefusedInSourceMode) {
    Control& c = control();
    c.connect(true, "11:22:33:44:55:66");
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(c.streamInPlay());
        std::string text = err.finish();
        EXPECT_NE(text.find("[BTMGR][Info]["), std::string::npos) << text;
        EXPECT_NE(text.find("]Connection Type not correct, expect 1 but actually 2\n"), std::string::npos)
            << text;
    }
    EXPECT_FALSE(c.streamInNext());
    EXPECT_FALSE(c.streamInPre());
    EXPECT_FALSE(c.streamInVolume(true));
    EXPECT_FALSE(c.streamInVolume(false));
    EXPECT_FALSE(c.streamInPause());
    EXPECT_FALSE(c.streamInStop());
    // Nothing reached the remote player.
    EXPECT_EQ(audiostandin::a2dpCalls(), (std::vector<std::string>{"a2dp_ctl_init", "register_callback"}));
}

TEST_F(A2dpTest, SoftwareVolumeAndMuteOnlyInSourceMode) {
    Control& c = control();
    bool mute = true;
    int volume = -1;
    {
        vyrtest::CaptureFd err(2);
        EXPECT_FALSE(c.streamOutVolume(50));
        EXPECT_FALSE(c.streamOutMute(true));
        EXPECT_FALSE(c.streamOutGetMute(mute));
        EXPECT_FALSE(c.streamOutGetVolume(volume));
        std::string text = err.finish();
        EXPECT_NE(text.find("]Connection Type not correct, expect 2 but actually 0\n"), std::string::npos)
            << text;
    }
    EXPECT_TRUE(mute);
    EXPECT_EQ(volume, -1);

    c.connect(true, "11:22:33:44:55:66");
    EXPECT_TRUE(c.streamOutGetVolume(volume));
    EXPECT_EQ(volume, 30);
    EXPECT_TRUE(c.streamOutGetMute(mute));
    EXPECT_FALSE(mute);
    EXPECT_TRUE(c.streamOutVolume(150));
    EXPECT_TRUE(c.streamOutGetVolume(volume));
    EXPECT_EQ(volume, 150);
    EXPECT_TRUE(c.streamOutMute(true));
    EXPECT_TRUE(c.streamOutGetMute(mute));
    EXPECT_TRUE(mute);
}

}  // namespace
}  // namespace a2dptest
