#pragma once
// The manager's picture of BlueZ's objects: controllers with their devices,
// the default controller and device, the agent manager. Manager thread only.
#include <string>

#include "BtMgr.h"
#include "gdbus.h"

namespace quorin {
namespace bluetooth {

struct adapter {
    gdbus::GDBusProxy* proxy = nullptr;
    gdbus::GDBusProxy* ad_proxy = nullptr;
    GList* devices = nullptr;
};

adapter* default_controller();
gdbus::GDBusProxy* default_device();
void set_default_device(gdbus::GDBusProxy* device);
gdbus::GDBusProxy* agent_manager_proxy();

// Whether a device proxy is still under a controller record.
bool device_tracked(gdbus::GDBusProxy* device);

// Logs "No default controller available" and gives false without one.
bool check_default_ctrl();
// The default controller's device of that address (any case), or null after
// logging "Device %s not available" (at level Error when `error`).
gdbus::GDBusProxy* find_device(const std::string& address, bool error = false);
// Fills `out` from the proxy's cached properties; absent ones keep their
// value, except Class, which becomes 0.
bool get_device_info(gdbus::GDBusProxy* proxy, BtDevice& out);

// Handlers installed on the client.
void proxy_added(gdbus::GDBusProxy* proxy, void* user_data);
void proxy_removed(gdbus::GDBusProxy* proxy, void* user_data);
void property_changed(gdbus::GDBusProxy* proxy, const char* name, DBusMessageIter* iter, void* user_data);
// The daemon went away: no controller is known any more.
void controllers_vanished();

// Cached property readers; false when absent or of another type.
bool proxy_bool(gdbus::GDBusProxy* proxy, const char* name, bool* value);
bool proxy_string(gdbus::GDBusProxy* proxy, const char* name, std::string* value);
// An object path property; the text stays the proxy's.
bool proxy_path(gdbus::GDBusProxy* proxy, const char* name, const char** path);

}  // namespace bluetooth
}  // namespace quorin
