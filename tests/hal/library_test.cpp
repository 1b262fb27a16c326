// libvyrhal as the TV services see it: linked as a shared library, entered
// through its exported functions, with the example program on top.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "VyrCommonHal.h"
#include "VyrInternalHal.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

TEST(Library, ExportsTheEntryAndTheFactories) {
    vyrtest::TempRoot root;
    EXPECT_EQ(0, VyrCommonHal::VyrhalCommonInit());
    U32 major = 0;
    U32 minor = 1;
    EXPECT_EQ(-2, VyrCommonHal::VyrhalCommonGetVersion(&major, &minor));
    EXPECT_EQ(3u, major);
    EXPECT_EQ(0u, minor);
    EXPECT_NE(nullptr, VyrCommonHal::getCommonAudioCtrlInterface());
    EXPECT_EQ(static_cast<void*>(VyrCommonHal::getCommonFlashInterface()),
              static_cast<void*>(VyrInternalHal::getCommonFlashInterface()));
    EXPECT_EQ(0, VyrCommonHal::VyrhalCommonDeInit());
    // Plain names for the debug functions.
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "startVyrhalDbgTask"));
    EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, "SHDbg_Server_Start"));
}

TEST(Library, KeepsTestHooksAndFactorySeamsPrivate) {
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "_ZN6vyrhal8testhook20debugClientConnectedEi"));
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "_Z14vyrhalSocFlashv"));
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ClientConnected"));
}

TEST(Library, ExampleProgramStartsAndStopsTheLayer) {
    vyrtest::TempRoot root;
    std::string output;
    ASSERT_EQ(0, vyrtest::runToEnd({vyrtest::builtProgram("vyrhalinfo")}, &output)) << output;
    EXPECT_NE(std::string::npos, output.find("init: 0\n")) << output;
    EXPECT_NE(std::string::npos, output.find("version: 3.0 (result -2)\n")) << output;
    EXPECT_NE(std::string::npos, output.find("getCommonCameraInterface: ok\n")) << output;
    EXPECT_EQ(std::string::npos, output.find("missing")) << output;
    EXPECT_NE(std::string::npos, output.find("deinit: 0\n")) << output;
    size_t ok = 0;
    for (size_t at = output.find(": ok\n"); at != std::string::npos; at = output.find(": ok\n", at + 1)) {
        ++ok;
    }
    EXPECT_EQ(26u, ok);
}

TEST(Library, ExampleProgramRefusesArguments) {
    std::string output;
    EXPECT_EQ(2, vyrtest::runToEnd({vyrtest::builtProgram("vyrhalinfo"), "--bogus"}, &output));
    EXPECT_NE(std::string::npos, output.find("unexpected argument '--bogus'")) << output;
}
