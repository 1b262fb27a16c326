// The microphone volume's road: console, client library, service, engine and
// the karaoke driver's nodes, with the platform and application manager
// stand-ins, each in a process of its own.
#include <gtest/gtest.h>

#include "karaoke_fixture.h"

TEST(KaraokeRoad, ConsoleSetsTheMicrophoneVolumeInTheDriverNodes) {
    karaoketest::KaraokeRoot fixture;
    fixture.plug(karaoketest::engineCard(1));
    fixture.plug(karaoketest::remoteCard(2));  // filtered out by the scan
    karaoketest::Platform platform;
    ASSERT_TRUE(platform.up());
    vyrtest::ChildProcess karaoke;
    ASSERT_TRUE(karaoke.start({vyrtest::builtProgram("karaoke")}));
    ASSERT_TRUE(karaoketest::waitService("zemios.karaoke")) << karaoke.output();
    ASSERT_TRUE(platform.sawStarted());

    vyrtest::ChildProcess console;
    ASSERT_TRUE(console.start({vyrtest::builtProgram("karaoketest")}, {}, true, true));
    console.writeStdin("enable\nsetMicVolume,50\n");
    ASSERT_TRUE(console.waitForOutputWhere([](const std::string& text) {
        return karaoketest::countOf(text, "ret: 1\n") == 2;
    })) << console.output();
    EXPECT_EQ("256", fixture.node("usb_mic_gain_sys"));
    EXPECT_EQ("128", fixture.node("usb_mic_gain_l"));
    EXPECT_EQ("128", fixture.node("usb_mic_gain_r"));
    console.writeStdin("getMicVolume\n");
    EXPECT_TRUE(console.waitForOutput("ret: 1, volume: 50\n")) << console.output();
    console.closeStdin();
    EXPECT_EQ(0, console.wait());
}
