// Start, the manager thread, posted calls, ConnMan coming and going, and the
// settings of the manager record.
#include <json/value.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "VyrStorageManager.h"
#include "connman_client.h"
#include "netmgr_internal.h"
#include "vyrhost/sleep_seam.h"
#include "vyrutils/hx_storage.h"

NetMgrContext* g_netMgr = nullptr;

namespace netmgr {
namespace {

const std::string kTypeKey = "netmgr:type";
const std::string kLastWifiKey = "netmgr:last_wifi";

enum class LoopState { Starting, Running, Gone };

// Guards the loop state, the manager thread's id and the pending posts.
std::mutex g_postLock;
LoopState g_loopState = LoopState::Starting;
std::thread::id g_managerId;
std::set<guint> g_pendingPosts;
// Serialises caller-thread work once no loop runs.
std::mutex g_inlineLock;

std::mutex g_hookLock;
std::function<guint(guint)> g_timerHook;

struct Job {
    const std::function<void()>* work = nullptr;
    guint id = 0;
    std::mutex lock;
    std::condition_variable cond;
    bool done = false;
    bool ran = false;
};

gboolean runJob(gpointer data) {
    std::shared_ptr<Job>& job = *static_cast<std::shared_ptr<Job>*>(data);
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        g_pendingPosts.erase(job->id);
    }
    (*job->work)();
    job->ran = true;
    return G_SOURCE_REMOVE;
}

// Runs when the source goes, whether it ran or was dropped: the caller is
// released either way.
void releaseJob(gpointer data) {
    std::shared_ptr<Job>* holder = static_cast<std::shared_ptr<Job>*>(data);
    {
        std::lock_guard<std::mutex> lk((*holder)->lock);
        (*holder)->done = true;
    }
    (*holder)->cond.notify_all();
    delete holder;
}

bool onManagerThread() {
    std::lock_guard<std::mutex> lk(g_postLock);
    return g_managerId == std::this_thread::get_id();
}

// No loop will run: the posts still waiting are dropped, their callers released.
void loopGone() {
    std::set<guint> pending;
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        g_loopState = LoopState::Gone;
        pending.swap(g_pendingPosts);
    }
    for (guint id : pending) {
        g_source_remove(id);
    }
}

void technology_added_cb(const char* path) {
    NETMGR_INFO("## technology_added path: %s", path);
}

void technology_removed_cb(const char* path) {
    NETMGR_INFO("## technology_removed path: %s", path);
}

void agent_browser_cb(const char* path, const char* url) {
    NETMGR_INFO("## agent_browser_cb path: %s, url: %s", path, url);
}

void agent_cancel_cb() {}

void connman_up(void*, void*) {
    NETMGR_INFO("## connman_up");
    connman_manager_init();
    connman_service_init();
    connman_technology_init();
    connman_technology_set_added_callback(technology_added_cb);
    connman_technology_set_removed_callback(technology_removed_cb);
    connman_technology_set_global_property_callback(technology_property_changed_cb, nullptr);
    connman_service_set_global_property_callback(service_property_changed_cb, nullptr);
    connman_manager_get_properties(nullptr, nullptr);
    connman_agent_init();
    connman_agent_set_error_cb(agent_error_cb);
    connman_agent_set_input_cb(agent_input_cb);
    connman_agent_set_browser_cb(agent_browser_cb);
    connman_agent_set_cancel_cb(agent_cancel_cb);
}

void connman_down(void*, void*) {
    NETMGR_INFO("## connman_down");
    connman_agent_finalize();
    connman_service_finalize();
    connman_technology_finalize();
    connman_manager_finalize();
    runShellLine("/etc/init.d/S45connman restart");
    vyrhost::sleepMs(1000);
    runShellLine("/etc/init.d/S42wifi restart");
}

void _netmgr_main_routine() {
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        g_managerId = std::this_thread::get_id();
    }
    if (connman_interface_init(connman_up, connman_down, nullptr) < 0) {
        NETMGR_ERROR("## connman_interface_init failed");
        loopGone();
        return;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        g_loopState = LoopState::Running;
    }
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    connman_agent_finalize();
    connman_service_finalize();
    connman_technology_finalize();
    connman_manager_finalize();
    connman_interface_finalize();
    loopGone();
}

}  // namespace

bool runOnManager(const std::function<void()>& work) {
    if (onManagerThread()) {
        // From a callback on the manager thread: waiting would block the loop for good.
        work();
        return true;
    }
    auto job = std::make_shared<Job>();
    job->work = &work;
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        if (g_netMgr == nullptr || g_loopState == LoopState::Gone) {
            return false;
        }
        job->id =
            g_timeout_add_full(G_PRIORITY_DEFAULT, 0, runJob, new std::shared_ptr<Job>(job), releaseJob);
        g_pendingPosts.insert(job->id);
    }
    std::unique_lock<std::mutex> lk(job->lock);
    job->cond.wait(lk, [&] { return job->done; });
    return job->ran;
}

bool runSerialised(const std::function<void()>& work) {
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        if (g_netMgr == nullptr) {
            return false;
        }
    }
    if (runOnManager(work)) {
        return true;
    }
    std::lock_guard<std::mutex> lk(g_inlineLock);
    work();
    return true;
}

bool isText(const std::string& text, const char* what) {
    if (text.find('\0') == std::string::npos && dbus_validate_utf8(text.c_str(), nullptr)) {
        return true;
    }
    NETMGR_ERROR("%s is not UTF-8 text: refused", what);
    return false;
}

guint timerInterval(guint ms) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    return g_timerHook ? g_timerHook(ms) : ms;
}

void setTimerHook(std::function<guint(guint)> hook) {
    std::lock_guard<std::mutex> lk(g_hookLock);
    g_timerHook = std::move(hook);
}

guint addTimer(guint ms, GSourceFunc fn, gpointer data) {
    return g_timeout_add(timerInterval(ms), fn, data);
}

void raiseEvent(NetMgrEvent event, void* data) {
    if (g_netMgr != nullptr && g_netMgr->eventCallback != nullptr) {
        g_netMgr->eventCallback(event, data);
    }
}

void runShellLine(const std::string& line) {
    VyrStorageManager::instance()->systemCmd(line.c_str(), static_cast<int>(line.size()));
}

void save_config(int keyId) {
    if (keyId == 0 || keyId == 2) {
        HX_Storage_SetItem(kTypeKey, Json::Value(static_cast<int>(g_netMgr->netType)));
    }
    if (keyId == 1 || keyId == 2) {
        HX_Storage_SetItem(kLastWifiKey, Json::Value(g_netMgr->lastWifi));
    }
}

bool technologyPowered(const char* path) {
    return connman_technology_is_enabled(path) == 1;
}

bool technologyConnected(const char* path) {
    return connman_technology_is_connected(path) == 1;
}

void setTechnologyPowered(const char* path, bool on) {
    connman_technology_enable(path, on ? 1 : 0);
}

}  // namespace netmgr

using namespace netmgr;

int NetMgr_StartRoutine(NetMgrEventCallback callback) {
    static std::mutex startLock;
    std::lock_guard<std::mutex> start(startLock);
    if (g_netMgr != nullptr) {
        NETMGR_INFO("## NetMgr already init");
        return -1;
    }
    NetMgrContext* ctx = new (std::nothrow) NetMgrContext();
    if (ctx == nullptr) {
        return -1;
    }
    Json::Value value;
    if (HX_Storage_GetItem(kTypeKey, &value) && value.isInt()) {
        ctx->netType = static_cast<NetType>(value.asInt());
    }
    bool startCheck = false;
    if (HX_Storage_GetItem(kLastWifiKey, &value)) {
        if (value.isString() && !value.asString().empty()) {
            ctx->lastWifi = value.asString();
        }
        startCheck = ctx->netType == NET_TYPE_WIFI;
    }
    ctx->eventCallback = callback;
    ctx->countryCode = "JP";
    {
        std::lock_guard<std::mutex> lk(g_postLock);
        g_netMgr = ctx;
    }
    if (startCheck) {
        // Added to the default context; it first runs on the manager thread.
        start_wifi_connect_check(10000);
    }
    ctx->mainThread = std::thread(_netmgr_main_routine);
    ctx->mainThread.detach();
    return 0;
}

bool NetMgr_DisableWifi() {
    return posted<bool>(
        [] {
            setTechnologyPowered(kWifiTechnology, false);
            return true;
        },
        false);
}

bool NetMgr_GetWifiEnable() {
    return posted<bool>([] { return technologyPowered(kWifiTechnology); }, false);
}

bool NetMgr_DisableEthernet() {
    return posted<bool>(
        [] {
            setTechnologyPowered(kEthernetTechnology, false);
            return true;
        },
        false);
}

bool NetMgr_CancelWifiConnection() {
    return posted<bool>(
        [] {
            connman_agent_reply_canceled();
            return true;
        },
        false);
}

bool NetMgr_GetNetworkEnable() {
    bool enabled = false;
    runSerialised([&] { enabled = connman_manager_get_offlinemode() == 0; });
    return enabled;
}

bool NetMgr_SetNetworkEnable(bool enable) {
    return posted<bool>(
        [enable] {
            if ((connman_manager_get_offlinemode() == 0) != enable) {
                connman_manager_set_offlinemode(enable ? 0 : 1);
            }
            return true;
        },
        false);
}

bool NetMgr_GetCurrentConnInfo(NetConnInfo* info) {
    return posted<bool>(
        [info] {
            if (info != nullptr) {
                *info = g_netMgr->curConnInfo;
            }
            return true;
        },
        false);
}

bool NetMgr_GetCurrentConnInfoInternel(NetConnInfo* info) {
    bool connected = false;
    runSerialised([&] {
        if (info != nullptr) {
            *info = g_netMgr->curConnInfo;
        }
        connected = g_netMgr->ethernetConnected || g_netMgr->wifiConnected;
    });
    return connected;
}

NetType NetMgr_GetNetworkType() {
    NetType type = NET_TYPE_ETHERNET;
    runSerialised([&] { type = g_netMgr->netType; });
    return type;
}

NetType Netmgr_load_config() {
    return NetMgr_GetNetworkType();
}

void NetMgr_PowerDownResetNetworkStatus() {
    runSerialised([] {
        g_netMgr->ethernetConnectSeen = false;
        g_netMgr->wifiConnectSeen = false;
    });
}
