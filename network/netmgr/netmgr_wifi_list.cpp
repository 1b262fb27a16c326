// The Wi-Fi list and its refreshes, the hidden networks, the technology
// status and the Ethernet service's IP configuration.
#include <cstring>

#include "connman_client.h"
#include "netmgr_internal.h"
#include "vyrutils/hx_storage.h"

namespace netmgr {
namespace {

const std::string kIpv6Key = "netmgr:ipv6_enable";
guint timer_id = 0;

std::string text(const char* s) {
    return s != nullptr ? s : "";
}

gboolean refreshTimer(gpointer) {
    timer_id = 0;
    return do_refresh_services();
}

void remove_service_cb(const char*) {}

void scanning_cb(void*, void*) {
    if (g_netMgr->netType == NET_TYPE_WIFI && connman_service_get_services_count() > 0) {
        raiseEvent(NET_EVENT_WIFI_LIST_UPDATED);
    }
}

void refresh_cb(void*, void*) {
    NetMgrContext& m = *g_netMgr;
    if (m.netType != NET_TYPE_WIFI) {
        return;
    }
    if (connman_service_get_services_count() <= 0) {
        refresh_services(2000);
        return;
    }
    m.wifiList.clear();
    GSList* list = connman_service_get_services();
    if (list == nullptr) {
        return;
    }
    m.hiddenOpenPath.clear();
    m.hiddenPskPath.clear();
    m.hiddenWepPath.clear();
    for (GSList* item = list; item != nullptr; item = item->next) {
        const char* path = static_cast<const char*>(item->data);
        if (path == nullptr || g_strcmp0(connman_service_get_type(path), "ethernet") == 0) {
            continue;
        }
        const cui_ethernet* ethernet = connman_service_get_ethernet(path);
        if (ethernet == nullptr || g_strcmp0(ethernet->interface, "wlan0") != 0) {
            continue;
        }
        if (std::strstr(path, "hidden") != nullptr) {
            if (std::strstr(path, "none") != nullptr) {
                m.hiddenOpenPath = path;
            } else if (std::strstr(path, "wep") != nullptr) {
                m.hiddenWepPath = path;
            } else {
                m.hiddenPskPath = path;
            }
        }
        NetWifiInfo info;
        info.path = path;
        info.name = text(connman_service_get_name(path));
        int state = connman_service_get_state(path);
        info.connected = state == CUI_STATE_READY || state == CUI_STATE_ONLINE;
        info.strength = connman_service_get_strength(path);
        info.security = text(connman_service_get_security(path));
        m.wifiList.push_back(info);
    }
    g_slist_free(list);
    raiseEvent(NET_EVENT_WIFI_LIST_UPDATED);
}

NetStatus statusOf(const char* technology) {
    if (technologyConnected(technology)) {
        return NET_STATUS_CONNECTED;
    }
    return technologyPowered(technology) ? NET_STATUS_ENABLED : NET_STATUS_DISABLED;
}

std::string joinedNameservers(const std::string& dns1, const std::string& dns2) {
    return dns2.empty() ? dns1 : dns1 + ";" + dns2;
}

// Posts `work` for the Ethernet service's path; false without the service.
bool onEthernetService(const std::function<bool(const char* path)>& work) {
    return posted<bool>(
        [&work] {
            std::string path = getEthernetService();
            return !path.empty() && work(path.c_str());
        },
        false);
}

void copyIfSet(const char* value, std::string* out) {
    if (value != nullptr) {
        *out = value;
    }
}

NetWifiList* copyOfList() {
    return new NetWifiList(g_netMgr->wifiList);
}

}  // namespace

void splitNameservers(const char* joined, std::string* dns1, std::string* dns2) {
    if (joined == nullptr) {
        return;
    }
    std::string all = joined;
    size_t first = all.find(';');
    if (first == std::string::npos) {
        *dns1 = all;
        return;
    }
    *dns1 = all.substr(0, first);
    size_t second = all.find(';', first + 1);
    *dns2 = all.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void refresh_services(guint intervalMs) {
    if (timer_id != 0) {
        g_source_remove(timer_id);
    }
    timer_id = addTimer(intervalMs, refreshTimer);
}

gboolean do_refresh_services(gpointer) {
    NetMgr_setWifiChannelRange(g_netMgr->countryCode);
    connman_service_set_removed_callback(remove_service_cb);
    connman_service_refresh_services_list(refresh_cb, scanning_cb, nullptr);
    return G_SOURCE_REMOVE;
}

bool wifiStrengthTest() {
    for (const NetWifiInfo& info : g_netMgr->wifiList) {
        if (info.strength > 69) {
            return true;
        }
    }
    return false;
}

}  // namespace netmgr

using namespace netmgr;

bool NetMgr_ScanWifi() {
    return posted<bool>(
        [] {
            if (g_netMgr->netType == NET_TYPE_ETHERNET) {
                NETMGR_INFO("omit scan wifi for ethernet type");
                return false;
            }
            if (technologyPowered(kWifiTechnology)) {
                do_refresh_services();
            } else {
                setTechnologyPowered(kWifiTechnology, true);
            }
            if (connman_service_get_services_count() > 0) {
                raiseEvent(NET_EVENT_WIFI_LIST_UPDATED);
            }
            return true;
        },
        false);
}

NetWifiList* NetMgr_GetWifiList() {
    return posted<NetWifiList*>(copyOfList, nullptr);
}

NetWifiList* NetMgr_GetWifiListInternel() {
    NetWifiList* list = nullptr;
    runSerialised([&] { list = copyOfList(); });
    return list;
}

int NetMgr_GetWifiListCount() {
    return posted<int>([] { return static_cast<int>(g_netMgr->wifiList.size()); }, 0);
}

std::string getHideWifiPath(int security) {
    std::string path;
    runSerialised([&] {
        if (security == 0) {
            path = g_netMgr->hiddenOpenPath;
        } else if (security == 1) {
            path = g_netMgr->hiddenWepPath;
        } else {
            path = g_netMgr->hiddenPskPath;
        }
    });
    return path;
}

NetStatus NetMgr_GetNetworkStatus(NetType type) {
    return posted<NetStatus>(
        [type] { return statusOf(type == NET_TYPE_WIFI ? kWifiTechnology : kEthernetTechnology); },
        NET_STATUS_DISABLED);
}

bool NetMgr_GetIPv4Config(NetIPv4Config* config) {
    if (config == nullptr) {
        return false;
    }
    return onEthernetService([config](const char* path) {
        const cui_ipv4* ipv4 = connman_service_get_ipv4_config(path);
        if (ipv4 == nullptr) {
            return false;
        }
        copyIfSet(ipv4->method, &config->method);
        copyIfSet(ipv4->address, &config->address);
        copyIfSet(ipv4->netmask, &config->netmask);
        copyIfSet(ipv4->gateway, &config->gateway);
        splitNameservers(connman_service_get_nameservers_config(path), &config->dns1, &config->dns2);
        return true;
    });
}

bool NetMgr_SetIPv4Config(NetIPv4Config* config) {
    if (config == nullptr || !isText(config->method, "IPv4 method") ||
        !isText(config->address, "IPv4 address") || !isText(config->netmask, "IPv4 netmask") ||
        !isText(config->gateway, "IPv4 gateway") || !isText(config->dns1, "DNS server") ||
        !isText(config->dns2, "DNS server")) {
        return false;
    }
    return onEthernetService([config](const char* p) {
        g_netMgr->ethernetConnectSeen = false;
        char* empty = const_cast<char*>("");
        if (config->method != "manual") {
            cui_ipv4 dhcp = {const_cast<char*>("dhcp"), empty, empty, empty};
            int a = connman_service_set_ipv4_config(p, &dhcp);
            int b = connman_service_set_nameservers_config(p, "");
            return a == 0 && b == 0;
        }
        cui_ipv4 manual = {const_cast<char*>("manual"), const_cast<char*>(config->address.c_str()),
                           const_cast<char*>(config->netmask.c_str()),
                           const_cast<char*>(config->gateway.c_str())};
        if (connman_service_set_ipv4_config(p, &manual) != 0) {
            return false;
        }
        return connman_service_set_nameservers_config(
                   p, joinedNameservers(config->dns1, config->dns2).c_str()) == 0;
    });
}

bool NetMgr_GetIPv6Config(NetIPv6Config* config) {
    Json::Value enabled;
    if (config == nullptr || !HX_Storage_GetItem(kIpv6Key, &enabled) || !enabled.isBool() ||
        !enabled.asBool()) {
        return false;
    }
    return onEthernetService([config](const char* path) {
        const cui_ipv6* ipv6 = connman_service_get_ipv6_config(path);
        if (ipv6 == nullptr) {
            return false;
        }
        copyIfSet(ipv6->method, &config->method);
        copyIfSet(ipv6->address, &config->address);
        config->prefixLength = ipv6->prefix_length;
        copyIfSet(ipv6->gateway, &config->gateway);
        copyIfSet(ipv6->privacy, &config->privacy);
        splitNameservers(connman_service_get_nameservers_config(path), &config->dns1, &config->dns2);
        return true;
    });
}

bool NetMgr_SetIPv6Config(NetIPv6Config* config) {
    if (config == nullptr || !isText(config->address, "IPv6 address") ||
        !isText(config->gateway, "IPv6 gateway") || !isText(config->privacy, "IPv6 privacy") ||
        !isText(config->dns1, "DNS server") || !isText(config->dns2, "DNS server")) {
        return false;
    }
    bool ok = onEthernetService([config](const char* p) {
        char* empty = const_cast<char*>("");
        if (config->method == "manual") {
            cui_ipv6 manual = {const_cast<char*>("manual"), const_cast<char*>(config->address.c_str()),
                               config->prefixLength, const_cast<char*>(config->gateway.c_str()), empty};
            if (connman_service_set_ipv6_config(p, &manual) != 0) {
                return false;
            }
            return connman_service_set_nameservers_config(
                       p, joinedNameservers(config->dns1, config->dns2).c_str()) == 0;
        }
        if (config->method == "auto") {
            cui_ipv6 automatic = {const_cast<char*>("auto"), empty, 0, empty,
                                  const_cast<char*>(config->privacy.c_str())};
            int a = connman_service_set_ipv6_config(p, &automatic);
            int b = connman_service_set_nameservers_config(p, "");
            return a == 0 && b == 0;
        }
        if (config->method == "off") {
            cui_ipv6 off = {const_cast<char*>("off"), empty, 0, empty, empty};
            return connman_service_set_ipv6_config(p, &off) == 0;
        }
        return false;
    });
    // The setting is the caller's step, after the posted one.
    if (ok) {
        HX_Storage_SetItem(kIpv6Key, Json::Value(config->method == "manual" || config->method == "auto"));
    }
    return ok;
}
