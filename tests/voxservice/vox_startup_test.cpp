// The start-up order of the program: platform client, then the surface
// manager, each retried every 500 ms; a failing voice-remote input ends it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

#include "VoxService.h"
#include "vox_fixture.h"
#include "vyrhost/sleep_seam.h"
#include "vyrtest/capture.h"

namespace {
size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++n;
    }
    return n;
}
}  // namespace

TEST(VoxStartup, PlatformFirstThenSurfaceManagerEachRetried) {
    vyrtest::TempRoot root;
    voxtest::Platform platform;
    ASSERT_TRUE(voxtest::waitService("quorin.platform"));
    ASSERT_TRUE(voxtest::waitService("sam"));
    // The platform refuses its next three links, the surface manager its next two.
    const std::string ipccall = vyrtest::builtProgram("ipccall");
    ASSERT_EQ(vyrtest::runToEnd({ipccall, "quorin.platform", R"({"method":"refuse","param":3})"}), 0);
    ASSERT_EQ(vyrtest::runToEnd({ipccall, "sam", R"({"method":"refuse","param":2})"}), 0);

    // The start-up's own waits; the recognizer's warm-up waits on its own thread.
    std::vector<uint64_t> sleeps;
    const std::thread::id mainThread = std::this_thread::get_id();
    vyrhost::setSleepHook([&](uint64_t us) {
        if (std::this_thread::get_id() == mainThread) {
            sleeps.push_back(us);
        }
    });
    vyrtest::CaptureOutput cap;
    int rc = quorin::service::VoxServiceMain(false);
    std::string err = cap.err();
    vyrhost::setSleepHook(nullptr);

    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(count(err, "QuorinClient init failed\n"), 3u) << err;
    EXPECT_EQ(count(err, "SAM_ClientInit init failed\n"), 2u) << err;
    // Never a surface-manager attempt before the platform client is up.
    EXPECT_LT(err.rfind("QuorinClient init failed"), err.find("SAM_ClientInit init failed")) << err;
    EXPECT_EQ(err.find("[Speech][Error]["), 0u) << err;
    EXPECT_EQ(sleeps, std::vector<uint64_t>(5, 500000));
}

TEST(VoxStartup, FailingVoiceRemoteInputEndsTheProgramBeforeTheService) {
    vyrtest::TempRoot root;
    // The platform cannot report the Bluetooth state.
    root.write("/data/quorin/platform.json", R"({"btInfo": null})");
    voxtest::Platform platform;
    ASSERT_TRUE(voxtest::waitService("quorin.platform"));
    ASSERT_TRUE(voxtest::waitService("sam"));
    std::string out;
    EXPECT_EQ(vyrtest::runToEnd({vyrtest::builtProgram("VoxService")}, &out), 255);
    EXPECT_NE(out.find("getBtInfo fail !"), std::string::npos) << out;
    EXPECT_NE(out.find("bleAudioService init failed"), std::string::npos) << out;
    EXPECT_NE(vyrtest::runToEnd(
                  {vyrtest::builtProgram("ipccall"), "Quorin.VoxService", R"({"method":"getAiModel"})"}),
              0);
}
