// GPIO, I2C, LSADC, LED and camera controllers, and the factory's objects
// for the board areas: the default class's sysfs GPIO driver on a fixture
// tree, the SoC class's control table over the simulated SoC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

#include "VyrCommonHal.h"
#include "VyrCommonLEDBase.h"
#include "VyrHalCamera.h"
#include "VyrHalDevCtrl.h"
#include "VyrHalGPIO.h"
#include "VyrHalI2C.h"
#include "VyrHalLsadc.h"
#include "VyrHalPmoc.h"
#include "VyrInternalHal.h"
#include "board_fixture.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrsoc/audio.h"
#include "vyrsoc/device.h"
#include "vyrsoc/sim.h"
#include "vyrtest/capture.h"

namespace sim = vyrsoc::sim;
using boardtest::Board;

namespace {

template <class Soc, class Base, class Interface>
void expectSocThenDefault(Interface* (*common)(), Interface* (*internal)(), const char* getter) {
    SCOPED_TRACE(getter);
    Interface* object = common();
    EXPECT_EQ(object, static_cast<Interface*>(Soc::instance()));
    if (internal != nullptr) {
        EXPECT_EQ(object, internal());
    }
    vyrhal::testhook::debugClientConnected(1);
    Interface* debugObject = common();
    vyrhal::testhook::debugClientDisconnected();
    EXPECT_EQ(dynamic_cast<Soc*>(debugObject), nullptr);
    EXPECT_NE(dynamic_cast<Base*>(debugObject), nullptr);
    EXPECT_EQ(object, common()) << "the SoC object comes back";
}

// Even where nothing should run or be written, the board's hooks and root are in place.
class BoardAreas : public Board {};

}  // namespace

TEST_F(BoardAreas, FactoryHandsOutTheSocClassesAndDefaultsInDebugMode) {
    expectSocThenDefault<VyrHalDevCtrl, VyrCommonDevCtrlBase>(
        &VyrCommonHal::getCommonDevCtrlInterface, &VyrInternalHal::getCommonDevCtrlInterface, "devctrl");
    expectSocThenDefault<VyrHalGPIO, VyrCommonGPIOBase>(&VyrCommonHal::getCommonGPIOInterface,
                                                        &VyrInternalHal::getCommonGPIOInterface, "gpio");
    expectSocThenDefault<VyrHalI2C, VyrCommonI2CBase>(&VyrCommonHal::getCommonI2cInterface,
                                                      &VyrInternalHal::getCommonI2cInterface, "i2c");
    expectSocThenDefault<VyrHalLsadc, VyrCommonLsadcBase>(&VyrCommonHal::getCommonLsadcInterface,
                                                          &VyrInternalHal::getCommonLsadcInterface, "lsadc");
    expectSocThenDefault<VyrHalPmoc, VyrCommonPmocBase>(&VyrCommonHal::getCommonPmocInterface,
                                                        &VyrInternalHal::getCommonPmocInterface, "pmoc");
    expectSocThenDefault<VyrHalCamera, VyrCommonCameraBase, VyrCommonCameraInterface>(
        &VyrCommonHal::getCommonCameraInterface, nullptr, "camera");
}

TEST_F(BoardAreas, DefaultsAnswerTheirAreasConvention) {
    vyrtest::CaptureFd out(1);
    VyrCommonGPIOBase gpio;
    VYR_BOOL level = VYR_TRUE;
    EXPECT_EQ(gpio.readBit(3, &level), -1);
    EXPECT_EQ(gpio.writeBit(3, VYR_TRUE), -1);
    EXPECT_EQ(gpio.setIntType(3, static_cast<VYR_MW_GPIO_INTTYPE_E>(0)), -1);
    EXPECT_EQ(gpio.setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_LED, 1), -1);
    VYR_MW_GPIO_CALLBACK_FUNC_S callback{nullptr, nullptr};
    EXPECT_EQ(gpio.registerGpioCallbackFunc(&callback), -2);
    EXPECT_EQ(gpio.unRegisterGpioCallbackFunc(&callback), -2);

    VyrCommonLEDBase led;
    U32 brightness = 0;
    EXPECT_EQ(led.led_set_brightness(0, 80), -2);
    EXPECT_EQ(led.led_get_brightness(0, &brightness), -2);
    EXPECT_EQ(brightness, 80u);
    EXPECT_EQ(led.led_turn_on(2, nullptr), -2);

    VyrCommonDevCtrlBase dev;
    SOC_PLATFORM_TYPE_E platform = SOC_PLATFORM_AMLOGIC_LINUX_TV;
    EXPECT_EQ(dev.getSocPlatformInfo(&platform), -2);
    EXPECT_EQ(platform, SOC_PLATFORM_DEFAULT);
    EXPECT_EQ(dev.getEmmcID(nullptr), -1);
    U32 temperature = 7;
    EXPECT_EQ(dev.getTemperature(&temperature, 0), -2);

    VyrCommonPmocBase pmoc;
    VYR_MW_WAKEUP_MODE_E mode = VYR_MW_PMOC_WKUP_CEC;
    EXPECT_EQ(pmoc.getWakeupMode(&mode, nullptr), -1);
    EXPECT_EQ(pmoc.kernelSuspend(), -2);
    EXPECT_EQ(mode, VYR_MW_PMOC_WKUP_CEC);

    EXPECT_EQ(VyrHalCamera::instance()->init(), -2);
    EXPECT_EQ(VyrHalCamera::instance()->PtzCameraInterfaceInit(nullptr), -1);

    std::string text = out.finish();
    for (const char* line : {
             "[I:ATVMW@Common_gpio]function: readBit ,line ",
             "[I:ATVMW@Common_gpio]function: registerGpioCallbackFunc ,line ",
             "[I:ATVMW@ledBase][led_set_brightness:",
             "] led = 0\n\n",
             "] invalid argv\n\n",
             "[I:ATVMW@Common_devctrl]function: getSocPlatformInfo ,line ",
             ",use default platform\n\n",
             "[I:ATVMW@Common_pmoc]function: kernelSuspend ,line ",
             "[I:ATVMW@Camera]function: init ,line ",
             "[PtzCameraInterfaceInit,",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    EXPECT_EQ(text.find("function: getTemperature"), std::string::npos) << "a silent default";
}

class Gpio : public Board {
protected:
    VyrHalGPIO* gpio = VyrHalGPIO::instance();
};

TEST_F(Gpio, DefaultDriverOnTheSysfsFiles) {
    vyrtest::CaptureFd out(1);  // the default lines
    VyrCommonGPIOBase driver;
    root().write("/sys/class/gpio/export", "");
    root().write("/sys/class/gpio/unexport", "");

    // An exported line: only the direction file is written, in one step.
    root().write("/sys/class/gpio/gpio12/direction", "in\n");
    EXPECT_EQ(driver.setGpioOutput(12, VYR_TRUE), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/gpio12/direction"), "high");
    EXPECT_EQ(root().read("/sys/class/gpio/export"), "");

    // A line not yet exported is exported first.
    EXPECT_EQ(driver.gpio_export(205), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/export"), "205");
    EXPECT_EQ(driver.gpio_unexport(205), 0) << "not exported: nothing to do";
    EXPECT_EQ(root().read("/sys/class/gpio/unexport"), "");
    EXPECT_EQ(driver.gpio_unexport(12), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/unexport"), "12");
    EXPECT_EQ(driver.setGpioOutput(206, VYR_TRUE), -1) << "exported, but the kernel made no line";

    // Directions read back; anything but "in" or "out" leaves the cell alone.
    struct Read {
        const char* direction;
        S32 result;
        VYR_BOOL input;
    } reads[] = {{"in\n", 0, VYR_TRUE},
                 {"out\n", 0, VYR_FALSE},
                 {"in", 0, VYR_TRUE},
                 {"high\n", -1, VYR_TRUE},
                 {"", -1, VYR_TRUE}};
    for (const Read& r : reads) {
        root().write("/sys/class/gpio/gpio12/direction", r.direction);
        VYR_BOOL input = VYR_TRUE;
        EXPECT_EQ(driver.getDir(12, &input), r.result) << r.direction;
        EXPECT_EQ(input, r.input) << r.direction;
    }

    // Levels: one character, "0" low and anything else high.
    struct Level {
        const char* value;
        S32 result;
        VYR_BOOL high;
    } levels[] = {{"0\n", 0, VYR_FALSE}, {"1\n", 0, VYR_TRUE}, {"7", 0, VYR_TRUE}, {"", -1, VYR_FALSE}};
    for (const Level& l : levels) {
        root().write("/sys/class/gpio/gpio12/value", l.value);
        VYR_BOOL high = VYR_FALSE;
        EXPECT_EQ(driver.getGpioInput(12, &high), l.result) << l.value;
        EXPECT_EQ(high, l.high) << l.value;
    }
    EXPECT_EQ(driver.gpio_set_value_high(12), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/gpio12/value"), "1");
    EXPECT_EQ(driver.setDir(12, VYR_TRUE), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/gpio12/direction"), "in");
    EXPECT_EQ(driver.setDir(12, VYR_FALSE), 0);
    EXPECT_EQ(root().read("/sys/class/gpio/gpio12/direction"), "out");

    // A file that cannot be written, and a path too long for the driver.
    root().mkdir("/sys/class/gpio/gpio13/direction");
    EXPECT_EQ(driver.gpio_direction_output_low(13), -1);
    std::string deep = "/" + std::string(240, 'd');
    root().write(deep + "/sys/class/gpio/gpio12/direction", "in\n");
    std::string saved = getenv("VYR_ROOT");
    setenv("VYR_ROOT", (saved + deep).c_str(), 1);
    ASSERT_GE((saved + deep + "/sys/class/gpio/gpio12/direction").size(), 256u);
    S32 tooLong = driver.gpio_direction_input(12);
    setenv("VYR_ROOT", saved.c_str(), 1);
    EXPECT_EQ(tooLong, -1);
    EXPECT_EQ(root().read(deep + "/sys/class/gpio/gpio12/direction"), "in\n");
}

TEST_F(Gpio, LinesGoThroughTheSocFunctions) {
    EXPECT_EQ(gpio->setGpioOutput(30, VYR_TRUE), 0);
    sim::GpioLine line = sim::device().get().gpio[30];
    EXPECT_EQ(line.isOutput, 1);
    EXPECT_EQ(line.output, 1);
    VYR_BOOL high = VYR_FALSE;
    EXPECT_EQ(gpio->getGpioOutput(30, &high), 0);
    EXPECT_EQ(high, VYR_TRUE);
    EXPECT_EQ(gpio->getGpioInput(30, &high), -1) << "an output is not read as input";
    VYR_BOOL input = VYR_TRUE;
    EXPECT_EQ(gpio->getDir(30, &input), 0);
    EXPECT_EQ(input, VYR_FALSE);
    sim::setResult("AML_HAL_GPIO_SetGpioOutput", -5);
    EXPECT_EQ(gpio->setGpioOutput(30, VYR_FALSE), -1);
    EXPECT_EQ(gpio->setIntEnable(30, VYR_TRUE), 0);
}

TEST_F(Gpio, ControlTableDrivesTheBoardFunctions) {
    const char kBacklight[] = "/sys/class/aml_bl/power";
    const char kLed[] = "/sys/class/leds/sys-led/brightness";
    root().write(kBacklight, "");
    root().write(kLed, "");

    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT, 1), 0);
    EXPECT_EQ(root().read(kBacklight), "1");
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT, 0), 0);
    EXPECT_EQ(root().read(kBacklight), "0");
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_LED, 5), 0);
    EXPECT_EQ(root().read(kLed), "1");

    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_LOCAL_SPEAKER_POWER, 1), 0);
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_LOCAL_SPEAKER_POWER, 0), 0);
    EXPECT_EQ(runs(), (std::vector<std::vector<std::string>>{{"tinymix", "set", "87", "0"},
                                                             {"tinymix", "set", "87", "1"}}));

    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_AMP_MUTE, 1), 0);
    EXPECT_EQ(sim::audio().get().ampMute, 1);
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET, 1), 0);
    EXPECT_EQ(sim::device().get().gpio[69].isOutput, 1);
    EXPECT_EQ(sim::device().get().gpio[69].output, 1);
    U8 value = 7;
    EXPECT_EQ(gpio->getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET, &value), -1) << "an output";
    EXPECT_EQ(value, 7);
    sim::setResult("AML_HAL_GPIO_SetGpioOutput", -1);
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_AMP_RESET, 0), -1);

    sim::clearCalls();
    size_t runsBefore = runs().size();
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_WIFI_POWER, 1), -1);
    EXPECT_TRUE(boardtest::log().empty()) << "touches nothing";
    EXPECT_EQ(runs().size(), runsBefore);

    ASSERT_EQ(unlink(root().path(kBacklight).c_str()), 0);
    root().mkdir(kBacklight);
    EXPECT_EQ(gpio->setControlGpioOutputValue(VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT, 1), -1) << "unwritable";
}

TEST_F(Gpio, LedInputIsLineSevenAndRefusesAnOutput) {
    U8 value = 9;
    sim::device().edit([](sim::DeviceState& s) { s.gpio[7].input = 1; });
    EXPECT_EQ(gpio->getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE_LED, &value), 0);
    EXPECT_EQ(value, 1);
    sim::device().edit([](sim::DeviceState& s) { s.gpio[7].isOutput = 1; });
    value = 9;
    EXPECT_EQ(gpio->getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE_LED, &value), -1);
    EXPECT_EQ(value, 9);
    EXPECT_EQ(gpio->getControlGpioInputValue(VYR_MW_GPIO_CONTROL_TYPE_BACKLIGHT, &value), -1);
    EXPECT_EQ(value, 9);
}

TEST_F(Gpio, I2cTransfersAndTheAcceptedRest) {
    VyrHalI2C* i2c = VyrHalI2C::instance();
    U8 buf[2] = {0x12, 0x34};
    EXPECT_EQ(i2c->write(1, 0x50, 0x10, 1, buf, 2), -1) << "no device on the bus";
    sim::device().edit([](sim::DeviceState& s) { s.i2cDevices.insert({1, 0x50}); });
    EXPECT_EQ(i2c->write(1, 0x50, 0x10, 1, buf, 2), 0);
    U8 back[2] = {0, 0};
    EXPECT_EQ(i2c->read(1, 0x50, 0x10, 1, back, 2), 0);
    EXPECT_EQ(back[0], 0x12);
    EXPECT_EQ(back[1], 0x34);
    EXPECT_EQ(i2c->read(1, 0x50, 0x10, 5, back, 2), -1) << "a register address of 5 bytes";

    U8 untouched = 0xA5;
    EXPECT_EQ(i2c->EepReadByte(0, &untouched), 0);
    EXPECT_EQ(untouched, 0xA5);
    U32 count = 77;
    EXPECT_EQ(i2c->getCapability(&count), 0);
    EXPECT_EQ(count, 77u);
    U32 adc = 5;
    EXPECT_EQ(VyrHalLsadc::instance()->getValue(0, &adc), 0);
    EXPECT_EQ(adc, 5u);
}
