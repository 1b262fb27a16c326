// The program vyr_test builds for the label check; its case checks what every
// vyr_test program gets from the shared test main.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

TEST(VyrTestProbe, OwnPrivateRuntimeDirectory) {
    const char* dir = std::getenv("VYR_RUNTIME_DIR");
    ASSERT_NE(dir, nullptr);
    struct stat st;
    ASSERT_EQ(::lstat(dir, &st), 0) << dir;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
}
