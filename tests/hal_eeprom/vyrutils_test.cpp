// The maker's utility stand-in: the check value and the whole-length I/O calls.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"
#include "vyrutils/vyr_crc32.h"
#include "vyrutils/vyrhalutils.h"

TEST(VyrUtils, Crc32KnownValues) {
    const unsigned char check[] = "123456789";
    EXPECT_EQ(vyr_crc32(check, 9), 0xCBF43926u);
    EXPECT_EQ(vyr_crc32(check, 0), 0u);
}

TEST(VyrUtils, WholeLengthTransfersAndLockTypes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    vyrhost::UniqueFd readEnd(fds[0]);
    vyrhost::UniqueFd writeEnd(fds[1]);
    std::string data(100000, 'x');  // more than a pipe takes at once
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        readEnd.reset();
        _exit(full_write(writeEnd.get(), data.data(), data.size()) == static_cast<ssize_t>(data.size()) ? 0
                                                                                                        : 1);
    }
    writeEnd.reset();
    std::string got(data.size() + 10, '\0');
    EXPECT_EQ(full_read(readEnd.get(), &got[0], got.size()), static_cast<ssize_t>(data.size()))
        << "stops at end of file";
    EXPECT_EQ(safe_read(readEnd.get(), &got[0], 10), 0);
    readEnd.reset();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    vyrtest::TempDir dir;
    vyrhost::UniqueFd fd(open((dir.dir() + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd.valid());
    EXPECT_EQ(lock_set(fd.get(), VYR_LOCK_EXCLUSIVE), 0);
    EXPECT_EQ(lock_set(fd.get(), VYR_LOCK_RELEASE), 0);
    EXPECT_EQ(lock_set(fd.get(), VYR_LOCK_SHARED), 0);
    EXPECT_EQ(lock_set(fd.get(), VYR_LOCK_RELEASE), 0);
    errno = 0;
    EXPECT_EQ(lock_set(fd.get(), 3), -1);
    EXPECT_EQ(errno, EINVAL);
    fd.reset();
    EXPECT_EQ(full_read(-1, &got[0], 1), -1);
}
