// The EMI controller: only the DDR spread ratio reaches the SoC.
#include <gtest/gtest.h>

#include "VyrCommonHal.h"
#include "VyrHalEMICtrl.h"
#include "vyrsoc/panel.h"
#include "vyrsoc/sim.h"

namespace sim = vyrsoc::sim;

namespace {

class Emi : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    VyrCommonEMICtrlInterface* emi = VyrCommonHal::getCommonEMICtrlInterface();
};

}  // namespace

TEST_F(Emi, SpreadEnableIsTheRatioAndPassesTheAnswer) {
    EXPECT_EQ(emi->setDdrSpreadEnable(VYR_FALSE), 0);
    EXPECT_EQ(emi->setDdrSpreadEnable(VYR_TRUE), 0);
    auto calls = sim::callsTo("AML_HAL_ENERGY_setDdrSpreadRatio");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, "0");
    EXPECT_EQ(calls[1].args, "1");
    EXPECT_EQ(sim::panel().get().ddrSpreadRatio, 1);
    sim::setResult("AML_HAL_ENERGY_setDdrSpreadRatio", -5);
    EXPECT_EQ(emi->setDdrSpreadEnable(VYR_TRUE), -5);
}

TEST_F(Emi, RatioReportsSuccessAndTheRestCallsNothing) {
    sim::setResult("AML_HAL_ENERGY_setDdrSpreadRatio", -1);
    EXPECT_EQ(emi->setDdrSpreadRatio(4), 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_ENERGY_setDdrSpreadRatio").at(0).args, "4");
    sim::clearCalls();
    EXPECT_EQ(emi->setGMACSpreadRatio(3), 0);
    EXPECT_EQ(emi->setDdrSpreadFreq(2), 0);
    EXPECT_EQ(emi->setGMACEnable(VYR_TRUE), 0);
    EXPECT_EQ(emi->setGMACSpreadEnable(VYR_TRUE), 0);
    EXPECT_EQ(emi->setGMACSpreadFreq(1), 0);
    EXPECT_EQ(emi->setCIEnable(VYR_TRUE), 0);
    EXPECT_TRUE(sim::calls().empty());
}
