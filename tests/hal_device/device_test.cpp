// Device access functions on a fixture tree and the simulated SoC: chip
// temperature, I2C register addresses, GPIO lines, watchdog and the boot
// loader's environment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "amlapi_device.h"
#include "vyrsoc/device.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

namespace {

class Device : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    vyrtest::TempRoot root;
};

const char kZone0[] = "/sys/class/thermal/thermal_zone0/temp";
const char kZone1[] = "/sys/class/thermal/thermal_zone1/temp";
const char kZone2[] = "/sys/class/thermal/thermal_zone2/temp";

}  // namespace

TEST_F(Device, ChipTemperatureIsTheHottestZone) {
    struct Case {
        const char* zone0;
        const char* zone1;
        const char* zone2;
        unsigned int degrees;
        S32 result;
    } cases[] = {
        {"47800\n", nullptr, nullptr, 47, 0},  // only zone 0
        {nullptr, nullptr, "51000", 51, -1},   // zone 0 missing: reported, but a failure
        {"40000", "62999", "50000", 62, 0},    // truncated toward zero
        {nullptr, nullptr, nullptr, 0, -1},
    };
    for (const Case& c : cases) {
        vyrtest::TempRoot caseRoot;
        if (c.zone0) caseRoot.write(kZone0, c.zone0);
        if (c.zone1) caseRoot.write(kZone1, c.zone1);
        if (c.zone2) caseRoot.write(kZone2, c.zone2);
        unsigned int temp = 999;
        vyrtest::CaptureFd err(2);
        EXPECT_EQ(DevGetChipTemperature(&temp), c.result) << c.degrees;
        std::string log = err.finish();
        EXPECT_EQ(temp, c.degrees);
        if (!c.zone1) {
            EXPECT_NE(log.find("get zone1 temperature error or zone1 is not exist."), std::string::npos);
        }
        if (!c.zone0) {
            EXPECT_NE(log.find("E/hdi_device: DevGetChipTemperature, get zone0 temperature error!!!"),
                      std::string::npos);
        }
    }
}

TEST_F(Device, I2cRegisterAddressGoesMostSignificantFirst) {
    sim::device().edit([](sim::DeviceState& s) { s.i2cDevices.insert({2, 0x36}); });
    unsigned char data[2] = {0xAA, 0xBB};
    for (unsigned int bad : {0u, 5u}) {
        EXPECT_EQ(I2CWrite(2, 0x36, 0x1234, bad, data, 2), -1);
        EXPECT_EQ(I2CRead(2, 0x36, 0x1234, bad, data, 2), -1);
    }
    EXPECT_EQ(sim::callCount("AML_HAL_I2C_Write") + sim::callCount("AML_HAL_I2C_Read"), 0u)
        << "bus never reached";

    struct Case {
        unsigned int reg;
        unsigned int count;
        const char* bytes;
    } cases[] = {
        {0x1234, 2, "12 34"}, {0x1234, 1, "34"}, {0x0102A0B0, 4, "01 02 a0 b0"}, {0xAB, 3, "00 00 ab"}};
    for (const Case& c : cases) {
        sim::clearCalls();
        EXPECT_EQ(I2CWrite(2, 0x36, c.reg, c.count, data, 2), 0);
        ASSERT_EQ(sim::callCount("AML_HAL_I2C_Write"), 1u);
        EXPECT_EQ(sim::callsTo("AML_HAL_I2C_Write")[0].args,
                  "2, 0x36, " + std::string(c.bytes) + ", " + std::to_string(c.count) + ", 2, aa bb");
    }
    unsigned char back[2] = {0, 0};
    EXPECT_EQ(I2CRead(2, 0x36, 0x1234, 2, back, 2), 0);
    EXPECT_EQ(back[0], 0xAA);
    EXPECT_EQ(back[1], 0xBB);
    sim::queueResult("AML_HAL_I2C_Read", -7);
    EXPECT_EQ(I2CRead(2, 0x36, 0x1234, 2, back, 2), -7) << "the library's answer passes through";
}

TEST_F(Device, GpioLinesAndTheirFailures) {
    EXPECT_EQ(GPIOSetDirection(10, VYR_FALSE), 0);  // output
    EXPECT_EQ(GPIOSetOutput(10, VYR_TRUE), 0);
    VYR_BOOL cell = static_cast<VYR_BOOL>(7);
    EXPECT_EQ(GPIOGetInput(10, &cell), -1) << "an output line has no input";
    EXPECT_EQ(cell, static_cast<VYR_BOOL>(7));
    EXPECT_EQ(sim::callCount("AML_HAL_GPIO_ReadBit"), 0u);
    EXPECT_EQ(GPIOGetOutput(10, &cell), 0);
    EXPECT_EQ(cell, VYR_TRUE);
    EXPECT_EQ(GPIOGetDirection(10, &cell), 0);
    EXPECT_EQ(cell, VYR_FALSE);

    sim::device().edit([](sim::DeviceState& s) { s.gpio[11].input = 1; });
    EXPECT_EQ(GPIOSetDirection(11, VYR_TRUE), 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_GPIO_SetDir").back().args, "11, 0") << "the library takes 0 for input";
    EXPECT_EQ(GPIOGetInput(11, &cell), 0);
    EXPECT_EQ(cell, VYR_TRUE);

    // Any answer but 0 or 1 is a failure that leaves the cell.
    cell = static_cast<VYR_BOOL>(7);
    sim::setResult("AML_HAL_GPIO_ReadBit", 3);
    EXPECT_EQ(GPIOReadBit(11, &cell), -1);
    EXPECT_EQ(GPIOGetInput(11, &cell), -1);
    sim::setResult("AML_HAL_GPIO_GetGpioOutput", -1);
    EXPECT_EQ(GPIOGetOutput(10, &cell), -1);
    sim::setResult("AML_HAL_GPIO_GetDir", 2);
    EXPECT_EQ(GPIOGetDirection(10, &cell), -1);
    EXPECT_EQ(cell, static_cast<VYR_BOOL>(7));
}

TEST_F(Device, WatchdogEnablesOnlyOnTrue) {
    EXPECT_EQ(DevSetWatchDog(VYR_TRUE), 0);
    EXPECT_EQ(sim::device().get().watchdogEnabled, 1);
    EXPECT_EQ(DevSetWatchDog(static_cast<VYR_BOOL>(2)), 0);
    EXPECT_EQ(sim::device().get().watchdogEnabled, 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_WDG_Enable").back().args, "0");
    EXPECT_EQ(DevClearWatchDog(), 0);
    EXPECT_EQ(DevClearWatchDog(), 0);
    EXPECT_EQ(sim::device().get().watchdogFeeds, 2);
    sim::queueResult("AML_HAL_WDG_Clear", -3);
    EXPECT_EQ(DevClearWatchDog(), -3);
}

TEST_F(Device, BootEnvironmentRoundTrip) {
    root.mkdir("/dev");
    EXPECT_EQ(DevSetUbootEnv("ubootenv.var.ispanelon", "true"), 0);
    char value[DEV_UBOOTENV_VALUE_SIZE] = {0};
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.ispanelon", value), 0);
    EXPECT_STREQ(value, "true");
    EXPECT_EQ(root.read("/dev/ubootenv"), "ubootenv.var.ispanelon=true\n");

    std::strcpy(value, "kept");
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.missing", value), -1);
    EXPECT_STREQ(value, "kept");

    sim::clearCalls();
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.ispanelon", nullptr), -1);
    EXPECT_EQ(sim::callCount("Ubootenv::Ubootenv"), 0u) << "no environment object for a null buffer";

    vyrtest::TempRoot noDev;  // no folder for the environment: the update fails
    EXPECT_EQ(DevSetUbootEnv("ubootenv.var.x", "1"), -1);
}

TEST_F(Device, LongBootVariableNeverPassesTheBuffer) {
    root.write("/dev/ubootenv", "ubootenv.var.long=" + std::string(400, 'L') + "\n");
    std::vector<unsigned char> area(3 * DEV_UBOOTENV_VALUE_SIZE, 0xAB);
    char* value = reinterpret_cast<char*>(&area[DEV_UBOOTENV_VALUE_SIZE]);
    EXPECT_EQ(DevGetUbootEnv("ubootenv.var.long", value), 0);
    EXPECT_EQ(std::string(value), std::string(DEV_UBOOTENV_VALUE_SIZE - 1, 'L'));
    for (int i = 0; i < DEV_UBOOTENV_VALUE_SIZE; ++i) {
        ASSERT_EQ(area[i], 0xAB) << i;
        ASSERT_EQ(area[2 * DEV_UBOOTENV_VALUE_SIZE + i], 0xAB) << i;
    }
    unsigned char small[24];
    std::memset(small, 0xAB, sizeof small);
    EXPECT_EQ(DevGetUbootEnvBounded("ubootenv.var.long", reinterpret_cast<char*>(small), 16), 0);
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(small)), 15u);
    for (size_t i = 16; i < sizeof small; ++i) {
        EXPECT_EQ(small[i], 0xAB) << i;
    }
}

TEST_F(Device, ChipDataPassesThroughTheLibrary) {
    root.write("/sys/block/mmcblk0/device/cid", "150100414a4e423452039eb1d2e2a200\n");
    char id[DEV_EMMC_ID_SIZE] = {0};
    EXPECT_EQ(DevGetEMMCID(id), 0);
    EXPECT_STREQ(id, "150100414a4e423452039eb1d2e2a200\n");
    vyrtest::TempRoot empty;
    EXPECT_EQ(DevGetEMMCID(id), -1);

    char chip[AML_CHIP_ID_SIZE] = {0};
    EXPECT_EQ(DevGetChipID(chip), 0);
    EXPECT_STREQ(chip, sim::device().get().chipId.c_str());

    sim::device().edit([](sim::DeviceState& s) {
        s.panelWidth = 3840;
        s.panelHeight = 2160;
    });
    int w = 0, h = 0;
    EXPECT_EQ(DevGetPanelTimming(&w, &h), 0);
    EXPECT_EQ(w, 3840);
    EXPECT_EQ(h, 2160);
    sim::queueResult("AML_HAL_Get_Panel_Timming", -4);
    EXPECT_EQ(DevGetPanelTimming(&w, &h), -1);

    char dir[] = "/factory/logo";
    EXPECT_EQ(DevUpdateLogoImg(dir), 0);
    EXPECT_EQ(sim::device().get().logoUpdates, std::vector<std::string>{"/factory/logo"});
    EXPECT_EQ(SetLedDisturbingMode(1), -1);
}
