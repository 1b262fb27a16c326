#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "vyrhost/atomic_file.h"
#include "vyrtest/kill_trials.h"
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

TEST(AtomicFile, OutsideFileIsBoundedRegularAndNeverWaits) {
    vyrtest::TempDir tmp;
    std::string file = tmp.dir() + "/song.lrc";
    ASSERT_EQ(vyrhost::writeFileAtomic(file, "0123456789"), 0);
    ASSERT_EQ(mkfifo((tmp.dir() + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (tmp.dir() + "/zero").c_str()), 0);
    ASSERT_EQ(symlink(file.c_str(), (tmp.dir() + "/link").c_str()), 0);
    struct Case {
        std::string path;
        size_t cap;
        bool follow;
        bool ok;
        int err;
    };
    const Case cases[] = {
        {file, 10, false, true, 0},
        {file, 9, false, false, EFBIG},
        {tmp.dir() + "/fifo", 1 << 20, true, false, EINVAL},
        {tmp.dir() + "/zero", 1 << 20, true, false, EINVAL},
        {tmp.dir() + "/zero", 1 << 20, false, false, ELOOP},
        {tmp.dir() + "/link", 1 << 20, false, false, ELOOP},
        {tmp.dir() + "/link", 1 << 20, true, true, 0},
        {tmp.dir(), 1 << 20, false, false, EINVAL},
    };
    for (const Case& c : cases) {
        std::string data = "stale";
        errno = 0;
        EXPECT_EQ(vyrhost::readOutsideFile(c.path, &data, c.cap, c.follow), c.ok)
            << c.path << " cap " << c.cap;
        if (c.ok) {
            EXPECT_EQ(data, "0123456789") << c.path;
        } else {
            EXPECT_TRUE(data.empty()) << c.path;
            EXPECT_EQ(errno, c.err) << c.path;
        }
    }
}

TEST(AtomicFile, KilledWritersLeaveNoTemporaryOnceWrittenAgain) {
    vyrtest::TempDir tmp;
    std::string p = tmp.dir() + "/store.json";
    // Large enough that a kill often lands between creating and renaming the temporary.
    auto content = [](int n) { return std::string(256 * 1024, static_cast<char>('a' + n % 26)); };
    ASSERT_EQ(vyrhost::writeFileAtomic(p, content(0)), 0);
    std::string error;
    ASSERT_TRUE(vyrtest::killDuringWrites(
        200, 51, [&](int trial, int n) { vyrhost::writeFileAtomic(p, content(trial + n)); }, &error))
        << error;
    std::string data;
    ASSERT_TRUE(vyrhost::readFile(p, &data));
    EXPECT_EQ(data.size(), 256u * 1024) << "always one whole version";
    EXPECT_EQ(data.find_first_not_of(data[0]), std::string::npos);

    ASSERT_EQ(vyrhost::writeFileAtomic(p, "last"), 0);
    EXPECT_EQ(vyrtest::countEntries(tmp.dir(), "store.json.tmp"), 0);
    ASSERT_TRUE(vyrhost::readFile(p, &data));
    EXPECT_EQ(data, "last");
}

TEST(AtomicFile, StaleTemporariesGoButALiveWritersStays) {
    vyrtest::TempDir tmp;
    std::string p = tmp.dir() + "/state";
    std::string other = tmp.dir() + "/state2.tmpABCDEF";  // another target's
    std::string stale = p + ".tmpQWERTY";
    std::string live = p + ".tmpLIVE00";
    for (const std::string& f : {other, stale, live}) {
        ASSERT_EQ(vyrhost::writeFileAtomic(f + "x", "partial"), 0);
        ASSERT_EQ(::rename((f + "x").c_str(), f.c_str()), 0);
    }
    // A writer still at work holds its temporary locked, from another process.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        int fd = ::open(live.c_str(), O_RDONLY);
        char c = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!::write(fds[1], &c, 1);
        ::pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(vyrhost::removeStaleTemps(p), 1);
    EXPECT_EQ(::access(stale.c_str(), F_OK), -1);
    EXPECT_EQ(::access(live.c_str(), F_OK), 0) << "a live writer's file stays";
    EXPECT_EQ(::access(other.c_str(), F_OK), 0) << "only this target's files";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(fds[0]);
    ::close(fds[1]);
    ASSERT_EQ(vyrhost::writeFileAtomic(p, "v"), 0);
    EXPECT_EQ(::access(live.c_str(), F_OK), -1) << "gone once its writer died";
}

TEST(AtomicFile, LongestNamesAreWrittenWholeToo) {
    vyrtest::TempDir tmp;
    for (size_t len : {245u, 246u, 255u}) {
        std::string p = tmp.dir() + "/" + std::string(len, 'n');
        ASSERT_EQ(vyrhost::writeFileAtomic(p, "v1"), 0) << len << ": " << std::strerror(errno);
        // A killed writer's temporary of this name is found by its cut prefix.
        std::string stale = tmp.dir() + "/" + std::string(std::min<size_t>(len, 245), 'n') + ".tmpQWERTY";
        ASSERT_EQ(vyrhost::writeFileAtomic(tmp.dir() + "/s", "partial"), 0);
        ASSERT_EQ(::rename((tmp.dir() + "/s").c_str(), stale.c_str()), 0);
        ASSERT_EQ(vyrhost::writeFileAtomic(p, "v2"), 0);
        std::string data;
        ASSERT_TRUE(vyrhost::readFile(p, &data));
        EXPECT_EQ(data, "v2");
        EXPECT_EQ(::access(stale.c_str(), F_OK), -1) << len;
        ASSERT_EQ(::unlink(p.c_str()), 0);
    }
}

TEST(AtomicFile, PlainOpenMode) {
    vyrtest::TempDir tmp;
    std::string existing = tmp.dir() + "/existing";
    ASSERT_EQ(vyrhost::writeFileAtomic(existing, "x", 0640), 0);
    std::string link = tmp.dir() + "/link";
    ASSERT_EQ(::symlink(existing.c_str(), link.c_str()), 0);
    mode_t saved = ::umask(027);
    EXPECT_EQ(vyrhost::plainOpenMode(existing), 0640u);
    EXPECT_EQ(vyrhost::plainOpenMode(tmp.dir() + "/new"), 0640u);
    ::umask(077);
    EXPECT_EQ(vyrhost::plainOpenMode(tmp.dir() + "/new"), 0600u);
    // A link is no file of its own: the path gets a new file's mode.
    EXPECT_EQ(vyrhost::plainOpenMode(link), 0600u);
    ::umask(saved);
}
