#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaries) {
    vyrtest::TempDir tmp;
    std::string p = tmp.dir() + "/store.json";
    ASSERT_EQ(vyrhost::writeFileAtomic(p, "old"), 0);
    ASSERT_EQ(vyrhost::writeFileAtomic(p, "new content", 0600), 0);
    std::string data;
    ASSERT_TRUE(vyrhost::readFile(p, &data));
    EXPECT_EQ(data, "new content");
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    DIR* d = ::opendir(tmp.dir().c_str());
    while (struct dirent* e = ::readdir(d)) {
        entries += e->d_name[0] != '.';
    }
    ::closedir(d);
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailureKeepsOldFileAndMakeDirs) {
    vyrtest::TempDir tmp;
    EXPECT_EQ(vyrhost::writeFileAtomic(tmp.dir() + "/missing/dir/f", "x"), -1);
    ASSERT_EQ(vyrhost::makeDirs(tmp.dir() + "/a/b/c"), 0);
    EXPECT_EQ(vyrhost::writeFileAtomic(tmp.dir() + "/a/b/c/f", "x"), 0);
    EXPECT_EQ(vyrhost::makeDirs(tmp.dir() + "/a/b/c/f"), -1);  // a file, not a folder
    std::string data;
    EXPECT_FALSE(vyrhost::readFile(tmp.dir() + "/none", &data));
}

TEST(AtomicFile, RegularFileReadFollowsNoLink) {
    vyrtest::TempDir tmp;
    std::string file = tmp.dir() + "/data";
    ASSERT_EQ(vyrhost::writeFileAtomic(file, "abc", 0640), 0);
    std::string text;
    unsigned mode = 0;
    EXPECT_TRUE(vyrhost::readRegularFile(file, &text, &mode));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(mode, 0640u);
    ASSERT_EQ(symlink(file.c_str(), (tmp.dir() + "/link").c_str()), 0);
    EXPECT_FALSE(vyrhost::readRegularFile(tmp.dir() + "/link", &text));
    EXPECT_FALSE(vyrhost::readRegularFile(tmp.dir(), &text)) << "a folder";
    EXPECT_TRUE(vyrhost::readFile(tmp.dir() + "/link", &text)) << "the plain reader follows it";
}
