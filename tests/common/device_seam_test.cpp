// The device seam: real calls by default, the global hook, and a takeover of
// one path that answers only for the descriptors it handed out.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "vyrhost/device_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"

namespace {

class DeviceSeam : public ::testing::Test {
protected:
    void TearDown() override {
        vyrhost::takeOverDevice("/dev/fake", vyrhost::DeviceHook{});
        vyrhost::setDeviceHook(vyrhost::DeviceHook{});
    }

    // A takeover of "/dev/fake" that logs what reaches it.
    void takeOver() {
        vyrhost::DeviceHook device;
        device.open = [this](const std::string& path, int) {
            seen.push_back("open " + path);
            return memfd_create("fake", MFD_CLOEXEC);
        };
        device.write = [this](int, const void* buf, size_t len) {
            seen.push_back("write " + std::string(static_cast<const char*>(buf), len));
            return static_cast<ssize_t>(7);
        };
        device.ioctl = [this](int, unsigned long request, void*) {
            seen.push_back("ioctl " + std::to_string(request));
            return 3;
        };
        vyrhost::takeOverDevice("/dev/fake", device);
    }

    vyrtest::TempRoot root;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(DeviceSeam, RealCallsReachTheNodeUnderTheRoot) {
    root.write("/dev/node", "");
    vyrhost::UniqueFd fd(vyrhost::deviceOpen("/dev/node", O_RDWR));
    ASSERT_TRUE(fd);
    EXPECT_EQ(vyrhost::deviceWrite(fd.get(), "abc", 3), 3);
    EXPECT_EQ(root.read("/dev/node"), "abc");
    EXPECT_EQ(vyrhost::deviceOpen("/dev/missing", O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(DeviceSeam, TakeoverAnswersForItsOwnDescriptorsOnly) {
    root.write("/dev/node", "");
    takeOver();
    vyrhost::DeviceHook hook;
    hook.write = [this](int, const void*, size_t) {
        seen.push_back("hook write");
        return static_cast<ssize_t>(-1);
    };
    vyrhost::setDeviceHook(hook);

    vyrhost::UniqueFd fake(vyrhost::deviceOpen("/dev/fake", O_RDWR));
    vyrhost::UniqueFd node(vyrhost::deviceOpen("/dev/node", O_RDWR));
    ASSERT_TRUE(fake);
    ASSERT_TRUE(node);
    EXPECT_EQ(vyrhost::deviceWrite(fake.get(), "x", 1), 7);
    EXPECT_EQ(vyrhost::deviceIoctl(fake.get(), 42, nullptr), 3);
    EXPECT_EQ(vyrhost::deviceWrite(node.get(), "y", 1), -1);
    // Members the takeover leaves empty are the real calls on its descriptor.
    char byte = 0;
    EXPECT_EQ(vyrhost::deviceRead(fake.get(), &byte, 1), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"open /dev/fake", "write x", "ioctl 42", "hook write"}));
}

TEST_F(DeviceSeam, ClosedDescriptorNumberReusedElsewhereIsNoLongerTakenOver) {
    std::string file = root.write("/data/plain", "");
    takeOver();
    int number = -1;
    {
        vyrhost::UniqueFd fake(vyrhost::deviceOpen("/dev/fake", O_RDWR));
        ASSERT_TRUE(fake);
        number = fake.get();
    }  // closed without the seam
    vyrhost::UniqueFd plain(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_EQ(plain.get(), number) << "the lowest free number comes back";
    EXPECT_EQ(vyrhost::deviceWrite(plain.get(), "z", 1), 1);
    EXPECT_EQ(root.read("/data/plain"), "z");
    EXPECT_EQ(seen, std::vector<std::string>{"open /dev/fake"});
}

TEST_F(DeviceSeam, EndingTheTakeoverRestoresTheRealNode) {
    root.write("/dev/fake", "real");
    takeOver();
    vyrhost::UniqueFd fake(vyrhost::deviceOpen("/dev/fake", O_RDWR));
    vyrhost::takeOverDevice("/dev/fake", vyrhost::DeviceHook{});
    EXPECT_EQ(vyrhost::deviceWrite(fake.get(), "x", 1), 1) << "the memfd itself now";
    vyrhost::UniqueFd node(vyrhost::deviceOpen("/dev/fake", O_RDONLY));
    char text[8] = {};
    EXPECT_EQ(vyrhost::deviceRead(node.get(), text, sizeof text), 4);
    EXPECT_EQ(seen, std::vector<std::string>{"open /dev/fake"});
}

TEST(DeviceSeamKill, HookRecordsSignalsAndTheRealCallReachesOwnChild) {
    std::vector<std::pair<pid_t, int>> sent;
    vyrhost::setKillHook([&sent](pid_t pid, int sig) {
        sent.emplace_back(pid, sig);
        return 0;
    });
    EXPECT_EQ(vyrhost::deviceKill(1, SIGKILL), 0);
    vyrhost::setKillHook({});
    EXPECT_EQ(sent, (std::vector<std::pair<pid_t, int>>{{1, SIGKILL}}));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    EXPECT_EQ(vyrhost::deviceKill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}
