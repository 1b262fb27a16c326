// The posted operations of BtMgr: each body runs on the manager thread, sends
// its request to BlueZ and says whether it went out; the replies raise the
// events. Reply handlers that fill a device record hold their own reference
// to the device proxy, since BlueZ may remove the device before it answers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "BtMgr.h"
#include "btmgr_log.h"
#include "context.h"
#include "device_tracking.h"
#include "manager_state.h"

namespace quorin {
namespace bluetooth {
namespace {

using gdbus::GDBusProxy;

constexpr const char* kOn = "on";
constexpr const char* kOff = "off";
constexpr const char* kStart = "start";
constexpr const char* kStop = "stop";
constexpr const char* kAlreadyExists = "org.bluez.Error.AlreadyExists";
constexpr const char* kInProgress = "org.bluez.Error.InProgress";

GDBusProxy* controller_proxy() {
    adapter* a = default_controller();
    return a != nullptr ? a->proxy : nullptr;
}

void power_reply(const DBusError* error, void* user_data) {
    if (dbus_error_is_set(error)) {
        return;
    }
    raise_event(user_data == kOn ? BT_EVENT_POWER_ON : BT_EVENT_POWER_OFF, nullptr);
}

bool set_powered(bool on) {
    if (!check_default_ctrl()) {
        return false;
    }
    dbus_bool_t value = on ? TRUE : FALSE;
    return gdbus::g_dbus_proxy_set_property_basic(controller_proxy(), "Powered", DBUS_TYPE_BOOLEAN, &value,
                                                  power_reply, const_cast<char*>(on ? kOn : kOff), nullptr);
}

void discovery_reply(DBusMessage* message, void* user_data) {
    if (user_data != kStop || dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_ERROR) {
        return;
    }
    raise_event(BT_EVENT_SCAN_FINISHED, nullptr);
}

void remove_scan_timer() {
    if (g_btMgr != nullptr && g_btMgr->scanTimer != 0) {
        btmgr_source_remove(g_btMgr->scanTimer);
        g_btMgr->scanTimer = 0;
    }
}

bool stop_discovery() {
    set_scanning(false);
    if (!check_default_ctrl()) {
        return false;
    }
    remove_scan_timer();
    return gdbus::g_dbus_proxy_method_call(controller_proxy(), "StopDiscovery", nullptr, discovery_reply,
                                           const_cast<char*>(kStop), nullptr);
}

gboolean scan_timeout(gpointer) {
    // This source ends by returning FALSE; nothing is left to remove.
    if (g_btMgr != nullptr) {
        g_btMgr->scanTimer = 0;
    }
    stop_discovery();
    raise_event(BT_EVENT_SCAN_FINISHED, nullptr);
    return FALSE;
}

bool start_discovery() {
    if (!check_default_ctrl()) {
        BTMGR_ERROR("startScan: check_default_ctrl failed");
        return false;
    }
    if (!gdbus::g_dbus_proxy_method_call(controller_proxy(), "StartDiscovery", nullptr, discovery_reply,
                                         const_cast<char*>(kStart), nullptr)) {
        BTMGR_ERROR("startScan: StartDiscovery failed");
        return false;
    }
    set_scanning(true);
    remove_scan_timer();
    g_btMgr->scanTimer = btmgr_timeout_add(scan_timeout_ms(), scan_timeout, nullptr);
    return true;
}

void path_setup(DBusMessageIter* iter, void* user_data) {
    const char* path = static_cast<const char*>(user_data);
    dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
}

// BlueZ reports the removal itself, as InterfacesRemoved.
void remove_reply(DBusMessage*, void*) {}

bool send_remove(GDBusProxy* device) {
    char* path = g_strdup(gdbus::g_dbus_proxy_get_path(device));
    if (!gdbus::g_dbus_proxy_method_call(controller_proxy(), "RemoveDevice", path_setup, remove_reply, path,
                                         g_free)) {
        BTMGR_ERROR("Failed to remove device");
        g_free(path);
        return false;
    }
    return true;
}

void proxy_release(void* user_data) {
    gdbus::g_dbus_proxy_unref(static_cast<GDBusProxy*>(user_data));
}

// Sends `method` to the device with `reply`, which gets the device proxy held
// for the call.
bool call_device(GDBusProxy* device, const char* method, gdbus::GDBusReturnCallback reply) {
    GDBusProxy* held = gdbus::g_dbus_proxy_ref(device);
    if (!gdbus::g_dbus_proxy_method_call(device, method, nullptr, reply, held, proxy_release)) {
        gdbus::g_dbus_proxy_unref(held);
        return false;
    }
    return true;
}

const char* error_name(DBusMessage* message) {
    return dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_ERROR ? dbus_message_get_error_name(message)
                                                                     : nullptr;
}

void pair_reply(DBusMessage* message, void* user_data) {
    GDBusProxy* proxy = static_cast<GDBusProxy*>(user_data);
    BtDevice device;
    get_device_info(proxy, device);
    if (const char* name = error_name(message)) {
        BTMGR_ERROR("Failed to pair: %s", name);
        if (std::strcmp(name, kAlreadyExists) != 0) {
            raise_event(BT_EVENT_PAIR_FAILED, &device);
        }
        return;
    }
    raise_event(BT_EVENT_PAIRED, &device);
}

void connect_reply(DBusMessage* message, void* user_data) {
    GDBusProxy* proxy = static_cast<GDBusProxy*>(user_data);
    BtDevice device;
    get_device_info(proxy, device);
    if (const char* name = error_name(message)) {
        BTMGR_ERROR("Failed to connect: %s", name);
        if (std::strcmp(name, kInProgress) != 0) {
            raise_event(BT_EVENT_CONNECT_FAILED, &device);
        }
        return;
    }
    BTMGR_INFO("Connection successful");
    // A device removed before the answer is not kept as the default.
    if (device_tracked(proxy)) {
        set_default_device(proxy);
    }
    raise_event(BT_EVENT_CONNECT_SUCCESS, &device);
}

void disconnect_reply(DBusMessage* message, void* user_data) {
    GDBusProxy* proxy = static_cast<GDBusProxy*>(user_data);
    BtDevice device;
    get_device_info(proxy, device);
    if (const char* name = error_name(message)) {
        BTMGR_ERROR("Failed to disconnect: %s", name);
        raise_event(BT_EVENT_DISCONNECT_FAILED, &device);
        return;
    }
    BTMGR_INFO("Successful disconnected");
    raise_event(BT_EVENT_DISCONNECT_SUCCESS, &device);
    if (default_device() == proxy) {
        set_default_device(nullptr);
    }
}

bool set_trusted(const std::string& address, bool trusted) {
    if (!check_default_ctrl()) {
        return false;
    }
    GDBusProxy* device = find_device(address);
    if (device == nullptr) {
        return false;
    }
    dbus_bool_t value = trusted ? TRUE : FALSE;
    return gdbus::g_dbus_proxy_set_property_basic(device, "Trusted", DBUS_TYPE_BOOLEAN, &value, nullptr,
                                                  nullptr, nullptr);
}

// Connected first, then paired, then the rest; most recent first within each.
void order_devices(std::list<BtDevice>& devices) {
    std::vector<BtDevice> ranked(devices.rbegin(), devices.rend());
    auto rank = [](const BtDevice& d) { return d.Connected ? 0 : d.Paired ? 1 : 2; };
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const BtDevice& a, const BtDevice& b) { return rank(a) < rank(b); });
    devices.assign(ranked.begin(), ranked.end());
}

GList* controller_devices() {
    return default_controller()->devices;
}

}  // namespace

bool BtMgr::enable() {
    return post_call([] { return set_powered(true); });
}

bool BtMgr::disable() {
    return post_call([] { return set_powered(false); });
}

bool BtMgr::isEnable() {
    return post_call([] {
        bool powered = false;
        return check_default_ctrl() && proxy_bool(controller_proxy(), "Powered", &powered) && powered;
    });
}

bool BtMgr::startScan() {
    return post_call([] { return start_discovery(); });
}

bool BtMgr::stopScan() {
    return post_call([] { return stop_discovery(); });
}

bool BtMgr::removeAllDevice() {
    return post_call([] {
        if (!check_default_ctrl()) {
            return false;
        }
        // Walk a copy: the list changes only on BlueZ's answer, but stay safe.
        GList* devices = g_list_copy(controller_devices());
        bool sent = true;
        for (GList* l = devices; l != nullptr && sent; l = l->next) {
            sent = send_remove(static_cast<GDBusProxy*>(l->data));
        }
        g_list_free(devices);
        return sent;
    });
}

bool BtMgr::getDeviceInfo(const std::string& address, BtDevice& out) {
    BtDevice* target = &out;
    return post_call([address, target] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* device = find_device(address);
        return device != nullptr && get_device_info(device, *target);
    });
}

bool BtMgr::getCurConnectedDeviceInfo(BtDevice& out) {
    BtDevice* target = &out;
    return post_call([target] {
        if (!check_default_ctrl() || default_device() == nullptr) {
            return false;
        }
        return get_device_info(default_device(), *target);
    });
}

bool BtMgr::getPairedDeviceList(std::list<BtDevice>& out) {
    std::list<BtDevice>* target = &out;
    return post_call([target] {
        if (!check_default_ctrl()) {
            return false;
        }
        for (GList* l = controller_devices(); l != nullptr; l = l->next) {
            GDBusProxy* proxy = static_cast<GDBusProxy*>(l->data);
            bool paired = false;
            if (proxy_bool(proxy, "Paired", &paired) && paired) {
                BtDevice device;
                get_device_info(proxy, device);
                target->push_back(device);
            }
        }
        return true;
    });
}

bool BtMgr::getDeviceList(std::list<BtDevice>& out) {
    std::list<BtDevice>* target = &out;
    return post_call([target] {
        if (!check_default_ctrl()) {
            return false;
        }
        for (GList* l = controller_devices(); l != nullptr; l = l->next) {
            BtDevice device;
            get_device_info(static_cast<GDBusProxy*>(l->data), device);
            target->push_back(device);
        }
        order_devices(*target);
        return true;
    });
}

bool BtMgr::getControllerInfo(BtController& out) {
    BtController* target = &out;
    return post_call([target] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* proxy = controller_proxy();
        proxy_string(proxy, "Name", &target->Name);
        proxy_string(proxy, "Address", &target->Address);
        proxy_string(proxy, "Modalias", &target->Modalias);
        proxy_bool(proxy, "Powered", &target->Powered);
        proxy_bool(proxy, "Discoverable", &target->Discoverable);
        proxy_bool(proxy, "Pairable", &target->Pairable);
        proxy_bool(proxy, "Discovering", &target->Discovering);
        return true;
    });
}

bool BtMgr::pairDevice(const std::string& address) {
    return post_call([address] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* device = find_device(address);
        return device != nullptr && call_device(device, "Pair", pair_reply);
    });
}

bool BtMgr::connectDevice(const std::string& address) {
    return post_call([address] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* device = find_device(address, true);
        if (device == nullptr) {
            return false;
        }
        if (!call_device(device, "Connect", connect_reply)) {
            BTMGR_ERROR("Failed to connect");
            return false;
        }
        return true;
    });
}

bool BtMgr::disconnectDevice(const std::string& address) {
    return post_call([address] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* device = find_device(address);
        if (device == nullptr) {
            return false;
        }
        if (!call_device(device, "Disconnect", disconnect_reply)) {
            BTMGR_ERROR("Failed to disconnect");
            return false;
        }
        return true;
    });
}

bool BtMgr::trustDevice(const std::string& address) {
    return post_call([address] { return set_trusted(address, true); });
}

bool BtMgr::untrustDevice(const std::string& address) {
    return post_call([address] { return set_trusted(address, false); });
}

bool BtMgr::removeDevice(const std::string& address) {
    return post_call([address] {
        if (!check_default_ctrl()) {
            return false;
        }
        GDBusProxy* device = find_device(address);
        return device != nullptr && send_remove(device);
    });
}

}  // namespace bluetooth
}  // namespace quorin
