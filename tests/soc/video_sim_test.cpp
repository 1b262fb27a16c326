// The simulated video layer, the receiver's EDID storage and the detection
// utilities: state kept by the setters, refused calls, and a real epoll set
// over a FIFO standing for a detection device.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "vyrsoc/edid.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/tvutils.h"
#include "vyrsoc/video_layer.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

class SocVideo : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
};

TEST_F(SocVideo, LayerKeepsWhatWasSetUnlessRefused) {
    EXPECT_EQ(AML_HAL_Tvin_SetVideoAxis(1, 2, 3, 4), 0);
    int axis[4] = {9, 9, 9, 9};
    EXPECT_EQ(AML_HAL_Tvin_GetVideoAxis(&axis[0], &axis[1], &axis[2], &axis[3]), 0);
    EXPECT_EQ(std::vector<int>(axis, axis + 4), (std::vector<int>{1, 2, 3, 4}));
    sim::queueResult("AML_HAL_Tvin_SetVideoCrop", -1);
    EXPECT_EQ(AML_HAL_Tvin_SetVideoCrop(8, 8, 8, 8), -1);
    EXPECT_EQ(sim::videoLayer().get().cropTop, 0) << "a refused call changes nothing";
    EXPECT_EQ(AML_HAL_Tvin_GetVideoAxis(nullptr, &axis[1], &axis[2], &axis[3]), -1);
    int width = 0, height = 0, aspect = 0;
    EXPECT_EQ(AML_HAL_Tvin_GetPanelResolution(&width, &height), 0);
    EXPECT_EQ(AML_HAL_Tvin_GetPanelAspect(&aspect), 0);
    EXPECT_EQ(width * 10000 + height, 1920 * 10000 + 1080);
    EXPECT_EQ(aspect, 1);
}

TEST_F(SocVideo, EdidStorageKeepsTheBins) {
    std::vector<char> data(3 * sim::kEdidBinSize, 7);
    EXPECT_EQ(SSMSetHDMIEdid(3, data.data(), 1), 0);
    EXPECT_EQ(sim::edid().get().bins.size(), data.size());
    EXPECT_EQ(sim::edid().get().type, 1);
    EXPECT_EQ(SSMSetHDMIEdid(0, data.data(), 0), -1);
    EXPECT_EQ(SSMSetHDMIEdid(9, data.data(), 0), -1);
    EXPECT_EQ(SSMSetHDMIEdid(1, nullptr, 0), -1);
    EXPECT_EQ(sim::edid().get().binCount, 3);
    std::vector<unsigned char> port(sim::kEdidBinSize, 2);
    EXPECT_EQ(SSMSetHDMIEdidFromBuffer(port.data(), 1), 0);
    EXPECT_EQ(sim::edid().get().perPort.at(1), port);
    EXPECT_EQ(SSMSetHDMIEdidFromBuffer(nullptr, 1), -1);
}

TEST_F(SocVideo, DetectionSetSeesADeviceEvent) {
    vyrtest::TempRoot root;
    root.mkdir("/dev");
    ASSERT_EQ(mkfifo(root.path("/dev/hdmirx0").c_str(), 0600), 0);
    Epoll set(30, 0);
    EXPECT_EQ(set.add(0, nullptr), -1) << "no set yet";
    ASSERT_EQ(set.create(), 0);
    CFile device;
    int fd = device.openFile("/dev/hdmirx0");
    ASSERT_GT(fd, 0);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ASSERT_EQ(set.add(fd, &event), 0);
    epoll_event ready{};
    EXPECT_EQ(epoll_wait(set.getFd(), &ready, 1, 0), 0);
    ASSERT_EQ(write(fd, "x", 1), 1);
    EXPECT_EQ(epoll_wait(set.getFd(), &ready, 1, 0), 1);
    EXPECT_EQ(ready.data.fd, fd);
    CFile missing;
    EXPECT_EQ(missing.openFile("/dev/avin_detect"), -1);
    ASSERT_EQ(symlink(root.path("/dev/hdmirx0").c_str(), root.path("/dev/amvideo_poll").c_str()), 0);
    EXPECT_EQ(missing.openFile("/dev/amvideo_poll"), -1) << "links are not followed";
    EXPECT_EQ(sim::callsTo("CFile::openFile").size(), 3u);
}
