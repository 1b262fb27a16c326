// BlueZ objects as the client reports them: controllers with their devices,
// the default controller (the first one seen) and the default device (the
// connected one), the agent manager, and the GATT and advertising objects
// handed on. Every stored proxy is borrowed and dropped here on its removal.
#include "device_tracking.h"

#include <strings.h>

#include <cstring>

#include "advertising.h"
#include "agent.h"
#include "btmgr_log.h"
#include "gatt.h"
#include "manager_state.h"

namespace quorin {
namespace bluetooth {
namespace {

GList* ctrl_list = nullptr;
adapter* default_ctrl = nullptr;
gdbus::GDBusProxy* default_dev = nullptr;
gdbus::GDBusProxy* agent_manager = nullptr;

const char* interface_of(gdbus::GDBusProxy* proxy) {
    return gdbus::g_dbus_proxy_get_interface(proxy);
}

bool is(gdbus::GDBusProxy* proxy, const char* interface) {
    return std::strcmp(interface_of(proxy), interface) == 0;
}

// The record of the controller a device (by its "Adapter") belongs to.
adapter* parent_of(gdbus::GDBusProxy* device) {
    const char* path = nullptr;
    if (!proxy_path(device, "Adapter", &path)) {
        return nullptr;
    }
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        adapter* a = static_cast<adapter*>(l->data);
        if (a->proxy != nullptr && std::strcmp(gdbus::g_dbus_proxy_get_path(a->proxy), path) == 0) {
            return a;
        }
    }
    return nullptr;
}

adapter* find_ctrl_by_path(const char* path) {
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        adapter* a = static_cast<adapter*>(l->data);
        if (a->proxy != nullptr && strcasecmp(gdbus::g_dbus_proxy_get_path(a->proxy), path) == 0) {
            return a;
        }
    }
    return nullptr;
}

adapter* find_ctrl_by_proxy(gdbus::GDBusProxy* proxy) {
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        adapter* a = static_cast<adapter*>(l->data);
        if (a->proxy == proxy) {
            return a;
        }
    }
    return nullptr;
}

adapter* adapter_new() {
    adapter* a = g_new0(adapter, 1);
    ctrl_list = g_list_append(ctrl_list, a);
    if (default_ctrl == nullptr) {
        default_ctrl = a;
    }
    return a;
}

void adapter_free(gpointer data) {
    adapter* a = static_cast<adapter*>(data);
    g_list_free(a->devices);
    g_free(a);
}

void device_added(gdbus::GDBusProxy* proxy) {
    adapter* a = parent_of(proxy);
    if (a == nullptr) {
        return;
    }
    a->devices = g_list_append(a->devices, proxy);
    if (default_dev != nullptr) {
        return;
    }
    bool connected = false;
    if (proxy_bool(proxy, "Connected", &connected) && connected) {
        default_dev = proxy;
    }
    if (g_btMgr != nullptr && g_btMgr->callback != nullptr) {
        BtDevice device;
        get_device_info(proxy, device);
        raise_event(BT_EVENT_DEVICE_ADDED, &device);
    }
}

// The record of a controller path: the one holding that controller, or one
// made when only the path's advertising manager had been seen.
adapter* record_for_path(const char* path) {
    adapter* a = find_ctrl_by_path(path);
    if (a != nullptr) {
        return a;
    }
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        adapter* candidate = static_cast<adapter*>(l->data);
        if (candidate->proxy == nullptr && candidate->ad_proxy != nullptr &&
            std::strcmp(gdbus::g_dbus_proxy_get_path(candidate->ad_proxy), path) == 0) {
            return candidate;
        }
    }
    return adapter_new();
}

void adapter_added(gdbus::GDBusProxy* proxy) {
    record_for_path(gdbus::g_dbus_proxy_get_path(proxy))->proxy = proxy;
}

void agent_manager_added(gdbus::GDBusProxy* proxy) {
    if (agent_manager != nullptr) {
        return;
    }
    agent_manager = proxy;
    const char* capability = agent_capability();
    if (capability != nullptr && g_btMgr != nullptr) {
        agent_register(g_btMgr->connection, agent_manager, capability);
        // Not yet registered: refused locally, BlueZ's default agent stays.
        agent_default(g_btMgr->connection, agent_manager);
    }
}

void service_added(gdbus::GDBusProxy* proxy) {
    const char* device = nullptr;
    if (default_ctrl == nullptr || !proxy_path(proxy, "Device", &device)) {
        return;
    }
    if (gdbus::g_dbus_proxy_lookup(default_ctrl->devices, nullptr, device, "org.bluez.Device1") != nullptr) {
        gatt_add_service(proxy);
    }
}

void advertising_manager_added(gdbus::GDBusProxy* proxy) {
    record_for_path(gdbus::g_dbus_proxy_get_path(proxy))->ad_proxy = proxy;
}

void device_removed(gdbus::GDBusProxy* proxy) {
    adapter* a = parent_of(proxy);
    if (a == nullptr) {
        return;
    }
    a->devices = g_list_remove(a->devices, proxy);
    if (default_dev == proxy) {
        default_dev = nullptr;
    }
    if (g_btMgr != nullptr && g_btMgr->callback != nullptr) {
        BtDevice device;
        get_device_info(proxy, device);
        raise_event(BT_EVENT_DEVICE_REMOVED, &device);
    }
}

void adapter_removed(gdbus::GDBusProxy* proxy) {
    adapter* a = find_ctrl_by_proxy(proxy);
    if (a == nullptr) {
        return;
    }
    if (a == default_ctrl) {
        default_ctrl = nullptr;
        default_dev = nullptr;
    } else if (default_dev != nullptr && g_list_find(a->devices, default_dev) != nullptr) {
        // Its devices' proxies go with it; keep nothing that points at them.
        default_dev = nullptr;
    }
    ctrl_list = g_list_remove(ctrl_list, a);
    adapter_free(a);
}

void agent_manager_removed(gdbus::GDBusProxy* proxy) {
    if (proxy != agent_manager) {
        return;
    }
    agent_manager = nullptr;
    if (agent_capability() != nullptr && g_btMgr != nullptr) {
        agent_unregister(g_btMgr->connection, nullptr);
    }
}

void advertising_manager_removed(gdbus::GDBusProxy* proxy) {
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        adapter* a = static_cast<adapter*>(l->data);
        if (a->ad_proxy == proxy) {
            a->ad_proxy = nullptr;
        }
    }
    if (g_btMgr != nullptr) {
        ad_unregister(g_btMgr->connection, nullptr);
    }
}

}  // namespace

adapter* default_controller() {
    return default_ctrl;
}

gdbus::GDBusProxy* default_device() {
    return default_dev;
}

void set_default_device(gdbus::GDBusProxy* device) {
    default_dev = device;
}

gdbus::GDBusProxy* agent_manager_proxy() {
    return agent_manager;
}

bool device_tracked(gdbus::GDBusProxy* device) {
    for (GList* l = ctrl_list; l != nullptr; l = l->next) {
        if (g_list_find(static_cast<adapter*>(l->data)->devices, device) != nullptr) {
            return true;
        }
    }
    return false;
}

bool check_default_ctrl() {
    if (default_ctrl == nullptr || g_btMgr == nullptr) {
        BTMGR_ERROR("No default controller available");
        return false;
    }
    return true;
}

gdbus::GDBusProxy* find_device(const std::string& address, bool error) {
    if (default_ctrl != nullptr) {
        for (GList* l = default_ctrl->devices; l != nullptr; l = l->next) {
            gdbus::GDBusProxy* proxy = static_cast<gdbus::GDBusProxy*>(l->data);
            std::string value;
            if (proxy_string(proxy, "Address", &value) && strcasecmp(value.c_str(), address.c_str()) == 0) {
                return proxy;
            }
        }
    }
    if (error) {
        BTMGR_ERROR("Device %s not available", address.c_str());
    } else {
        BTMGR_INFO("Device %s not available", address.c_str());
    }
    return nullptr;
}

bool proxy_bool(gdbus::GDBusProxy* proxy, const char* name, bool* value) {
    DBusMessageIter iter;
    if (!gdbus::g_dbus_proxy_get_property(proxy, name, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_BOOLEAN) {
        return false;
    }
    dbus_bool_t flag = FALSE;
    dbus_message_iter_get_basic(&iter, &flag);
    *value = flag != FALSE;
    return true;
}

bool proxy_string(gdbus::GDBusProxy* proxy, const char* name, std::string* value) {
    DBusMessageIter iter;
    if (!gdbus::g_dbus_proxy_get_property(proxy, name, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRING) {
        return false;
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&iter, &text);
    *value = text;
    return true;
}

bool proxy_path(gdbus::GDBusProxy* proxy, const char* name, const char** path) {
    DBusMessageIter iter;
    if (!gdbus::g_dbus_proxy_get_property(proxy, name, &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_OBJECT_PATH) {
        return false;
    }
    dbus_message_iter_get_basic(&iter, path);
    return true;
}

bool get_device_info(gdbus::GDBusProxy* proxy, BtDevice& out) {
    proxy_string(proxy, "Name", &out.Name);
    proxy_string(proxy, "Alias", &out.Alias);
    proxy_string(proxy, "Address", &out.Address);
    proxy_string(proxy, "Icon", &out.Icon);
    DBusMessageIter iter;
    out.Class = 0;
    if (gdbus::g_dbus_proxy_get_property(proxy, "Class", &iter) &&
        dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_UINT32) {
        dbus_uint32_t value = 0;
        dbus_message_iter_get_basic(&iter, &value);
        out.Class = value;
    }
    proxy_bool(proxy, "Paired", &out.Paired);
    proxy_bool(proxy, "Trusted", &out.Trusted);
    proxy_bool(proxy, "Connected", &out.Connected);
    proxy_bool(proxy, "Blocked", &out.Blocked);
    return true;
}

void proxy_added(gdbus::GDBusProxy* proxy, void*) {
    if (is(proxy, "org.bluez.Device1")) {
        device_added(proxy);
    } else if (is(proxy, "org.bluez.Adapter1")) {
        adapter_added(proxy);
    } else if (is(proxy, "org.bluez.AgentManager1")) {
        agent_manager_added(proxy);
    } else if (is(proxy, "org.bluez.GattService1")) {
        service_added(proxy);
    } else if (is(proxy, "org.bluez.GattCharacteristic1")) {
        gatt_add_characteristic(proxy);
    } else if (is(proxy, "org.bluez.GattDescriptor1")) {
        gatt_add_descriptor(proxy);
    } else if (is(proxy, "org.bluez.GattManager1")) {
        gatt_add_manager(proxy);
    } else if (is(proxy, "org.bluez.LEAdvertisingManager1")) {
        advertising_manager_added(proxy);
    }
}

void proxy_removed(gdbus::GDBusProxy* proxy, void*) {
    if (is(proxy, "org.bluez.Device1")) {
        device_removed(proxy);
    } else if (is(proxy, "org.bluez.Adapter1")) {
        adapter_removed(proxy);
    } else if (is(proxy, "org.bluez.AgentManager1")) {
        agent_manager_removed(proxy);
    } else if (is(proxy, "org.bluez.GattService1")) {
        gatt_remove_service(proxy);
    } else if (is(proxy, "org.bluez.GattCharacteristic1")) {
        gatt_remove_characteristic(proxy);
    } else if (is(proxy, "org.bluez.GattDescriptor1")) {
        gatt_remove_descriptor(proxy);
    } else if (is(proxy, "org.bluez.GattManager1")) {
        gatt_remove_manager(proxy);
    } else if (is(proxy, "org.bluez.LEAdvertisingManager1")) {
        advertising_manager_removed(proxy);
    }
}

void property_changed(gdbus::GDBusProxy* proxy, const char* name, DBusMessageIter* iter, void*) {
    if (!is(proxy, "org.bluez.Device1") || default_ctrl == nullptr || default_ctrl->proxy == nullptr) {
        return;
    }
    const char* adapter_path = nullptr;
    if (!proxy_path(proxy, "Adapter", &adapter_path) ||
        std::strcmp(adapter_path, gdbus::g_dbus_proxy_get_path(default_ctrl->proxy)) != 0) {
        return;
    }
    if (std::strcmp(name, "Connected") != 0 || iter == nullptr ||
        dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_BOOLEAN) {
        return;
    }
    dbus_bool_t connected = FALSE;
    dbus_message_iter_get_basic(iter, &connected);
    if (connected && default_dev == nullptr) {
        default_dev = proxy;
    } else if (!connected && default_dev == proxy) {
        default_dev = nullptr;
    }
    BtDevice device;
    get_device_info(proxy, device);
    raise_event(connected ? BT_EVENT_CONNECTED : BT_EVENT_DISCONNECTED, &device);
}

void controllers_vanished() {
    g_list_free_full(ctrl_list, adapter_free);
    ctrl_list = nullptr;
    default_ctrl = nullptr;
    default_dev = nullptr;
}

}  // namespace bluetooth
}  // namespace quorin
