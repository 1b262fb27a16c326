#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/runtime_dir.h"
#include "vyrtest/temp_root.h"

TEST(RuntimeDir, CreatesPrivateFolderAndRefusesUnsafeOnes) {
    vyrtest::TempDir tmp;
    std::string dir, err;

    ::setenv("VYR_RUNTIME_DIR", (tmp.dir() + "/rt").c_str(), 1);
    ASSERT_TRUE(vyrhost::runtimeDir(&dir, &err)) << err;
    struct stat st;
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ASSERT_TRUE(vyrhost::runtimeSubdir("binder", &dir, &err)) << err;
    EXPECT_EQ(dir, tmp.dir() + "/rt/binder");
    EXPECT_FALSE(vyrhost::runtimeSubdir("../escape", &dir, &err));

    // Open to others.
    std::string open = tmp.dir() + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    ::chmod(open.c_str(), 0755);
    ::setenv("VYR_RUNTIME_DIR", open.c_str(), 1);
    EXPECT_FALSE(vyrhost::runtimeDir(&dir, &err));
    EXPECT_NE(err.find("group or others"), std::string::npos) << err;

    // A symlink to a private folder is still refused.
    std::string link = tmp.dir() + "/link";
    ASSERT_EQ(::symlink((tmp.dir() + "/rt").c_str(), link.c_str()), 0);
    ::setenv("VYR_RUNTIME_DIR", link.c_str(), 1);
    EXPECT_FALSE(vyrhost::runtimeDir(&dir, &err));
    EXPECT_NE(err.find("symlink"), std::string::npos) << err;
}

TEST(RuntimeDir, SafeFileNames) {
    const struct {
        const char* name;
        bool ok;
    } cases[] = {{"media.quorin", true}, {"TvDebugService", true}, {"", false},         {".", false},
                 {"..", false},          {"a/b", false},           {"bad\nname", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(vyrhost::isSafeFileName(c.name), c.ok) << c.name;
    }
    EXPECT_FALSE(vyrhost::isSafeFileName(std::string(300, 'a')));
}

// Without VYR_RUNTIME_DIR the folder comes from XDG_RUNTIME_DIR once: a program
// that changes XDG_RUNTIME_DIR later keeps meeting its peers in the first one.
// A set VYR_RUNTIME_DIR still switches it at once. Returns the first step that
// went wrong, 0 when none.
static int derivedOnceSteps(const std::string& first, const std::string& second) {
    std::string dir, err;
    ::unsetenv("VYR_RUNTIME_DIR");
    ::setenv("XDG_RUNTIME_DIR", first.c_str(), 1);
    if (!vyrhost::runtimeDir(&dir, &err) || dir != first + "/vyr") return 1;
    ::setenv("XDG_RUNTIME_DIR", second.c_str(), 1);
    if (!vyrhost::runtimeDir(&dir, &err) || dir != first + "/vyr") return 2;
    ::setenv("VYR_RUNTIME_DIR", (second + "/rt").c_str(), 1);
    if (!vyrhost::runtimeDir(&dir, &err) || dir != second + "/rt") return 3;
    ::unsetenv("VYR_RUNTIME_DIR");
    if (!vyrhost::runtimeDir(&dir, &err) || dir != first + "/vyr") return 4;
    return 0;
}

// The test main sets VYR_RUNTIME_DIR, so nothing in this process has derived
// the folder yet; the steps run in a forked child to keep it that way.
TEST(RuntimeDirDeathTest, DerivedOnceFromXdgButOverrideReadEachTime) {
    vyrtest::TempDir tmp;
    const std::string first = tmp.dir() + "/xdg1";
    const std::string second = tmp.dir() + "/xdg2";
    ASSERT_EQ(::mkdir(first.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(second.c_str(), 0700), 0);
    EXPECT_EXIT(std::_Exit(derivedOnceSteps(first, second)), testing::ExitedWithCode(0), "");
}
