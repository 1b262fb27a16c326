// The system object and the debug task, on a private root with or without
// the debug folders.
#include <gtest/gtest.h>

#include <string>

#include "VyrCommonSystemBase.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

namespace {

const char kInitLine[] = "[I:ATVMW@SystemBase]function: systemInit ,line ";
const char kNotExistMain[] = "[I:VYRHALDBG][startVyrhalDbgTask] </data/vyrhaldbg> is not exist!\n";
const char kNotExistVendor[] = "[I:VYRHALDBG][startVyrhalDbgTask] </data/vendor/vyrhaldbg> is not exist!\n";
const char kInitialed[] = "[I:VYRHALDBG][startVyrhalDbgTask] have initialed!\n";
const char kNotInitialed[] = "[I:VYRHALDBG][stopVyrhalDbgTask] have not initialed!\n";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(SystemBase, InstanceIsOneObject) {
    VyrCommonSystemBase* system = VyrCommonSystemBase::instance();
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(system, VyrCommonSystemBase::instance());
}

TEST(SystemBase, WithoutDebugFoldersInitRunsWithoutTheServer) {
    vyrtest::TempRoot root;
    VyrCommonSystemBase* system = VyrCommonSystemBase::instance();
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(0, system->systemInit());
    std::string text = out.finish();
    EXPECT_EQ(0u, text.find(kInitLine)) << text;
    EXPECT_TRUE(contains(text, std::string("\n\n") + kNotExistMain + kNotExistVendor)) << text;
    EXPECT_EQ(0, system->getVyrhaldbgStatus());

    vyrtest::CaptureFd outDeInit(1);
    EXPECT_EQ(0, system->systemDeInit());
    text = outDeInit.finish();
    EXPECT_TRUE(contains(text, "[I:ATVMW@SystemBase]function: systemDeInit ,line ")) << text;
    EXPECT_TRUE(contains(text, kNotInitialed)) << text;
}

TEST(SystemBase, SecondInitWithDebugFolderSaysInitialed) {
    vyrtest::TempRoot root;
    root.mkdir("/data/vyrhaldbg");
    VyrCommonSystemBase* system = VyrCommonSystemBase::instance();
    vyrtest::CaptureFd first(1);
    EXPECT_EQ(0, system->systemInit());
    std::string text = first.finish();
    EXPECT_FALSE(contains(text, "is not exist")) << text;
    EXPECT_FALSE(contains(text, kInitialed)) << text;

    vyrtest::CaptureFd second(1);
    EXPECT_EQ(0, system->systemInit());
    EXPECT_TRUE(contains(second.finish(), kInitialed));
    // The server of this layer never connects a client.
    EXPECT_EQ(0, system->getVyrhaldbgStatus());
    // Nothing is created in the debug folder.
    EXPECT_FALSE(root.exists("/data/vyrhaldbg/vyrhaldbg.socket"));

    vyrtest::CaptureFd stop(1);
    EXPECT_EQ(0, system->systemDeInit());
    EXPECT_FALSE(contains(stop.finish(), kNotInitialed));
    vyrtest::CaptureFd again(1);
    EXPECT_EQ(0, system->systemDeInit());
    EXPECT_TRUE(contains(again.finish(), kNotInitialed));
}

TEST(SystemBase, VendorDebugFolderIsTheFallback) {
    vyrtest::TempRoot root;
    root.mkdir("/data/vendor/vyrhaldbg");
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(0, VyrCommonSystemBase::instance()->systemInit());
    std::string text = out.finish();
    EXPECT_TRUE(contains(text, kNotExistMain)) << text;
    EXPECT_FALSE(contains(text, kNotExistVendor)) << text;
    vyrtest::CaptureFd second(1);
    VyrCommonSystemBase::instance()->systemInit();
    EXPECT_TRUE(contains(second.finish(), kInitialed));
}
