#include <gtest/gtest.h>

#include <cstdlib>

#include "vyrhost/root_path.h"
#include "vyrtest/temp_root.h"

TEST(RootPath, PrefixesAbsolutePathsButNotProcOrRelative) {
    vyrtest::TempRoot root;
    const std::string r = root.dir();
    struct Case {
        const char* in;
        std::string want;
    } cases[] = {
        {"/factory/sys.ini", r + "/factory/sys.ini"},
        {"/dev/vyreep", r + "/dev/vyreep"},
        {"/proc/mounts", "/proc/mounts"},
        {"/proc", "/proc"},
        {"/processes", r + "/processes"},
        {"relative/file", "relative/file"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vyrhost::rootPath(c.in), c.want) << c.in;
    }
    // A path already under the root is not prefixed twice.
    EXPECT_EQ(vyrhost::rootPath(r + "/data/x"), r + "/data/x");
}

TEST(RootPath, UnsetOrSlashRootLeavesPathsAlone) {
    ::unsetenv("VYR_ROOT");
    EXPECT_EQ(vyrhost::rootPath("/data/flash/x.json"), "/data/flash/x.json");
    ::setenv("VYR_ROOT", "/", 1);
    EXPECT_EQ(vyrhost::rootPath("/data/flash/x.json"), "/data/flash/x.json");
    ::setenv("VYR_ROOT", "/tmp/r///", 1);
    EXPECT_EQ(vyrhost::rootPath("/a"), "/tmp/r/a");
    ::unsetenv("VYR_ROOT");
}
