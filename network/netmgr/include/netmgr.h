#pragma once
// The network manager's host API. The host starts it once with
// NetMgr_StartRoutine and then calls it from any thread; the work runs on the
// manager thread (the one running the default GLib main context) and the
// event callback is called there too.
#include <cstdint>
#include <list>
#include <string>

#define NETMGR_API __attribute__((visibility("default")))

enum NetType : int32_t {
    NET_TYPE_ETHERNET = 0,
    NET_TYPE_WIFI = 1,
    NET_TYPE_P2P = 2,
};

enum NetStatus : int32_t {
    NET_STATUS_DISABLED = 0,
    NET_STATUS_ENABLED = 1,
    NET_STATUS_CONNECTING = 2,
    NET_STATUS_CONNECTED = 3,
    NET_STATUS_DISCONNECTED = 4,
};

enum NetMgrEvent : int32_t {
    NET_EVENT_ETHERNET_ENABLED = 0,
    NET_EVENT_ETHERNET_DISABLED = 1,
    NET_EVENT_WIFI_ENABLED = 2,
    NET_EVENT_WIFI_DISABLED = 3,
    NET_EVENT_ETHERNET_CONNECTED = 4,
    NET_EVENT_ETHERNET_DISCONNECTED = 5,
    NET_EVENT_ETHERNET_CONNECT_FAILED = 6,
    NET_EVENT_WIFI_CONNECTED = 7,
    NET_EVENT_WIFI_DISCONNECTED = 8,
    NET_EVENT_WIFI_CONNECT_FAILED = 9,
    NET_EVENT_WIFI_INPUT_REQUIRED = 10,
    NET_EVENT_WIFI_INVALID_KEY = 12,
    NET_EVENT_WIFI_LIST_UPDATED = 14,
    NET_EVENT_WIFI_STRENGTH_CHANGED = 19,
};

static_assert(sizeof(NetType) == 4 && sizeof(NetStatus) == 4 && sizeof(NetMgrEvent) == 4,
              "the API's enums are 32-bit");

struct NetWifiInfo {
    std::string path;
    std::string name;
    bool connected = false;
    uint8_t strength = 0;
    std::string security;
    bool hidden = false;
};

struct NetConnInfo {
    NetType type = NET_TYPE_ETHERNET;
    std::string name;
    bool reserved = false;
    uint8_t strength = 0;
    std::string ipv4Address;
    std::string ipv4Netmask;
    std::string ipv4Gateway;
    std::string dns1;
    std::string dns2;
    std::string mac;
    std::string ipv6Address;
    uint8_t ipv6PrefixLength = 0;
    std::string ipv6Gateway;
};

struct NetIPv4Config {
    std::string method;
    std::string address;
    std::string netmask;
    std::string gateway;
    std::string dns1;
    std::string dns2;
};

struct NetIPv6Config {
    std::string method;
    std::string address;
    uint8_t prefixLength = 0;
    std::string gateway;
    std::string privacy;
    std::string dns1;
    std::string dns2;
};

typedef std::list<NetWifiInfo> NetWifiList;
// Called on the manager thread; the data lives only for the call.
typedef int (*NetMgrEventCallback)(NetMgrEvent event, void* data);

NETMGR_API int NetMgr_StartRoutine(NetMgrEventCallback callback);

NETMGR_API bool NetMgr_EnableWifi();
NETMGR_API bool NetMgr_DisableWifi();
NETMGR_API bool NetMgr_GetWifiEnable();
NETMGR_API bool NetMgr_EnableEthernet();
NETMGR_API bool NetMgr_DisableEthernet();
NETMGR_API void Netmgr_disconncet_ethernet();

NETMGR_API bool NetMgr_ScanWifi();
// A new copy of the list; the caller deletes it.
NETMGR_API NetWifiList* NetMgr_GetWifiList();
NETMGR_API NetWifiList* NetMgr_GetWifiListInternel();
NETMGR_API int NetMgr_GetWifiListCount();
NETMGR_API bool NetMgr_ConnectWifi(std::string path);
NETMGR_API bool NetMgr_DisconnectWifi();
NETMGR_API bool NetMgr_DismissWifi(std::string path);
NETMGR_API bool NetMgr_CancelWifiConnection();
NETMGR_API bool NetMgr_SetWifiPassword(std::string path, std::string passphrase);
NETMGR_API bool NetMgr_SetHideWifiSsidAndPassword(std::string path, std::string name, std::string passphrase);
NETMGR_API std::string getHideWifiPath(int security);

NETMGR_API bool NetMgr_GetCurrentConnInfo(NetConnInfo* info);
NETMGR_API bool NetMgr_GetCurrentConnInfoInternel(NetConnInfo* info);
NETMGR_API NetStatus NetMgr_GetNetworkStatus(NetType type);
NETMGR_API NetType NetMgr_GetNetworkType();
NETMGR_API NetType Netmgr_load_config();
NETMGR_API bool NetMgr_GetNetworkEnable();
NETMGR_API bool NetMgr_SetNetworkEnable(bool enable);

NETMGR_API bool NetMgr_GetIPv4Config(NetIPv4Config* config);
NETMGR_API bool NetMgr_SetIPv4Config(NetIPv4Config* config);
NETMGR_API bool NetMgr_GetIPv6Config(NetIPv6Config* config);
NETMGR_API bool NetMgr_SetIPv6Config(NetIPv6Config* config);

NETMGR_API bool NetMgr_EnableP2P();
NETMGR_API bool NetMgr_DisableP2P(bool flag);
NETMGR_API bool NetMgr_ScanP2P();
NETMGR_API bool NetMgr_setWifiChannelRange(std::string countryCode);
NETMGR_API void NetMgr_PowerDownResetNetworkStatus();
NETMGR_API bool NetMgr_ResetDB();

NETMGR_API bool NetMgr_Factory_EnableWifi();
NETMGR_API bool NetMgr_Factory_ScanWifi();
NETMGR_API int NetMgr_Factory_network_reset();
NETMGR_API bool NetMgr_Factory_Wifi_test();
NETMGR_API bool NetMgr_Factory_Wifi_AutotestResult();
NETMGR_API bool NetMgr_Uart_Wifi_LinkTest(const char* name);
