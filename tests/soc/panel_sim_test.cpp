// The simulated panel and energy family: the panel ini text, the PWM
// channels and the colour table's limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "vyrsoc/panel.h"
#include "vyrsoc/pq.h"
#include "vyrsoc/sim.h"
#include "vyrtest/temp_root.h"

namespace sim = vyrsoc::sim;

namespace {

class SocPanel : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }
    vyrtest::TempRoot root;
};

std::string takeString(char* text) {
    std::string copy = text != nullptr ? text : "(null)";
    std::free(text);
    return copy;
}

}  // namespace

TEST_F(SocPanel, PanelIniIsReadBySectionAndKeyInAnyCase) {
    root.write("/p/aml_panel.ini",
               "# panel\n[LCD_ATTR]\nModel_Name = LC55 X\n; note\nwidth=0x780\nheight = 1080\nintf_type = 2\n"
               "[other]\nwidth = 1\n");
    lcd_cusIntfAttr_t attr{};
    attr.Power_Status = 9;
    EXPECT_EQ(AML_HAL_PANEL_Parse_Ini("/p/aml_panel.ini", &attr), 0);
    EXPECT_EQ(attr.Width, 1920u);
    EXPECT_EQ(attr.Height, 1080u);
    EXPECT_EQ(attr.IntfType, 2u);
    EXPECT_EQ(attr.Power_Status, 0u) << "a missing key is 0";
    EXPECT_EQ(takeString(AML_HAL_PANEL_IniGetString("/p/aml_panel.ini", "lcd_Attr", "model_name", "NULL")),
              "LC55 X");
    EXPECT_EQ(takeString(AML_HAL_PANEL_IniGetString("/p/aml_panel.ini", "lcd_Attr", "interface", "NULL")),
              "NULL");
    EXPECT_EQ(takeString(AML_HAL_PANEL_IniGetString("/p/none.ini", "lcd_Attr", "x", nullptr)), "(null)");
    EXPECT_EQ(AML_HAL_PANEL_IniGetInt("/p/aml_panel.ini", "other", "WIDTH", 5), 1);
    EXPECT_EQ(AML_HAL_PANEL_IniGetInt("/p/none.ini", "other", "width", 5), 5);

    root.write("/p/bad.ini", "[lcd]\nwidth = 3\n");
    attr.Width = 7;
    EXPECT_EQ(AML_HAL_PANEL_Parse_Ini("/p/bad.ini", &attr), -1);
    EXPECT_EQ(AML_HAL_PANEL_Parse_Ini("/p/none.ini", &attr), -1);
    EXPECT_EQ(attr.Width, 7u) << "a failed parse leaves the record";
}

TEST_F(SocPanel, PwmChannelsAndColourTableRefuseWhatTheyDoNotHave) {
    EXPECT_EQ(AML_HAL_ENERGY_SetPWMParameter(1, 100, 0, 50, 273), 0);
    EXPECT_EQ(AML_HAL_ENERGY_SetPWMParameter(2, 100, 0, 50, 273), -1);
    unsigned int freq = 0, duty = 0;
    int polarity = 5;
    EXPECT_EQ(AML_HAL_ENERGY_GetPWMParameter(1, &freq, &polarity, &duty), 0);
    EXPECT_EQ(freq, 100u);
    EXPECT_EQ(polarity, 0);
    EXPECT_EQ(duty, 50u);
    EXPECT_EQ(AML_HAL_ENERGY_GetPWMParameter(3, &freq, &polarity, &duty), -1);

    EXPECT_EQ(Aml_hal_core_PQ_SetColorCorrection(13, 2, -7), 0);
    EXPECT_EQ(Aml_hal_core_PQ_GetColorCorrection(13, 2), -7);
    EXPECT_EQ(Aml_hal_core_PQ_SetColorCorrection(14, 0, 1), -1);
    EXPECT_EQ(Aml_hal_core_PQ_SetColorCorrection(0, 3, 1), -1);
    EXPECT_EQ(Aml_hal_core_PQ_GetColorCorrection(-1, 0), -1);

    EXPECT_EQ(tv_config_load("/p/tvconfig.conf"), -1);
    root.write("/p/tvconfig.conf", "x");
    EXPECT_EQ(tv_config_load("/p/tvconfig.conf"), 0);
    EXPECT_EQ(sim::panel().get().tvConfig, "/p/tvconfig.conf");
}
