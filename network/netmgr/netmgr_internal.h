#pragma once
// The manager record and what the network manager's units share. Everything
// here is touched on the manager thread only (posted work, ConnMan client
// callbacks, timers), except where a comment says otherwise.
#include <glib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "netmgr.h"

struct NetMgrContext {
    NetType netType = NET_TYPE_ETHERNET;
    NetType prevNetType = NET_TYPE_ETHERNET;
    NetStatus connectStatus = NET_STATUS_DISABLED;
    std::thread mainThread;
    NetMgrEventCallback eventCallback = nullptr;
    bool ethernetEnabled = false;
    bool wifiEnabled = false;
    bool ethernetConnected = false;
    bool wifiConnected = false;
    bool ethernetConnectSeen = false;
    bool wifiConnectSeen = false;
    bool backgroundConnect = false;
    std::string hiddenOpenPath;
    std::string hiddenPskPath;
    std::string hiddenWepPath;
    NetWifiList wifiList;
    NetConnInfo curConnInfo;
    std::string lastWifi;
    std::string countryCode;
    guint checkTimerId = 0;
    int8_t doTimerCount = 0;
};

extern NetMgrContext* g_netMgr;

#define NETMGR_LOG(level, fmt, ...) \
    std::fprintf(stderr, "[NETMGR][%s][%s:%d]" fmt "\n", level, __func__, __LINE__, ##__VA_ARGS__)
#define NETMGR_INFO(fmt, ...) NETMGR_LOG("Info", fmt, ##__VA_ARGS__)
#define NETMGR_WARN(fmt, ...) NETMGR_LOG("Warning", fmt, ##__VA_ARGS__)
#define NETMGR_ERROR(fmt, ...) NETMGR_LOG("Error", fmt, ##__VA_ARGS__)

constexpr const char* kWifiTechnology = "/net/connman/technology/wifi";
constexpr const char* kEthernetTechnology = "/net/connman/technology/ethernet";
constexpr const char* kP2PTechnology = "/net/connman/technology/p2p";

namespace netmgr {

// Runs `work` on the manager thread and waits for it: inline when called
// there, posted as a zero-delay timeout otherwise. False (work not run) when
// no manager loop runs or will run.
bool runOnManager(const std::function<void()>& work);

template <typename T>
T posted(const std::function<T()>& work, T failure) {
    T result = failure;
    runOnManager([&] { result = work(); });
    return result;
}

// For the caller-thread functions: on the manager thread when its loop runs,
// else here (no other thread then touches the record). False when the
// manager was never started.
bool runSerialised(const std::function<void()>& work);

// Time hooks: every timer interval and their defaults pass through here.
guint timerInterval(guint ms);
void setTimerHook(std::function<guint(guint)> hook);

// GLib timers through the hook.
guint addTimer(guint ms, GSourceFunc fn, gpointer data = nullptr);

void raiseEvent(NetMgrEvent event, void* data = nullptr);
// Has the storage service run one shell command line; the result is ignored.
void runShellLine(const std::string& line);
void save_config(int keyId);

// Connection logic.
bool switch_wifi();
bool switch_ethernet();
void connect(const std::string& path, bool background);
void disconnect(const std::string& path);
void disconnect_wifi();
void backToConnectLastWifi();
void start_wifi_connect_check(guint intervalMs);
// The connected timer (1000 ms) and the reconnect check timer; true to continue.
gboolean connected_timer_cb(gpointer data);
gboolean check_wifi_connect_timer_cb(gpointer data);
void reset_cur_conn_info();
std::string getEthernetService();
std::string getConnectedWifiService();
bool technologyPowered(const char* path);
bool technologyConnected(const char* path);
void setTechnologyPowered(const char* path, bool on);
void technology_property_changed_cb(const char* path, const char* property, void* data);
void service_property_changed_cb(const char* path, const char* property, void* data);
void agent_error_cb(const char* path, const char* error);
void agent_input_cb(const char* path, int name, int identity, int passphrase, const char* previousPsk,
                    int wps, const char* previousWpsPin, int username);

// Wi-Fi list.
void refresh_services(guint intervalMs);
gboolean do_refresh_services(gpointer data = nullptr);
bool wifiStrengthTest();
// Joins ";"-separated name servers into dns1 and dns2 (dns2 kept without ";").
void splitNameservers(const char* joined, std::string* dns1, std::string* dns2);

// Host text bound for D-Bus must be UTF-8 with no NUL inside (libdbus would
// abort the process); false with an error line naming `what` otherwise.
bool isText(const std::string& text, const char* what);

// Country code as applied to the command line.
std::string acceptedCountryCode(const std::string& code);

}  // namespace netmgr
