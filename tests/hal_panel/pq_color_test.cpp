// Colour management: single colours onto the SoC's table, the re-apply after
// a base curve change (and a user change made while it runs), and the colour
// files of the picture database.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>

#include <tinyxml2.h>

#include "VyrHalPQCtrl.h"
#include "amlapi_pq.h"
#include "modify_color14_xml.h"
#include "vyrsoc/pq.h"
#include "vyrsoc/sim.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace sim = vyrsoc::sim;

namespace {

class PqColor : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override {
        PQJoinColorRefresh();
        sim::reset();
    }
    vyrtest::TempRoot root;
    VyrHalPQCtrl* pq = VyrHalPQCtrl::instance();
};

std::vector<std::string> argsOf(const char* function) {
    std::vector<std::string> out;
    for (const sim::Call& call : sim::callsTo(function)) {
        out.push_back(call.args);
    }
    return out;
}

// A colour file with all 42 controls (values 0), a control without a name,
// other elements and attributes.
std::string colorFile() {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<CMS version=\"2\">\n  <Group id=\"g\">\n    <Page no=\"1\">\n";
    xml += "      <Control unit=\"none\" value=\"9\"/>\n";
    for (int i = 0; i < 14; ++i) {
        for (const char* const* names : {CMSColorSatName, CMSColorHueName, CMSColorLumaName}) {
            xml += std::string("      <Control name=\"") + names[i] + "\" value=\"0\" min=\"-50\"/>\n";
        }
    }
    xml += "      <Other name=\"keep\" value=\"7\">text</Other>\n    </Page>\n  </Group>\n</CMS>\n";
    return xml;
}

// name -> value of the Control elements of a file.
std::map<std::string, std::string> controls(const std::string& path) {
    tinyxml2::XMLDocument doc;
    std::map<std::string, std::string> out;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return out;
    }
    auto* page = doc.RootElement()->FirstChildElement("Group")->FirstChildElement("Page");
    for (auto* e = page->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        const char* name = e->Attribute("name");
        out[std::string(e->Name()) + ":" + (name ? name : "") + (e->Attribute("min") ? "+min" : "")] =
            e->Attribute("value") ? e->Attribute("value") : "";
    }
    return out;
}

// Whether another thread can take the colour table's lock right now.
bool tableLockFree() {
    bool got = false;
    std::thread probe([&] {
        got = PQColorTableLock().try_lock();
        if (got) {
            PQColorTableLock().unlock();
        }
    });
    probe.join();
    return got;
}

}  // namespace

TEST_F(PqColor, SingleColoursReachTheirIndex) {
    VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S param{10, -3, 40};
    EXPECT_EQ(pq->pqIoCtl(VYR_MW_PQ_IOCTL_Blue_Color, &param), 0);
    EXPECT_EQ(argsOf("Aml_hal_core_PQ_SetColorCorrection"),
              (std::vector<std::string>{"13, 2, 10", "13, 1, -3", "13, 0, 40"}));
    VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S read{};
    EXPECT_EQ(pq->pqGetIoCtl(VYR_MW_PQ_IOCTL_Blue_Color, &read), 0);
    EXPECT_EQ(read.s32ColorBrightness, 10);
    EXPECT_EQ(read.s32ColorHue, -3);
    EXPECT_EQ(read.s32ColorSaturation, 40);

    sim::clearCalls();
    EXPECT_EQ(pq->pqIoCtl(VYR_MW_PQ_IOCTL_BUTT_Color, &param), 0);
    EXPECT_EQ(pq->pqIoCtl(static_cast<VYR_MW_PQ_IOCTL_CMD_E>(16), nullptr), 0);
    EXPECT_TRUE(sim::calls().empty());
    EXPECT_EQ(pq->pqIoCtl(VYR_MW_PQ_IOCTL_Red_Color, nullptr), -1);
    EXPECT_EQ(pq->pqGetIoCtl(VYR_MW_PQ_IOCTL_Red_Color, nullptr), -1);
    EXPECT_EQ(pq->pqGetIoCtl(VYR_MW_PQ_IOCTL_BUTT_Color, &read), 0);
    EXPECT_EQ(sim::callsTo("Aml_hal_core_PQ_GetColorCorrection").at(0).args, "-1, 2")
        << "passed on unchecked";

    EXPECT_EQ(PQColorFromCustomerToAml(9), 0);
    EXPECT_EQ(PQColorFromCustomerToAml(1), 3);
    EXPECT_EQ(PQColorFromCustomerToAml(14), 12);
    EXPECT_EQ(PQColorFromCustomerToAml(0), -1);
    EXPECT_EQ(PQColorFromCustomerToAml(15), -1);
}

TEST_F(PqColor, BaseCurveReappliesEveryColour) {
    sim::pqColor().edit([](sim::PqColorState& s) { s.table[4][2] = -1; });  // skin: no brightness
    EXPECT_EQ(pq->setColorManagerTableIndex(2), 0);
    PQJoinColorRefresh();
    EXPECT_EQ(sim::pqColor().get().curveIndex, 2);
    auto sets = argsOf("Aml_hal_core_PQ_SetColorCorrection");
    ASSERT_EQ(sets.size(), 13u * 3u);
    EXPECT_EQ(sets[0], "3, 2, 23") << "red first: brightness, hue, saturation";
    EXPECT_EQ(sets[1], "3, 1, -4");
    EXPECT_EQ(sets[2], "3, 0, 43");
    for (const std::string& set : sets) {
        EXPECT_NE(set.rfind("4, ", 0), 0u) << "the colour with a negative brightness is skipped";
    }

    sim::clearCalls();
    EXPECT_EQ(pq->setColorManagerTableIndex(4), -1);
    EXPECT_TRUE(sim::calls().empty());
    sim::setResult("Aml_hal_core_PQ_SetColorCurveIndex", -3);
    EXPECT_EQ(pq->setColorManagerTableIndex(1), -1);
    PQJoinColorRefresh();
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_GetColorCorrection"), 0u) << "no re-apply";
}

TEST_F(PqColor, UserChangeDuringAReapplySurvivesIt) {
    // Whether another thread could take the table's lock during each user write.
    vyrtest::Recorder<bool> lockFree;
    vyrtest::Gate reading;
    vyrtest::Gate release;
    std::atomic<bool> held{false};
    bool refreshHeldLock = false;
    sim::pqColor().edit([&](sim::PqColorState& s) {
        s.onGet = [&](int index, int param) {
            // The re-apply holds red's values between its read and its write-back.
            if (index == 3 && param == 2 && !held.exchange(true)) {
                refreshHeldLock = !tableLockFree();
                reading.open();
                release.wait();
            }
        };
        s.onSet = [&](int index, int, int value) {
            if (index == 3 && (value == 90 || value == 5 || value == 60)) {
                lockFree.add(tableLockFree());
            }
        };
    });
    ASSERT_EQ(pq->setColorManagerTableIndex(0), 0);
    ASSERT_TRUE(reading.wait());
    std::thread user([&] {
        VYR_MW_ADVANCED_COLOR_IOCTL_PARAM_S param{90, 5, 60};
        pq->pqIoCtl(VYR_MW_PQ_IOCTL_Red_Color, &param);
    });
    release.open();
    user.join();
    PQJoinColorRefresh();
    sim::PqColorState table = sim::pqColor().get();
    EXPECT_EQ(table.table[3][2], 90);
    EXPECT_EQ(table.table[3][1], 5);
    EXPECT_EQ(table.table[3][0], 60);
    EXPECT_TRUE(refreshHeldLock) << "the re-apply reads and writes a colour under the lock";
    EXPECT_EQ(lockFree.values(), (std::vector<bool>{false, false, false})) << "user writes hold the lock";
}

TEST_F(PqColor, DeInitJoinsTheReapply) {
    ASSERT_EQ(pq->setColorManagerTableIndex(1), 0);
    ASSERT_EQ(pq->setColorManagerTableIndex(3), 0);
    EXPECT_EQ(pq->deInit(), 0);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_SetColorCorrection"), 2u * 14u * 3u);
    EXPECT_EQ(sim::callCount("Aml_hal_core_PQ_deInit"), 1u);
}

TEST_F(PqColor, SavingWritesTheTableIntoThePresentFiles) {
    std::string hdmi = root.write("/atv/db/CMS/CMS_HDMI.xmlHide", colorFile());
    ASSERT_EQ(chmod(hdmi.c_str(), 0640), 0);
    std::string before = controls(hdmi).at("Other:keep");
    EXPECT_EQ(pq->pqIoCtl(VYR_MW_PQ_IOCTL_AIPQ_CMD_SET_SOURCE_COLOR_LUT, nullptr), 0);
    EXPECT_EQ(sim::pqColor().get().dataImports, 1);

    auto after = controls(hdmi);
    S_CMS_PQ_COLOR read{};
    ASSERT_EQ(getCMSColorFromXml(const_cast<char*>("/atv/db/CMS/CMS_HDMI.xmlHide"), read), 0);
    sim::PqColorState table = sim::pqColor().get();
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(read.CMSPqColorSat[i], table.table[i][0]) << i;
        EXPECT_EQ(read.CMSPqColorHue[i], table.table[i][1]) << i;
        EXPECT_EQ(read.CMSPqColorLuma[i], table.table[i][2]) << i;
        EXPECT_EQ(after.at(std::string("Control:") + CMSColorSatName[i] + "+min"), std::to_string(40 + i));
    }
    EXPECT_EQ(after.at("Control:"), "9") << "a control without a name is left";
    EXPECT_EQ(after.at("Other:keep"), before);
    EXPECT_EQ(after.size(), 44u);
    struct stat st;
    ASSERT_EQ(stat(hdmi.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its mode";
    EXPECT_EQ(
        root.read("/atv/db/CMS/CMS_HDMI.xmlHide").find("<Other name=\"keep\" value=\"7\">text</Other>") !=
            std::string::npos,
        true);
}

TEST_F(PqColor, AMalformedFileFailsTheSaveAndStaysIntact) {
    root.write("/atv/db/CMS/CMS_ATV.xmlHide", "<CMS><Group><Page>");
    root.write("/atv/db/CMS/CMS_AV.xmlHide", "<CMS><Group/></CMS>");
    std::string hdmi = root.write("/atv/db/CMS/CMS_HDMI.xmlHide", colorFile());
    EXPECT_EQ(pq->pqIoCtl(VYR_MW_PQ_IOCTL_AIPQ_CMD_SET_SOURCE_COLOR_LUT, nullptr), -1);
    EXPECT_EQ(root.read("/atv/db/CMS/CMS_ATV.xmlHide"), "<CMS><Group><Page>");
    EXPECT_EQ(root.read("/atv/db/CMS/CMS_AV.xmlHide"), "<CMS><Group/></CMS>");
    EXPECT_EQ(controls(hdmi).at("Control:CMS_hue_red+min"), "-4") << "the others are still written";
}

TEST_F(PqColor, ValuesAreReadInAnyBaseAndWrittenDecimal) {
    std::string xml = colorFile();
    auto put = [&](const char* name, const char* value) {
        std::string from = std::string("name=\"") + name + "\" value=\"0\"";
        xml.replace(xml.find(from), from.size(),
                    std::string("name=\"") + name + "\" value=\"" + value + "\"");
    };
    put("CMS_sat_red", "0x10");
    put("CMS_hue_red", "010");
    put("CMS_luma_red", "-12");
    xml.replace(xml.find("name=\"CMS_sat_blue\""), 19, "name=\"CMS_sat_blu\"");
    root.write("/atv/db/CMS/CMS_DTV.xmlHide", xml);
    char* path = const_cast<char*>("/atv/db/CMS/CMS_DTV.xmlHide");
    S_CMS_PQ_COLOR color{};
    color.CMSPqColorSat[13] = 55;
    ASSERT_EQ(getCMSColorFromXml(path, color), 0);
    EXPECT_EQ(color.CMSPqColorSat[3], 16);
    EXPECT_EQ(color.CMSPqColorHue[3], 8);
    EXPECT_EQ(color.CMSPqColorLuma[3], -12);
    EXPECT_EQ(color.CMSPqColorSat[13], 55) << "a missing control leaves the entry";

    color.CMSPqColorHue[0] = -5;
    ASSERT_EQ(setCMSColorToXml(path, color), 0);
    EXPECT_EQ(controls(root.path("/atv/db/CMS/CMS_DTV.xmlHide")).at("Control:CMS_hue_blue_purple+min"), "-5");
    EXPECT_EQ(getCMSColorFromXml(const_cast<char*>("/atv/db/CMS/none.xmlHide"), color), -1);
}
