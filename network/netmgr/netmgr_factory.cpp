// The country code, the settings reset, Wi-Fi P2P, and the functions of the
// factory test tools.
#include <cctype>
#include <cstring>
#include <memory>

#include "connman_client.h"
#include "netmgr_internal.h"
#include "vyrhost/sleep_seam.h"
#include "vyrutils/hx_storage.h"

namespace netmgr {
namespace {

NetType Factory_NetworkType = NET_TYPE_ETHERNET;

bool alreadyConnectedTo(const char* name) {
    bool connected = false;
    runSerialised([&] { connected = g_netMgr->wifiConnected && g_netMgr->curConnInfo.name == name; });
    if (connected) {
        NETMGR_INFO("ssid: %s is already connect!", name);
    }
    return connected;
}

}  // namespace

std::string acceptedCountryCode(const std::string& code) {
    if (code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
        std::isalnum(static_cast<unsigned char>(code[1])) && static_cast<unsigned char>(code[0]) < 0x80 &&
        static_cast<unsigned char>(code[1]) < 0x80) {
        return code;
    }
    return "JP";
}

}  // namespace netmgr

using namespace netmgr;

bool NetMgr_setWifiChannelRange(std::string countryCode) {
    std::string code = acceptedCountryCode(countryCode);
    runSerialised([&] { g_netMgr->countryCode = code; });
    runShellLine("iwpriv wlan0 common country_code," + code);
    return true;
}

bool NetMgr_ResetDB() {
    HX_Storage_RemoveItem("netmgr:type");
    HX_Storage_RemoveItem("netmgr:last_wifi");
    HX_Storage_RemoveItem("netmgr:ipv6_enable");
    return true;
}

bool NetMgr_EnableP2P() {
    return posted<bool>(
        [] {
            NetMgrContext& m = *g_netMgr;
            if (m.netType != NET_TYPE_P2P) {
                m.prevNetType = m.netType;
            }
            m.netType = NET_TYPE_P2P;
            if (!technologyPowered(kWifiTechnology)) {
                setTechnologyPowered(kWifiTechnology, true);
            }
            if (technologyConnected(kWifiTechnology)) {
                disconnect_wifi();
            }
            if (m.checkTimerId != 0) {
                g_source_remove(m.checkTimerId);
                m.checkTimerId = 0;
            }
            setTechnologyPowered(kP2PTechnology, true);
            return true;
        },
        false);
}

bool NetMgr_DisableP2P(bool) {
    return posted<bool>(
        [] {
            NetMgrContext& m = *g_netMgr;
            m.netType = m.prevNetType;
            setTechnologyPowered(kP2PTechnology, false);
            if (m.netType != NET_TYPE_ETHERNET && !m.ethernetConnected) {
                m.wifiConnectSeen = false;
                backToConnectLastWifi();
            } else {
                switch_ethernet();
            }
            return true;
        },
        false);
}

bool NetMgr_ScanP2P() {
    bool ran = posted<bool>(
        [] {
            connman_technology_scan(kP2PTechnology, nullptr, nullptr);
            return true;
        },
        false);
    // Without a manager loop nothing was asked of ConnMan: no line either.
    if (ran) {
        runShellLine("wpa_cli p2p_find");
    }
    return ran;
}

bool NetMgr_Factory_EnableWifi() {
    return posted<bool>(
        [] {
            NetMgrContext& m = *g_netMgr;
            Factory_NetworkType = m.netType;
            setTechnologyPowered(kEthernetTechnology, false);
            m.netType = NET_TYPE_WIFI;
            m.curConnInfo.type = NET_TYPE_WIFI;
            save_config(0);
            if (!technologyPowered(kWifiTechnology)) {
                setTechnologyPowered(kWifiTechnology, true);
            }
            return true;
        },
        false);
}

bool NetMgr_Factory_ScanWifi() {
    return posted<bool>(
        [] {
            runShellLine("wpa_cli scan");
            return true;
        },
        false);
}

int NetMgr_Factory_network_reset() {
    runSerialised([] {
        NetMgrContext& m = *g_netMgr;
        bool wifi = Factory_NetworkType != NET_TYPE_ETHERNET;
        m.netType = wifi ? NET_TYPE_WIFI : NET_TYPE_ETHERNET;
        m.curConnInfo.type = m.netType;
        save_config(0);
        setTechnologyPowered(kEthernetTechnology, true);
        setTechnologyPowered(kWifiTechnology, wifi);
    });
    return 0;
}

bool NetMgr_Factory_Wifi_test() {
    NetMgr_SetNetworkEnable(true);
    NetMgr_Factory_EnableWifi();
    NetMgr_Factory_ScanWifi();
    vyrhost::sleepMs(3000);
    if (NetMgr_GetWifiListCount() < 1) {
        NETMGR_INFO("scan again !");
        NetMgr_Factory_ScanWifi();
    }
    if (NetMgr_GetWifiListCount() < 1) {
        return false;
    }
    return posted<bool>(wifiStrengthTest, false);
}

bool NetMgr_Factory_Wifi_AutotestResult() {
    int count = NetMgr_GetWifiListCount();
    NetType type = NetMgr_GetNetworkType();
    NETMGR_INFO("type = %d,WifiCount = %d", static_cast<int>(type), count);
    bool result = false;
    if (count < 1 || type != NET_TYPE_WIFI) {
        result = NetMgr_Factory_Wifi_test();
    } else {
        result = posted<bool>(wifiStrengthTest, false);
    }
    NetMgr_Factory_network_reset();
    return result;
}

bool NetMgr_Uart_Wifi_LinkTest(const char* name) {
    if (name == nullptr) {
        NETMGR_WARN("target_name is null !");
        return false;
    }
    if (alreadyConnectedTo(name)) {
        return true;
    }
    NetMgr_SetNetworkEnable(true);
    NetMgr_Factory_EnableWifi();
    NetMgr_Factory_ScanWifi();
    vyrhost::sleepMs(2000);
    if (NetMgr_GetWifiListCount() < 1) {
        NetMgr_Factory_ScanWifi();
    }
    if (alreadyConnectedTo(name)) {
        return true;
    }
    std::unique_ptr<NetWifiList> list(NetMgr_GetWifiList());
    bool matched = false;
    if (list) {
        for (const NetWifiInfo& info : *list) {
            if (info.name == name) {
                matched = true;
                std::string path = info.path;
                runOnManager([&path] { connect(path, false); });
            }
        }
    }
    if (!matched) {
        NETMGR_WARN("can't find wifi ssid: %s !", name);
        return false;
    }
    bool connected = false;
    NetStatus status = NET_STATUS_DISABLED;
    auto read = [&] {
        runSerialised([&] {
            connected = g_netMgr->wifiConnected;
            status = g_netMgr->connectStatus;
        });
    };
    read();
    for (int i = 0; i < 20 && !connected; ++i) {
        vyrhost::sleepMs(100);
        read();
    }
    NETMGR_INFO("netstatus = %d,wifiConnected = %d", static_cast<int>(status), connected ? 1 : 0);
    return connected;
}
