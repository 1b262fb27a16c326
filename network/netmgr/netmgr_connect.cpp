// Connection policy: the mode, connecting and answering, the reconnect to
// the last Wi-Fi, the connected announcement and the current connection
// record. All of it runs on the manager thread.
#include <cstring>

#include "connman_client.h"
#include "netmgr_internal.h"

namespace netmgr {
namespace {

std::string text(const char* s) {
    return s != nullptr ? s : "";
}

bool isConnectedState(int state) {
    return state == CUI_STATE_READY || state == CUI_STATE_ONLINE;
}

bool isP2P() {
    return g_netMgr->netType == NET_TYPE_P2P;
}

std::string selectedService() {
    return text(connman_service_get_selected());
}

void connect_return(DBusMessageIter*, int error, const char* message, void* data) {
    char* path = static_cast<char*>(data);
    if (error != 0) {
        NetMgrContext& m = *g_netMgr;
        m.connectStatus = NET_STATUS_DISCONNECTED;
        NETMGR_ERROR("## [connect_return] Error %s: %s", path, text(message).c_str());
        if (selectedService() == text(path)) {
            std::string type = text(connman_service_get_type(path));
            if (type == "ethernet") {
                raiseEvent(NET_EVENT_ETHERNET_CONNECT_FAILED);
            } else if (type == "wifi" && std::strstr(text(message).c_str(), "In progress") == nullptr &&
                       m.netType == NET_TYPE_WIFI && m.lastWifi != path) {
                connman_agent_reply_canceled();
                backToConnectLastWifi();
            }
        }
    }
    g_free(path);
}

void disconnect_return(DBusMessageIter*, int error, const char* message, void* data) {
    char* path = static_cast<char*>(data);
    if (error != 0) {
        NETMGR_ERROR("## [disconnect_return] Error %s: %s", path, text(message).c_str());
    }
    g_free(path);
}

NetWifiInfo wifiInfoOf(const std::string& path) {
    NetWifiInfo info;
    info.path = path;
    info.name = text(connman_service_get_name(path.c_str()));
    info.connected = isConnectedState(connman_service_get_state(path.c_str()));
    info.strength = connman_service_get_strength(path.c_str());
    info.security = text(connman_service_get_security(path.c_str()));
    return info;
}

void forgetLastWifi() {
    g_netMgr->lastWifi.clear();
    save_config(1);
}

void setMode(NetType type) {
    g_netMgr->netType = type;
    g_netMgr->curConnInfo.type = type;
    save_config(0);
}

}  // namespace

gboolean connected_timer_cb(gpointer) {
    NetMgrContext& m = *g_netMgr;
    if (!m.ethernetConnected && !m.wifiConnected) {
        m.doTimerCount = 0;
        return G_SOURCE_REMOVE;
    }
    const NetConnInfo& c = m.curConnInfo;
    bool complete = !c.ipv4Address.empty() && !c.ipv4Netmask.empty() && !c.ipv4Gateway.empty() &&
                    !c.dns1.empty() && !c.mac.empty();
    if (complete && (m.netType == NET_TYPE_ETHERNET || m.netType == NET_TYPE_P2P) && m.ethernetConnected) {
        raiseEvent(NET_EVENT_ETHERNET_CONNECTED);
        m.doTimerCount = 0;
        return G_SOURCE_REMOVE;
    }
    if (complete && m.netType == NET_TYPE_WIFI && m.wifiConnected) {
        raiseEvent(NET_EVENT_WIFI_CONNECTED);
        m.lastWifi = getConnectedWifiService();
        save_config(1);
        m.doTimerCount = 0;
        return G_SOURCE_REMOVE;
    }
    m.doTimerCount += 1;
    if (m.doTimerCount <= 29) {
        return G_SOURCE_CONTINUE;
    }
    m.doTimerCount = 0;
    return G_SOURCE_REMOVE;
}

gboolean check_wifi_connect_timer_cb(gpointer) {
    NetMgrContext& m = *g_netMgr;
    if (m.netType != NET_TYPE_WIFI || m.wifiConnected) {
        m.checkTimerId = 0;
        return G_SOURCE_REMOVE;
    }
    if (m.connectStatus == NET_STATUS_CONNECTING) {
        return G_SOURCE_CONTINUE;
    }
    if (m.wifiList.empty()) {
        do_refresh_services();
        runShellLine("wpa_cli scan");
        return G_SOURCE_CONTINUE;
    }
    for (const NetWifiInfo& info : m.wifiList) {
        if (info.path == m.lastWifi) {
            // connect() may touch the list; work on a copy of the path.
            std::string path = info.path;
            connect(path, true);
            break;
        }
    }
    return G_SOURCE_CONTINUE;
}

bool switch_wifi() {
    if (g_netMgr->ethernetConnected) {
        NETMGR_INFO("omit witch wifi for ethernet connected");
        return false;
    }
    setMode(NET_TYPE_WIFI);
    if (!technologyPowered(kWifiTechnology)) {
        setTechnologyPowered(kWifiTechnology, true);
    }
    return true;
}

bool switch_ethernet() {
    setMode(NET_TYPE_ETHERNET);
    if (technologyPowered(kWifiTechnology)) {
        setTechnologyPowered(kWifiTechnology, false);
    }
    if (!technologyPowered(kEthernetTechnology)) {
        setTechnologyPowered(kEthernetTechnology, true);
        refresh_services(0);
        return true;
    }
    if (technologyConnected(kEthernetTechnology)) {
        return true;
    }
    std::string path = getEthernetService();
    if (!path.empty()) {
        connect(path, false);
    }
    return true;
}

void connect(const std::string& path, bool background) {
    NetMgrContext& m = *g_netMgr;
    m.backgroundConnect = background;
    connman_service_select(path.c_str());
    if (connman_service_is_connected(path.c_str()) == 1) {
        std::string type = text(connman_service_get_type(path.c_str()));
        if (type == "ethernet") {
            raiseEvent(NET_EVENT_ETHERNET_CONNECTED);
        } else if (type == "wifi") {
            raiseEvent(NET_EVENT_WIFI_CONNECTED);
        }
    } else {
        if (m.netType == NET_TYPE_WIFI) {
            disconnect_wifi();
        }
        connman_service_connect_cb(path.c_str(), connect_return, g_strdup(path.c_str()));
    }
    if (!background && m.checkTimerId != 0) {
        g_source_remove(m.checkTimerId);
        m.checkTimerId = 0;
    }
}

void disconnect(const std::string& path) {
    if (connman_service_is_connected(path.c_str()) == 1) {
        connman_service_disconnect_cb(path.c_str(), disconnect_return, g_strdup(path.c_str()));
    }
}

void disconnect_wifi() {
    if (!technologyConnected(kWifiTechnology) && !isP2P()) {
        return;
    }
    std::string path = getConnectedWifiService();
    if (!path.empty()) {
        g_netMgr->wifiConnectSeen = false;
        reset_cur_conn_info();
        disconnect(path);
    }
}

void backToConnectLastWifi() {
    NetMgrContext& m = *g_netMgr;
    if (m.connectStatus == NET_STATUS_CONNECTING) {
        NETMGR_INFO("NET_STATUS_CONNECTING");
        return;
    }
    if (m.netType == NET_TYPE_WIFI) {
        if (!m.lastWifi.empty()) {
            std::string path = m.lastWifi;
            connect(path, true);
        }
        start_wifi_connect_check(5000);
    }
}

void start_wifi_connect_check(guint intervalMs) {
    NetMgrContext& m = *g_netMgr;
    if (m.checkTimerId != 0) {
        g_source_remove(m.checkTimerId);
    }
    m.checkTimerId = addTimer(intervalMs, check_wifi_connect_timer_cb);
}

void reset_cur_conn_info() {
    g_netMgr->curConnInfo = NetConnInfo();
    g_netMgr->curConnInfo.type = g_netMgr->netType;
}

std::string getEthernetService() {
    std::string found;
    GSList* list = connman_service_get_services();
    for (GSList* item = list; item != nullptr; item = item->next) {
        const char* path = static_cast<const char*>(item->data);
        if (g_strcmp0(connman_service_get_type(path), "ethernet") == 0) {
            found = path;
            break;
        }
    }
    g_slist_free(list);
    return found;
}

std::string getConnectedWifiService() {
    std::string found;
    GSList* list = connman_service_get_services();
    for (GSList* item = list; item != nullptr; item = item->next) {
        const char* path = static_cast<const char*>(item->data);
        if (g_strcmp0(connman_service_get_type(path), "wifi") == 0 &&
            connman_service_is_connected(path) == 1) {
            found = path;
            break;
        }
    }
    g_slist_free(list);
    return found;
}

void technology_property_changed_cb(const char* path, const char* property, void*) {
    NetMgrContext& m = *g_netMgr;
    std::string type = text(connman_technology_get_type(path));
    bool ethernet = type == "ethernet";
    bool wifi = type == "wifi";
    if (g_strcmp0(property, "Powered") == 0) {
        bool powered = technologyPowered(path);
        NETMGR_INFO("## type: %s, Enabled: %d", type.c_str(), powered ? 1 : 0);
        if (powered) {
            if (ethernet) {
                m.ethernetEnabled = true;
                raiseEvent(NET_EVENT_ETHERNET_ENABLED);
            } else if (wifi) {
                m.wifiEnabled = true;
                raiseEvent(NET_EVENT_WIFI_ENABLED);
            }
            do_refresh_services();
        } else if (ethernet) {
            m.ethernetEnabled = m.ethernetConnected = false;
            raiseEvent(NET_EVENT_ETHERNET_DISABLED);
        } else if (wifi) {
            m.wifiEnabled = m.wifiConnected = false;
            raiseEvent(NET_EVENT_WIFI_DISABLED);
        }
        return;
    }
    if (g_strcmp0(property, "Connected") != 0) {
        return;
    }
    bool connected = technologyConnected(path);
    NETMGR_INFO("## type: %s, Connected: %d", type.c_str(), connected ? 1 : 0);
    if (connected) {
        if (ethernet) {
            if (!isP2P()) {
                if (technologyPowered(kWifiTechnology)) {
                    setTechnologyPowered(kWifiTechnology, false);
                }
                setMode(NET_TYPE_ETHERNET);
            }
            if (!m.ethernetConnectSeen) {
                addTimer(1000, connected_timer_cb);
            }
            m.ethernetConnected = m.ethernetConnectSeen = true;
        } else if (wifi) {
            if (!m.wifiConnectSeen && !isP2P()) {
                addTimer(1000, connected_timer_cb);
            }
            if (!m.ethernetConnected && !isP2P()) {
                setMode(NET_TYPE_WIFI);
            }
            m.wifiConnected = m.wifiConnectSeen = true;
        }
        m.connectStatus = NET_STATUS_CONNECTED;
        do_refresh_services();
        return;
    }
    if (ethernet) {
        bool wasConnected = m.ethernetConnected;
        if (m.ethernetConnectSeen) {
            raiseEvent(NET_EVENT_ETHERNET_DISCONNECTED);
            reset_cur_conn_info();
        }
        m.ethernetConnected = m.ethernetConnectSeen = false;
        if (wasConnected && !isP2P() && !m.lastWifi.empty()) {
            switch_wifi();
            do_refresh_services();
            start_wifi_connect_check(5000);
        }
    } else if (wifi) {
        reset_cur_conn_info();
        if (m.netType == NET_TYPE_WIFI && m.wifiConnectSeen) {
            raiseEvent(NET_EVENT_WIFI_DISCONNECTED);
            backToConnectLastWifi();
        } else {
            bool lost = false;
            raiseEvent(NET_EVENT_WIFI_DISCONNECTED, &lost);
        }
        m.wifiConnected = m.wifiConnectSeen = false;
    }
    m.connectStatus = NET_STATUS_DISCONNECTED;
}

void service_property_changed_cb(const char* path, const char* property, void*) {
    if (!isConnectedState(connman_service_get_state(path))) {
        return;
    }
    NetConnInfo& c = g_netMgr->curConnInfo;
    std::string name = text(property);
    if (name == "State") {
        if (const char* serviceName = connman_service_get_name(path)) {
            c.name = serviceName;
        }
        if (const char* type = connman_service_get_type(path)) {
            c.type = std::strcmp(type, "wifi") == 0 ? NET_TYPE_WIFI : NET_TYPE_ETHERNET;
        }
    } else if (name == "IPv4") {
        if (const cui_ipv4* ipv4 = connman_service_get_ipv4(path)) {
            if (ipv4->address != nullptr) c.ipv4Address = ipv4->address;
            if (ipv4->netmask != nullptr) c.ipv4Netmask = ipv4->netmask;
            if (ipv4->gateway != nullptr) c.ipv4Gateway = ipv4->gateway;
        }
    } else if (name == "IPv6") {
        if (const cui_ipv6* ipv6 = connman_service_get_ipv6(path)) {
            if (ipv6->address != nullptr) c.ipv6Address = ipv6->address;
            if (ipv6->gateway != nullptr) c.ipv6Gateway = ipv6->gateway;
            c.ipv6PrefixLength = ipv6->prefix_length;
        }
    } else if (name == "Ethernet") {
        const cui_ethernet* ethernet = connman_service_get_ethernet(path);
        if (ethernet != nullptr && ethernet->address != nullptr) {
            c.mac = ethernet->address;
        }
    } else if (name == "Nameservers") {
        splitNameservers(connman_service_get_nameservers(path), &c.dns1, &c.dns2);
    } else if (name == "Strength") {
        NetWifiInfo info = wifiInfoOf(path);
        info.connected = true;
        c.strength = info.strength;
        raiseEvent(NET_EVENT_WIFI_STRENGTH_CHANGED, &info);
    }
}

void agent_input_cb(const char* path, int name, int, int passphrase, const char*, int, const char*,
                    int username) {
    NetMgrContext& m = *g_netMgr;
    std::string selected = selectedService();
    NETMGR_INFO("## password is %d,hidden is %d,path is %s,select is %s", passphrase, name,
                text(path).c_str(), selected.c_str());
    if (!selected.empty() && selected != text(path)) {
        connman_agent_reply_canceled();
        return;
    }
    if (name || passphrase) {
        if (m.backgroundConnect) {
            NETMGR_INFO("## omit bg connect");
            if (text(path) == m.lastWifi) {
                forgetLastWifi();
            }
            return;
        }
        NetWifiInfo info = wifiInfoOf(text(path));
        info.hidden = name != 0;
        raiseEvent(NET_EVENT_WIFI_INPUT_REQUIRED, &info);
        return;
    }
    if (!username) {
        connman_agent_reply_canceled();
    }
}

void agent_error_cb(const char* path, const char* error) {
    NetMgrContext& m = *g_netMgr;
    NETMGR_ERROR("## agent_error_cb path: %s, error: %s", text(path).c_str(), text(error).c_str());
    std::string e = text(error);
    if (e == "invalid-key") {
        raiseEvent(NET_EVENT_WIFI_INVALID_KEY);
        NETMGR_INFO("invalid-key path is %s", text(path).c_str());
        connman_service_remove(path);
        connman_agent_reply_canceled();
        backToConnectLastWifi();
        return;
    }
    if (isP2P()) {
        return;
    }
    bool ethernetMode = m.netType == NET_TYPE_ETHERNET;
    if (e == "connect-failed" || e == "connect-failed-wpa3") {
        raiseEvent(ethernetMode ? NET_EVENT_ETHERNET_CONNECT_FAILED : NET_EVENT_WIFI_CONNECT_FAILED);
        if (!ethernetMode && e == "connect-failed-wpa3") {
            connman_service_remove(path);
            connman_agent_reply_canceled();
        }
    } else if (e == "blocked") {
        raiseEvent(ethernetMode ? NET_EVENT_ETHERNET_DISCONNECTED : NET_EVENT_WIFI_DISCONNECTED);
    }
}

}  // namespace netmgr

using namespace netmgr;

bool NetMgr_EnableWifi() {
    return posted<bool>(switch_wifi, false);
}

bool NetMgr_EnableEthernet() {
    return posted<bool>(switch_ethernet, false);
}

void Netmgr_disconncet_ethernet() {
    runSerialised([] {
        if (technologyConnected(kEthernetTechnology)) {
            std::string path = getEthernetService();
            if (!path.empty()) {
                disconnect(path);
            }
        }
    });
}

bool NetMgr_ConnectWifi(std::string path) {
    return posted<bool>(
        [&path] {
            connman_agent_reply_canceled();
            g_netMgr->connectStatus = NET_STATUS_CONNECTING;
            connect(path, false);
            return true;
        },
        false);
}

bool NetMgr_DisconnectWifi() {
    return posted<bool>(
        [] {
            disconnect_wifi();
            return true;
        },
        false);
}

bool NetMgr_DismissWifi(std::string path) {
    return posted<bool>(
        [&path] {
            std::string selected = text(connman_service_get_selected());
            connman_service_remove(path.c_str());
            if (selected == path) {
                connman_service_deselect();
            }
            if (path == g_netMgr->lastWifi) {
                g_netMgr->lastWifi.clear();
                save_config(1);
            }
            return true;
        },
        false);
}

bool NetMgr_SetWifiPassword(std::string path, std::string passphrase) {
    if (!isText(passphrase, "passphrase")) {
        return false;
    }
    return posted<bool>(
        [&] {
            if (text(connman_service_get_selected()) != path) {
                return false;
            }
            return connman_agent_reply_passphrase(nullptr, passphrase.c_str(), 0, "") == 0;
        },
        false);
}

bool NetMgr_SetHideWifiSsidAndPassword(std::string path, std::string name, std::string passphrase) {
    if (!isText(name, "network name") || !isText(passphrase, "passphrase")) {
        return false;
    }
    bool sent = false;
    runSerialised([&] {
        if (text(connman_service_get_selected()) != path) {
            return;
        }
        sent = connman_agent_reply_passphrase(name.c_str(), passphrase.empty() ? nullptr : passphrase.c_str(),
                                              0, "") == 0;
    });
    return sent;
}
