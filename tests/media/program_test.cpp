// vyrMPlayer as a process under appmgrd: what it tells the application
// manager and the launcher, and how each exit command ends it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "media_service_fixture.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {

using mediatest::recordLine;

size_t at(const std::string& text, const std::string& needle) {
    return text.find(needle);
}

TEST(Program, PlaysItsOggArgumentAndStopsOnCommand) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, mediatest::base64(files.ogg())));
    ASSERT_TRUE(manager.waitForOutput(recordLine("am", "started", "vyrMPlayer")));
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPStartEvt"))) << player.output();
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPPlayingStart", "0")));
    ASSERT_TRUE(manager.waitForOutput("pemoralite: MPCurPlaytimeEvt ("));
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPCompletedEvt"))) << player.output();

    ASSERT_TRUE(mediatest::sendCommand("stop"));
    EXPECT_EQ(player.wait(20000), 0) << player.output();
    EXPECT_TRUE(manager.waitForOutput(recordLine("am", "stopped", "vyrMPlayer")));
    const std::string out = manager.output();
    EXPECT_LT(at(out, recordLine("pemoralite", "MPStartEvt")),
              at(out, recordLine("pemoralite", "MPCompletedEvt")));
}

TEST(Program, PhotoDeInitReleasesTheImagePlayerBeforeItStops) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, mediatest::base64(files.jpeg()) + "?photo"));
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPStartEvt"))) << player.output();
    ASSERT_TRUE(player.waitForOutput("u32Msg = 11003")) << player.output();

    ASSERT_TRUE(mediatest::sendCommand("photoDeInit"));
    EXPECT_EQ(player.wait(20000), 0) << player.output();
    EXPECT_TRUE(manager.waitForOutput(recordLine("am", "stopped", "vyrMPlayer")));
    const std::string out = player.output();
    size_t stop = at(out, "[vyrplayer] ImagePlayer::stop");
    size_t reset = at(out, "[vyrplayer] ImagePlayer::reset");
    size_t release = at(out, "[vyrplayer] ImagePlayer::release");
    size_t stopped = at(out, "[GAM Cmd] :vyrMPlayer,am,(null):stopped");
    ASSERT_NE(stop, std::string::npos) << out;
    ASSERT_NE(stopped, std::string::npos) << out;
    EXPECT_LT(at(out, "[compositor] setAnimationStopped 1"), stop);
    EXPECT_LT(stop, reset);
    EXPECT_LT(reset, release);
    EXPECT_LT(release, stopped);
    EXPECT_LT(at(out, "[compositor] winDeleteDisplayWindow"), stopped);
}

TEST(Program, StopWhileAPhotoShowsLeavesTheImagePlayerAlone) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(mediatest::startPlayer(player, mediatest::base64(files.jpeg()) + "?photo"));
    ASSERT_TRUE(player.waitForOutput("u32Msg = 11003")) << player.output();
    ASSERT_TRUE(mediatest::sendCommand("stop"));
    EXPECT_EQ(player.wait(20000), 0) << player.output();
    EXPECT_TRUE(manager.waitForOutput(recordLine("am", "stopped", "vyrMPlayer")));
    EXPECT_EQ(at(player.output(), "[vyrplayer] ImagePlayer::stop"), std::string::npos);
}

TEST(Program, StillReachesItsPeersAfterMovingXdgRuntimeDir) {
    // No VYR_RUNTIME_DIR: both find each other through XDG_RUNTIME_DIR, which
    // the program sets to "/run" for its players once it has started.
    vyrtest::TempDir runtime;
    const std::vector<std::string> env = {"VYR_RUNTIME_DIR=", "XDG_RUNTIME_DIR=" + runtime.dir()};
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager, env));
    ASSERT_TRUE(mediatest::startPlayer(player, "", env));
    ASSERT_TRUE(manager.waitForOutput(recordLine("am", "started", "vyrMPlayer"))) << player.output();
    ASSERT_TRUE(manager.waitForOutput("gam: register vyrMPlayer"));
    player.stop();
}

// A source that is not there or not media: the player's refusal is said and
// the program ends with 1, "stopped" sent; a file URI names a file under the
// root prefix; no module parameter is written where the module is not loaded.
TEST(Program, ASourceThePlayerRefusesEndsTheProgramWithItsError) {
    vyrtest::TempRoot root;
    mediatest::MediaFiles files;
    root.write("/media/junk.ogg", "not media at all");
    ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::OggVorbis, root.path("/media/a.ogg")));
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    for (const std::string& uri :
         std::vector<std::string>{"file:///no/such.ogg", "file:///media/junk.ogg", files.ogg()}) {
        vyrtest::ChildProcess player;
        ASSERT_TRUE(player.start({vyrtest::builtProgram("vyrMPlayer"), mediatest::base64(uri)}));
        EXPECT_EQ(1, player.wait(20000)) << uri << player.output();
        EXPECT_NE(player.output().find("vyrMPlayer: cannot play " + uri + ": "), std::string::npos)
            << player.output();
        EXPECT_EQ(player.output().find("/bin/sh"), std::string::npos) << player.output();
    }
    vyrtest::ChildProcess player;
    ASSERT_TRUE(
        player.start({vyrtest::builtProgram("vyrMPlayer"), mediatest::base64("file:///media/a.ogg")}));
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPStartEvt"))) << player.output();
    player.stop();
}

// What a user is likely to type instead of Base64, and Base64 of no source:
// each ends at once, with a message naming what it got (no raw bytes), and
// registers with nobody.
TEST(Program, AnArgumentThatIsNoBase64SourceEndsAtOnceWithAMessage) {
    mediatest::MediaFiles files;
    vyrtest::ChildProcess manager;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    struct Case {
        std::string argument;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"file://" + files.ogg(), "not Base64 of a media URI: \"file://" + files.ogg() + "\""},
        {files.ogg(), "not Base64 of a media URI: \"" + files.ogg() + "\""},
        {"", "the argument is empty"},
        {std::string("\x8f\x01\xffZ\x1b[2J", 8), "not Base64 of a media URI: \"\\x8f\\x01\\xffZ\\x1b[2J\""},
        {mediatest::base64(std::string("\x8f\0\xff\x1b[2J", 7)),
         "decodes to bytes that are no URI or path: "
         "\"\\x8f\\x00\\xff\\x1b[2J\""},
        {"AAAA", "decodes to bytes that are no URI or path"},
        {"Zm9vLmpwZw==photo", "not Base64 of a media URI"},
    };
    for (const Case& c : cases) {
        vyrtest::ChildProcess player;
        ASSERT_TRUE(player.start({vyrtest::builtProgram("vyrMPlayer"), c.argument}));
        const int status = player.wait(20000);
        EXPECT_NE(status, 0) << c.said << player.output();
        EXPECT_NE(status, -1) << c.said << player.output();
        EXPECT_NE(player.output().find("vyrMPlayer: "), std::string::npos) << player.output();
        EXPECT_NE(player.output().find(c.said), std::string::npos) << player.output();
        EXPECT_EQ(player.output().find_first_of("\x8f\xff\x1b"), std::string::npos) << player.output();
    }
    EXPECT_EQ(manager.output().find("gam: register vyrMPlayer"), std::string::npos) << manager.output();
}

// A player still pre-rolling when prepare answers: the program plays on.
TEST(Program, APlayerStillPreRollingPlays) {
    mediatest::MediaFiles files;
    vyrtest::TempDir dir;
    const std::string script = dir.dir() + "/player.script";
    std::ofstream(script) << "result prepare 10008\n";
    vyrtest::ChildProcess manager, player;
    ASSERT_TRUE(mediatest::startAppManager(manager));
    ASSERT_TRUE(
        mediatest::startPlayer(player, mediatest::base64(files.ogg()), {"VYR_PLAYER_SCRIPT=" + script}));
    ASSERT_TRUE(manager.waitForOutput(recordLine("pemoralite", "MPPlayingStart", "0"))) << player.output();
    EXPECT_NE(player.output().find("[vyrplayer] MediaPlayer::start"), std::string::npos) << player.output();
    ASSERT_TRUE(mediatest::sendCommand("stop"));
    EXPECT_EQ(player.wait(20000), 0) << player.output();
}

}  // namespace
