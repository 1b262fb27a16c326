// The panel controller: the three areas in the factory, the panel choice from
// board.ini and the EEPROM index on a fixture root, and the attribute cache
// of the panel function layer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "VyrCommonEMICtrlBase.h"
#include "VyrCommonHal.h"
#include "VyrCommonPQCtrlBase.h"
#include "VyrCommonPanelCtrlBase.h"
#include "VyrHalEMICtrl.h"
#include "VyrHalPQCtrl.h"
#include "VyrHalPanelCtrl.h"
#include "VyrInternalHal.h"
#include "amlapi_panel.h"
#include "vyrflasheep.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrsoc/panel.h"
#include "vyrsoc/sim.h"
#include "vyrsoc/sysfs.h"
#include "vyrtest/capture.h"
#include "vyrtest/flash_image.h"

namespace sim = vyrsoc::sim;
using flasheeptest::FlashImage;

namespace {

const char kBoard[] = "/factory/atv/panel/M5500_TVA/";
const char kPq[] = "/factory/atv/panel/M5500_TVA/pq/";

const char kThreePanels[] =
    "[PANEL_INFO]\nMAX_PROJECT_ID = 3\n1 = PA\n2 = PB\n3 = PC\n"
    "[PANEL_SIZE]\n1 = 32\n2 = 43\n3 = 55\n";

std::string panelIni(const char* model, const char* intf, int drvCurrent = 0, int intfType = 0) {
    return std::string("[lcd_Attr]\nmodel_name = ") + model + "\ninterface = " + intf +
           "\ndrv_current = " + std::to_string(drvCurrent) + "\nintf_type = " + std::to_string(intfType) +
           "\nwidth = 3840\nheight = 2160\n";
}

using flasheeptest::Block;

class Panel : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override {
        VyrFlashEepClose();
        sim::reset();
    }
    vyrtest::TempRoot& root() { return image.root(); }
    // The boot loader's codes, the panel index bytes 516..519 and the board's panel list.
    void board(const std::string& model, const std::string& type, uint8_t index, const char* boardIni) {
        root().write("/dev/ubootenv", "ubootenv.var.ro.build.vyrmodel=" + model +
                                          "\nubootenv.var.ro.build.vyrtype=" + type + "\n");
        Block block =
            FlashImage::makeBlock(0x00, {{516 - 512, 0}, {517 - 512, 0}, {518 - 512, 0}, {519 - 512, index}});
        image.writeCopy(1, true, block);
        image.writeCopy(1, false, block);
        ASSERT_EQ(VyrFlashEepOpen(), 0);
        if (boardIni != nullptr) {
            root().write(std::string(kBoard) + "board.ini", boardIni);
        }
    }
    FlashImage image{0x00};
    VyrHalPanelCtrl* panel = VyrHalPanelCtrl::instance();
    VYR_MW_PANEL_INIT_PARAM_S param{};
};

}  // namespace

TEST(PanelFactory, GettersHandOutTheSocControllersAndDefaultsInDebugMode) {
    EXPECT_EQ(VyrCommonHal::getCommonPanelCtrlInterface(), VyrHalPanelCtrl::instance());
    EXPECT_EQ(VyrCommonHal::getCommonPQCtrlInterface(), VyrHalPQCtrl::instance());
    EXPECT_EQ(VyrCommonHal::getCommonEMICtrlInterface(), VyrHalEMICtrl::instance());
    EXPECT_EQ(VyrInternalHal::getCommonPanelCtrlInterface(), VyrHalPanelCtrl::instance());
    EXPECT_EQ(VyrInternalHal::getCommonPQCtrlInterface(), VyrHalPQCtrl::instance());

    vyrhal::testhook::debugClientConnected(2);
    VyrCommonPanelCtrlInterface* panel = VyrCommonHal::getCommonPanelCtrlInterface();
    VyrCommonPQCtrlInterface* pq = VyrCommonHal::getCommonPQCtrlInterface();
    VyrCommonEMICtrlInterface* emi = VyrCommonHal::getCommonEMICtrlInterface();
    vyrhal::testhook::debugClientDisconnected();
    EXPECT_EQ(dynamic_cast<VyrHalPanelCtrl*>(panel), nullptr);
    EXPECT_EQ(dynamic_cast<VyrHalPQCtrl*>(pq), nullptr);
    EXPECT_EQ(dynamic_cast<VyrHalEMICtrl*>(emi), nullptr);
    ASSERT_NE(dynamic_cast<VyrCommonPanelCtrlBase*>(panel), nullptr);
    ASSERT_NE(dynamic_cast<VyrCommonPQCtrlBase*>(pq), nullptr);
    ASSERT_NE(dynamic_cast<VyrCommonEMICtrlBase*>(emi), nullptr);

    // The defaults: the panel's carry the I2C tag and check no pointer.
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(panel->getPowerOn(nullptr), -2);
    EXPECT_EQ(emi->setCIEnable(VYR_TRUE), -2);
    EXPECT_EQ(pq->setContrast(3), -2);
    VYR_MW_SUPPORT_SWITCH_MODE_E mode = VYR_MW_SUPPORT_SWITCH_MODE_ON_OFF;
    EXPECT_EQ(pq->getCMDSupportedMode(VYR_MW_CMD_SUPPORT_MPEG_NOISE, &mode), -2);
    EXPECT_EQ(mode, VYR_MW_SUPPORT_SWITCH_MODE_BUTT);
    EXPECT_EQ(pq->getBackLight(nullptr), -1);
    std::string text = out.finish();
    EXPECT_NE(text.find("[I:ATVMW@Common_i2c]function: getPowerOn ,line "), std::string::npos) << text;
    EXPECT_NE(text.find("[I:ATVMW@Common_emi]function: setCIEnable ,line "), std::string::npos) << text;
    EXPECT_EQ(text.find("setContrast"), std::string::npos) << "a silent default";
    EXPECT_NE(text.find("[getBackLight,"), std::string::npos) << text;
}

TEST_F(Panel, ChoosesThePanelOfTheEepromIndex) {
    board("M5500", "TVA", 2, kThreePanels);
    root().write("/atv/db/aml_panel.ini", panelIni("X", "Y"));
    root().write(std::string(kPq) + "PC/aml_panel.ini", panelIni("LC550", "VBYONE"));
    root().write(std::string(kPq) + "PC/tvconfig.conf", "cfg\n");
    root().write("/sys/class/display/mode", "1080p60hz");

    EXPECT_EQ(panel->setInitParam(param), 0);
    EXPECT_EQ(panel->init(), 0);
    char id[16];
    std::memset(id, 'x', sizeof id);
    EXPECT_EQ(panel->getPanelID(id), 0);
    EXPECT_STREQ(id, "PC");
    char size[3] = {'x', 'x', 'x'};
    EXPECT_EQ(panel->getPanelSize(size), 0);
    EXPECT_EQ(std::string(size, 3), "55x") << "two characters, no terminator";
    U32 total = 0, index = 0;
    EXPECT_EQ(panel->getTotalNum(&total, &index), 0);
    EXPECT_EQ(total, 3u);
    EXPECT_EQ(index, 2u);
    std::string description = "old";
    EXPECT_EQ(panel->getDescription(description), 0);
    EXPECT_EQ(description, std::string(kPq) + "PC/aml_panel.ini/LC550/VBYONE");
    EXPECT_EQ(sim::callsTo("tv_config_load").at(0).args, std::string(kPq) + "PC/tvconfig.conf");
    EXPECT_EQ(sim::callsTo("AML_HAL_PANEL_Parse_Ini").at(0).args, "/atv/db/aml_panel.ini");

    // The saved display mode goes back on power-up, in this order.
    for (const char* file : {"/sys/power/early_suspend_trigger", "/sys/class/lcd/enable"}) {
        root().write(file, "");
    }
    sim::clearCalls();
    EXPECT_EQ(panel->setPowerOnVsync(VYR_TRUE), 0);
    EXPECT_EQ(panel->setPowerOnVsync(VYR_FALSE), 0);
    std::vector<std::string> writes;
    for (const sim::Call& call : sim::callsTo("tvWriteSysfs")) {
        writes.push_back(call.args);
    }
    EXPECT_EQ(writes, (std::vector<std::string>{
                          "/sys/power/early_suspend_trigger, 0", "/sys/class/lcd/enable, 1",
                          "/sys/class/display/mode, 1080p60hz", "/sys/class/display/mode, dummy_p",
                          "/sys/class/lcd/enable, 0", "/sys/power/early_suspend_trigger, 1"}));
}

TEST_F(Panel, IndexAndCountFromTheBoardFile) {
    struct Case {
        const char* boardIni;
        uint8_t index;
        unsigned total;
        unsigned chosen;
        const char* name;
    } cases[] = {
        {kThreePanels, 7, 3, 0, "PA"},  // beyond the list: the first panel
        {"[PANEL_INFO]\nMAX_PROJECT_ID = 258\n1 = PA\n2 = PB\n3 = PC\n", 1, 2, 1, "PB"},  // low 8 bits
        {"[PANEL_INFO]\nMAX_PROJECT_ID = 3\n1 = PA\n3 = PC\n", 1, 2, 1, ""},              // a gap
        {"[PANEL_INFO]\nMAX_PROJECT_ID = 0\n", 0, 0, 0, ""},                              // no panel
        {"[PANEL_INFO]\nMAX_PROJECT_ID = 3\n1 = ..\n2 = ../x\n3 = PC\n", 0, 1, 0, ""},    // names that leave
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boardIni);
        VyrFlashEepClose();
        board("M5500", "TVA", c.index, c.boardIni);
        panel->getVyrmode_type();
        EXPECT_EQ(panel->loadBoardIniFile(), 0);
        U32 total = 99, index = 99;
        panel->getTotalNum(&total, &index);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(index, c.chosen);
        EXPECT_STREQ(panel->getCurrentPanelName(), c.name);
        char size[4] = {'x', 'x', 'x', 'x'};
        panel->getPanelSize(size);
        if (c.name[0] == '\0') {
            EXPECT_EQ(size[0], '\0') << "no size either";
        }
    }
}

TEST_F(Panel, BoardCodesChooseTheFolder) {
    // Model "0": board.ini would sit at the panel root, where there is none.
    board("0", "TVA", 0, kThreePanels);
    panel->getVyrmode_type();
    EXPECT_EQ(panel->loadBoardIniFile(), -1);
    EXPECT_EQ(panel->setInitParam(param), 0);
    EXPECT_STREQ(panel->getCurrentPanelName(), "");

    // A code with a "/" is replaced by the built-in default.
    root().write("/dev/ubootenv",
                 "ubootenv.var.ro.build.vyrmodel=../../etc\nubootenv.var.ro.build.vyrtype=TVA\n");
    root().write("/factory/atv/panel/" VYR_DEFAULT_BOARD_MODEL "_TVA/board.ini", kThreePanels);
    EXPECT_EQ(panel->setInitParam(param), 0);
    EXPECT_STREQ(panel->getCurrentPanelName(), "PA");

    // Missing codes: both defaults.
    root().write("/dev/ubootenv", "");
    root().write("/factory/atv/panel/" VYR_DEFAULT_BOARD_MODEL "_" VYR_DEFAULT_PRODUCT_TYPE "/board.ini",
                 "[PANEL_INFO]\nMAX_PROJECT_ID = 1\n1 = PZ\n");
    EXPECT_EQ(panel->setInitParam(param), 0);
    EXPECT_STREQ(panel->getCurrentPanelName(), "PZ");
}

TEST_F(Panel, PathsAndNameList) {
    board("M5500", "TVA", 0, "[PANEL_INFO]\nMAX_PROJECT_ID = 2\n1 = A\n2 = B\n");
    ASSERT_EQ(panel->setInitParam(param), 0);
    std::string pqPath = "/factory/atv/panel/M_T/pq/";
    EXPECT_EQ(panel->getCurrentPanelPqPath(pqPath), 0);
    EXPECT_EQ(pqPath, "/factory/atv/panel/M_T/pq/A/");
    std::string list;
    EXPECT_EQ(panel->getPanelNameList(list), 0);
    EXPECT_EQ(list, "A/B/");
    std::string description = "kept";
    EXPECT_EQ(panel->getDescription(description), 0);
    EXPECT_EQ(description, "kept") << "no panel folder";
    EXPECT_EQ(panel->init(), -1) << "no attribute file in the database";
}

TEST_F(Panel, CacheAnswersTheLastWriteOfAnyLink) {
    root().write("/atv/db/aml_panel.ini", panelIni("X", "Y", 6, 0));
    ASSERT_EQ(panel->init(), 0);
    U32 value = 0;
    EXPECT_EQ(panel->getPanelSwing(&value), 0);
    EXPECT_EQ(value, 6u) << "the ini's drive current before any set";
    EXPECT_EQ(panel->setPanelSwing(5), 0);
    panel->getPanelSwing(&value);
    EXPECT_EQ(value, 5u);

    EXPECT_EQ(panel->setLvdsSpreadRatio(3), 0);
    panel->getVBOSpreadRatio(&value);
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(sim::panel().get().lvdsSpreadRatio, 3);

    VYR_BOOL power = VYR_FALSE, enable = VYR_FALSE, lvds = VYR_FALSE;
    auto readAll = [&] {
        panel->getPowerOn(&power);
        panel->getPanelIntfOutEnable(&enable);
        panel->getLvdsEnable(&lvds);
        return std::to_string(power) + std::to_string(enable) + std::to_string(lvds);
    };
    panel->setPowerOn(VYR_TRUE);
    EXPECT_EQ(readAll(), "111");
    panel->setLvdsEnable(VYR_FALSE);
    EXPECT_EQ(readAll(), "000");
    panel->setPanelIntfOutEnable(VYR_TRUE);
    EXPECT_EQ(readAll(), "111");
    panel->setPowerOn(VYR_FALSE);
    EXPECT_EQ(PanelsilencePowerOn(), 0);
    EXPECT_EQ(readAll(), "111");

    // A refused setting stays in the cache and is reported.
    sim::setResult("AML_HAL_PANEL_SetEmphasis", -3);
    EXPECT_EQ(panel->setVBOEmphasis(9), -1);
    panel->getPanelEmphasis(&value);
    EXPECT_EQ(value, 9u);
    sim::setResult("AML_HAL_PANEL_SetPowerOn", -3);
    EXPECT_EQ(panel->setPowerOn(VYR_TRUE), 0) << "power reports no failure";

    VYR_MW_PANEL_ATTR_S attr{};
    attr.mode3d = VYR_MW_PANEL_3DMODE_3D_FS;
    EXPECT_EQ(panel->getPanelAttr(&attr), 0);
    EXPECT_EQ(attr.width, 3840u);
    EXPECT_EQ(attr.height, 2160u);
    EXPECT_EQ(attr.aspect, VYR_MW_PANEL_ASPECT_16_9);
    EXPECT_EQ(attr.mode3d, VYR_MW_PANEL_3DMODE_3D_FS);
}

TEST_F(Panel, AnswersThatLeaveTheCallersValue) {
    // Nothing loaded: no interface type.
    auto type = static_cast<VYR_MW_INTFTYPE_E>(7);
    EXPECT_EQ(panel->getPanelIntfType(&type), 0);
    EXPECT_EQ(type, static_cast<VYR_MW_INTFTYPE_E>(7));
    root().write("/atv/db/aml_panel.ini", panelIni("X", "Y", 0, 2));
    ASSERT_EQ(panel->init(), 0);
    EXPECT_EQ(panel->getPanelIntfType(&type), 0);
    EXPECT_EQ(type, static_cast<VYR_MW_INTFTYPE_E>(1)) << "V-by-One";

    auto mode = static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(5);
    sim::panel().edit([](sim::PanelState& s) { s.lcdBits = 12; });
    EXPECT_EQ(panel->getLVDSTIBitMode(&mode), 0);
    EXPECT_EQ(mode, static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(5));
    EXPECT_EQ(panel->setLVDSTIBitMode(static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(2)), 0);
    EXPECT_EQ(panel->getLVDSTIBitMode(&mode), 0);
    EXPECT_EQ(mode, static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(2));
    panel->setLVDSTIBitMode(static_cast<VYR_MW_LVDS_TI_BIT_MODE_E>(9));
    EXPECT_EQ(sim::panel().get().lcdBits, 0);

    // A size text of one character comes with its terminator.
    root().write("/dev/ubootenv",
                 "ubootenv.var.ro.build.vyrmodel=M5500\nubootenv.var.ro.build.vyrtype=TVA\n");
    root().write(std::string(kBoard) + "board.ini",
                 "[PANEL_INFO]\nMAX_PROJECT_ID = 1\n1 = PA\n[PANEL_SIZE]\n1 = 7\n");
    panel->getVyrmode_type();
    ASSERT_EQ(panel->loadBoardIniFile(), 0);
    char size[3] = {'x', 'x', 'x'};
    EXPECT_EQ(panel->getPanelSize(size), 0);
    EXPECT_EQ(std::string(size, 3), std::string("7\0x", 3));
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(panel->getPanelSize(nullptr), -1);
}

// Every getter that writes through its pointer refuses a null one with the
// layer's report, the size getter's way.
TEST_F(Panel, GettersRefuseNullOutputPointers) {
    root().write("/atv/db/aml_panel.ini", panelIni("X", "Y", 0, 2));
    ASSERT_EQ(panel->init(), 0);
    U32 u32 = 0;
    struct Case {
        const char* name;
        std::function<S32()> call;
    };
    const Case cases[] = {
        {"getTotalNum total", [&] { return panel->getTotalNum(nullptr, &u32); }},
        {"getTotalNum index", [&] { return panel->getTotalNum(&u32, nullptr); }},
        {"getCurrentPanelSupportLocaldimming",
         [&] { return panel->getCurrentPanelSupportLocaldimming(nullptr); }},
        {"getLocalDimmingDemoMode", [&] { return panel->getLocalDimmingDemoMode(nullptr); }},
        {"getLDHorseLightIsRunning", [&] { return panel->getLDHorseLightIsRunning(nullptr); }},
        {"getPowerOn", [&] { return panel->getPowerOn(nullptr); }},
        {"getBacklight", [&] { return panel->getBacklight(nullptr); }},
        {"getPanelIntfType", [&] { return panel->getPanelIntfType(nullptr); }},
        {"getPanelIntfOutEnable", [&] { return panel->getPanelIntfOutEnable(nullptr); }},
        {"getPanelSpreadEnable", [&] { return panel->getPanelSpreadEnable(nullptr); }},
        {"getPanelSpreadRatio", [&] { return panel->getPanelSpreadRatio(nullptr); }},
        {"getPanelSpreadFreq", [&] { return panel->getPanelSpreadFreq(nullptr); }},
        {"getPanelComVoltage", [&] { return panel->getPanelComVoltage(nullptr); }},
        {"getPanelEmphasis", [&] { return panel->getPanelEmphasis(nullptr); }},
        {"getPanelSwing", [&] { return panel->getPanelSwing(nullptr); }},
        {"getLvdsEnable", [&] { return panel->getLvdsEnable(nullptr); }},
        {"getLvdsSpreadEnable", [&] { return panel->getLvdsSpreadEnable(nullptr); }},
        {"getLvdsSpreadRatio", [&] { return panel->getLvdsSpreadRatio(nullptr); }},
        {"getLvdsSpreadFreq", [&] { return panel->getLvdsSpreadFreq(nullptr); }},
        {"getLvdsComVoltage", [&] { return panel->getLvdsComVoltage(nullptr); }},
        {"getVBOSpreadRatio", [&] { return panel->getVBOSpreadRatio(nullptr); }},
        {"getVBOSpreadFreq", [&] { return panel->getVBOSpreadFreq(nullptr); }},
        {"getVBOEmphasis", [&] { return panel->getVBOEmphasis(nullptr); }},
        {"getVBOComVoltage", [&] { return panel->getVBOComVoltage(nullptr); }},
        {"getPanelAttr", [&] { return panel->getPanelAttr(nullptr); }},
        {"getPanelID", [&] { return panel->getPanelID(nullptr); }},
        {"getTIMode", [&] { return panel->getTIMode(nullptr); }},
        {"getLvdsSwapPort", [&] { return panel->getLvdsSwapPort(nullptr); }},
        {"getLVDSTIBitMode", [&] { return panel->getLVDSTIBitMode(nullptr); }},
        {"getBacklightInversion", [&] { return panel->getBacklightInversion(nullptr); }},
        {"getPanelTotalNum", [&] { return panel->getPanelTotalNum(nullptr); }},
        {"getPanelIndex", [&] { return panel->getPanelIndex(nullptr); }},
    };
    sim::panel().edit([](sim::PanelState& s) { s.lcdBits = 8; });
    for (const Case& c : cases) {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(c.call(), -1) << c.name;
        EXPECT_NE(out.finish().find("null ptr!"), std::string::npos) << c.name;
    }
}

TEST_F(Panel, BacklightPwm) {
    VYR_MW_PWM_INFO_S info{VYR_MW_PWM_TYPE_IPWM, VYR_TRUE, 200, 256, VYR_FALSE};
    EXPECT_EQ(panel->setPMWInfo(&info), -1);
    EXPECT_EQ(sim::panel().get().backlight, 1) << "the backlight is switched first";
    VYR_BOOL on = VYR_FALSE;
    panel->getBacklight(&on);
    EXPECT_EQ(on, VYR_TRUE);
    EXPECT_EQ(sim::callCount("AML_HAL_ENERGY_SetPWMParameter"), 0u);

    info.u32Duty = 128;
    info.bInversion = static_cast<VYR_BOOL>(2);
    EXPECT_EQ(panel->setPMWInfo(&info), -1) << "inversion is 0 or 1";
    info.bInversion = VYR_TRUE;
    info.enPWMType = VYR_MW_PWM_TYPE_VPWM;
    EXPECT_EQ(panel->setPMWInfo(&info), 0);
    EXPECT_EQ(sim::callsTo("AML_HAL_ENERGY_SetPWMParameter").at(0).args, "0, 200, 1, 128, 273");

    sim::panel().edit([](sim::PanelState& s) { s.pwm[1] = {300, 0, 77, 0}; });
    VYR_MW_PWM_INFO_S read{VYR_MW_PWM_TYPE_IPWM, VYR_FALSE, 0, 0, VYR_FALSE};
    EXPECT_EQ(panel->getPMWInfo(&read), 0);
    EXPECT_EQ(read.u32Freq, 300u);
    EXPECT_EQ(read.u32Duty, 77u);
    EXPECT_EQ(read.bInversion, VYR_TRUE) << "polarity 0";
    EXPECT_EQ(read.bEnable, VYR_TRUE);
    read.enPWMType = static_cast<VYR_MW_PWM_TYPE_E>(3);
    EXPECT_EQ(panel->getPMWInfo(&read), -1);
}

TEST_F(Panel, FunctionsOtherAreasCall) {
    EXPECT_EQ(PanelSetReverse(1), 0);
    EXPECT_EQ(PanelGetReverse(), 1);
    EXPECT_EQ(PanelsetSilenceOuput(1), 0);
    EXPECT_EQ(sim::panel().get().silenceOutput, 1);
    EXPECT_EQ(PanelsetBackLightPWMMax(200), 0);
    unsigned int max = 0;
    EXPECT_EQ(PanelgetBackLightPWMMax(&max), 0);
    EXPECT_EQ(max, 200u);
    EXPECT_EQ(sim::callsTo("AML_HAL_PANEL_FACTORY_Set_PWM_Duty_Max").at(0).args, "0, 200");
    unsigned int value = 5;
    EXPECT_EQ(GetPWMDuty(&value, 1), -1);
    EXPECT_EQ(GetPWMReg(&value, 1, 0), -1);
    EXPECT_EQ(value, 5u);
    char name[8] = "kept";
    EXPECT_EQ(GetPanelModelName(name), -1);
    EXPECT_STREQ(name, "kept");
    EXPECT_EQ(EMIsetDdrSpreadRatio(2), -1);
    EXPECT_EQ(sim::callCount("AML_HAL_ENERGY_setDdrSpreadRatio"), 0u);
}
