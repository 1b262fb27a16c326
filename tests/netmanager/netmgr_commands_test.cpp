// The command lines the manager has the storage service run, recorded by a
// storage host started with --record-commands: nothing runs on this machine.
#include "VyrStorageManager.h"
#include "netmgr_fixture.h"
#include "vyrutils/hx_storage.h"

namespace nettest {
namespace {

class NetMgrCommandTest : public NetMgrTest {
protected:
    void SetUp() override {
        NetMgrTest::SetUp();
        ASSERT_TRUE(startRecordingHost()) << m_host.output();
    }
};

TEST_F(NetMgrCommandTest, CountryCodesOutsideTwoLettersOrDigitsBecomeJP) {
    ASSERT_EQ(0, start());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "JP"},   {"DEU", "JP"}, {"D E", "JP"},      {"D;", "JP"},
        {"de", "de"}, {"d3", "d3"},  {"\xc3\xa4", "JP"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_TRUE(NetMgr_setWifiChannelRange(c.first));
        EXPECT_EQ(c.second, get<std::string>([] { return g_netMgr->countryCode; })) << "'" << c.first << "'";
        expected.push_back("iwpriv wlan0 common country_code," + c.second);
    }
    EXPECT_EQ(expected, recordedCommands());
}

TEST_F(NetMgrCommandTest, CheckTimerScansOnAnEmptyListAndP2PFinds) {
    HX_Storage_SetItem("netmgr:type", Json::Value(1));
    HX_Storage_SetItem("netmgr:last_wifi", Json::Value(""));
    ASSERT_EQ(0, start());
    EXPECT_TRUE(waitCommand("wpa_cli scan"));
    EXPECT_TRUE(NetMgr_ScanP2P());
    EXPECT_TRUE(waitCommand("wpa_cli p2p_find"));
}

TEST_F(NetMgrCommandTest, ConnmanGoingAwayRestartsItAndTheClientReturnsWithIt) {
    ASSERT_TRUE(startFake());
    // What the file holds when the manager sleeps between the two lines.
    static std::vector<std::string> atSleep;
    g_onSleep = [this](uint32_t ms) {
        if (ms == 1000) atSleep = recordedCommands();
    };
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitEvent(NET_EVENT_ETHERNET_ENABLED));
    ASSERT_TRUE(waitEvent(NET_EVENT_WIFI_ENABLED));
    ASSERT_TRUE(m_fake.stop());
    m_fakeUp = false;
    std::string connman = m_root.dir() + "/etc/init.d/S45connman restart";
    std::string wifi = m_root.dir() + "/etc/init.d/S42wifi restart";
    ASSERT_TRUE(waitCommand(wifi));
    std::vector<std::string> lines;
    for (const std::string& l : recordedCommands()) {
        if (l.find("/etc/init.d/") != std::string::npos) lines.push_back(l);
    }
    EXPECT_EQ((std::vector<std::string>{connman, wifi}), lines);
    EXPECT_NE(atSleep.end(), std::find(atSleep.begin(), atSleep.end(), connman));
    EXPECT_EQ(atSleep.end(), std::find(atSleep.begin(), atSleep.end(), wifi));
    g_onSleep = nullptr;
    netEvents().clear();

    // The daemon returns: the client is set up again.
    ASSERT_TRUE(startFake());
    EXPECT_TRUE(waitEvent(NET_EVENT_ETHERNET_ENABLED));
    EXPECT_TRUE(waitEvent(NET_EVENT_WIFI_ENABLED));
    EXPECT_TRUE(NetMgr_GetWifiEnable());
}

TEST_F(NetMgrCommandTest, OtherLinesAreRefused) {
    VyrStorageManager* storage = VyrStorageManager::instance();
    for (std::string line : {"rm -rf /", "wpa_cli scan; reboot", "iwpriv wlan0 common country_code,DEU",
                             "/etc/init.d/S45connman stop"}) {
        EXPECT_EQ(-1, storage->systemCmd(line.c_str(), static_cast<int>(line.size()))) << line;
    }
    std::string scan = "wpa_cli scan";
    EXPECT_EQ(0, storage->systemCmd(scan.c_str(), static_cast<int>(scan.size())));
    EXPECT_EQ(std::vector<std::string>{scan}, recordedCommands());
}

}  // namespace
}  // namespace nettest
