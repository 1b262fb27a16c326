// The console's roads: console, client library, service, engine and the
// karaoke driver's nodes, with the platform and application manager
// stand-ins, each in a process of its own.
#include <gtest/gtest.h>

#include "karaoke_fixture.h"

namespace {

class KaraokeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.plug(karaoketest::engineCard(1));
        fixture.plug(karaoketest::remoteCard(2));  // filtered out by the scan
        ASSERT_TRUE(platform.up());
        ASSERT_TRUE(karaoke.start({vyrtest::builtProgram("karaoke")}));
        ASSERT_TRUE(karaoketest::waitService("zemios.karaoke")) << karaoke.output();
        ASSERT_TRUE(platform.sawStarted());
        ASSERT_TRUE(console.start({vyrtest::builtProgram("karaoketest")}, {}, true, true));
    }
    // Waits until the console has printed `line` `n` times in all.
    bool printed(const std::string& line, size_t n) {
        return console.waitForOutputWhere(
            [&](const std::string& text) { return karaoketest::countOf(text, line) == n; });
    }
    void end() {
        console.closeStdin();
        EXPECT_EQ(0, console.wait());
    }

    karaoketest::KaraokeRoot fixture;
    karaoketest::Platform platform;
    vyrtest::ChildProcess karaoke;
    vyrtest::ChildProcess console;
};

}  // namespace

TEST_F(KaraokeRoad, ConsoleSetsTheMicrophoneVolumeInTheDriverNodes) {
    console.writeStdin("enable\nsetMicVolume,50\n");
    ASSERT_TRUE(printed("ret: 1\n", 2)) << console.output();
    EXPECT_EQ("256", fixture.node("usb_mic_gain_sys"));
    EXPECT_EQ("128", fixture.node("usb_mic_gain_l"));
    EXPECT_EQ("128", fixture.node("usb_mic_gain_r"));
    console.writeStdin("getMicVolume\n");
    EXPECT_TRUE(console.waitForOutput("ret: 1, volume: 50\n")) << console.output();
    end();
}

TEST_F(KaraokeRoad, ConsoleReadsBackTheReverbItSetAndGetsAnUnknownEffectRefused) {
    console.writeStdin("enable\nsetReverb,50\ngetReverb\nsetReverb,80\ngetReverb\n");
    ASSERT_TRUE(printed("ret: 1, value: 80\n", 1)) << console.output();
    EXPECT_EQ(1u, karaoketest::countOf(console.output(), "ret: 1, value: 50\n")) << console.output();
    console.writeStdin("setSoundEffect,99\ngetSoundEffect\n");
    ASSERT_TRUE(printed("ret: 1, idx: 1\n", 1)) << console.output();
    EXPECT_EQ(1u, karaoketest::countOf(console.output(), "ret: 0\n")) << console.output();
    end();
}
