// The simulated SoC's CEC family: the library's thread and its stop handshake
// on the caller's record, the "/dev/cec" driver behind the device seam, and
// frames handed out in feeding order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <vector>

#include "vyrhost/device_seam.h"
#include "vyrhost/unique_fd.h"
#include "vyrsoc/cec.h"

namespace sim = vyrsoc::sim;

// The record the library works on; the hardware layer defines it in the product.
aml_cec_hal gRecord{};
aml_cec_hal* hal_info = &gRecord;

namespace {

class SocCec : public ::testing::Test {
protected:
    void SetUp() override {
        sim::reset();
        gRecord = aml_cec_hal{};
        sim::installCecDevice();
    }
    void TearDown() override {
        __atomic_store_n(&gRecord.run, 0, __ATOMIC_RELEASE);
        unInit();
        sim::removeCecDevice();
        sim::reset();
    }
};

}  // namespace

TEST_F(SocCec, LibraryThreadSetsExitedOnceRunDrops) {
    for (bool exits : {true, false}) {
        sim::cec().edit([&](sim::CecState& s) { s.libraryExits = exits; });
        gRecord.exited = 0;
        __atomic_store_n(&gRecord.run, 1, __ATOMIC_RELEASE);
        ASSERT_EQ(init(), 0);
        EXPECT_EQ(__atomic_load_n(&gRecord.exited, __ATOMIC_ACQUIRE), 0);
        __atomic_store_n(&gRecord.run, 0, __ATOMIC_RELEASE);
        ASSERT_TRUE(sim::waitCecLibraryStopped(10000));
        unInit();  // joins the thread
        EXPECT_EQ(gRecord.exited, exits ? 1 : 0);
    }
    sim::queueResult("init", -1);
    EXPECT_EQ(init(), -1);
}

TEST_F(SocCec, DriverAnswersTheVendorRequestsAndThePing) {
    vyrhost::UniqueFd fd(vyrhost::deviceOpen("/dev/cec", O_RDWR));
    ASSERT_TRUE(fd);
    int type = 4;
    EXPECT_EQ(vyrhost::deviceIoctl(fd.get(), CEC_IOC_SET_DEV_TYPE, &type), 0);
    EXPECT_EQ(sim::cec().get().deviceType, 4);
    sim::cec().edit([](sim::CecState& s) { s.portCount = 40; });
    int count = 0;
    EXPECT_EQ(vyrhost::deviceIoctl(fd.get(), CEC_IOC_GET_PORT_NUM, &count), 0);
    EXPECT_EQ(count, 40);
    std::vector<hdmi_port_info> table(41, hdmi_port_info{HDMI_OUTPUT, -1, 0, 0, 0});
    EXPECT_EQ(vyrhost::deviceIoctl(fd.get(), CEC_IOC_GET_PORT_INFO, table.data()), 0);
    EXPECT_EQ(table[0].port_id, 1);
    EXPECT_EQ(table[0].physical_address, 0x1000);
    EXPECT_EQ(table[39].port_id, 40) << "the driver writes every port it reported";
    EXPECT_EQ(table[40].port_id, -1);

    unsigned char header = 0x05;
    EXPECT_EQ(vyrhost::deviceWrite(fd.get(), &header, 1), 0) << "acknowledged";
    sim::queueResult("cec_write", 1);
    EXPECT_EQ(vyrhost::deviceWrite(fd.get(), &header, 1), 1);
    EXPECT_EQ(vyrhost::deviceWrite(fd.get(), "ab", 2), -1);
    EXPECT_EQ(sim::cec().get().pings, (std::vector<unsigned char>{0x05, 0x05}));

    sim::setResult("cec_open", -1);
    EXPECT_EQ(vyrhost::deviceOpen("/dev/cec", O_RDWR), -1);
}

TEST_F(SocCec, FramesComeOutInOrderAndIdlePollsStayOutOfTheLog) {
    unsigned char buffer[16] = {};
    EXPECT_EQ(readRxMessage(buffer, 16), 0);
    EXPECT_EQ(sim::callCount("readRxMessage"), 0u);
    sim::feedCecFrame({0x40, 0x36});
    sim::feedCecFrame({0x4F, 0x82, 0x10, 0x00, 0x99});
    EXPECT_EQ(readRxMessage(buffer, 16), 2);
    EXPECT_EQ(buffer[1], 0x36);
    EXPECT_EQ(readRxMessage(buffer, 4), 4) << "cut to the room given";
    EXPECT_EQ(buffer[3], 0x00);
    EXPECT_EQ(sim::callCount("readRxMessage"), 2u);
    EXPECT_FALSE(sim::waitCecFramesTaken(0)) << "the reader has not come back yet";
    EXPECT_EQ(readRxMessage(buffer, 16), 0);
    EXPECT_TRUE(sim::waitCecFramesTaken(0));
}
