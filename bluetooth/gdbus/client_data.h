#pragma once
// Records of the client half, shared by the client and proxy units.
#include <vector>

#include "gdbus.h"

namespace gdbus {

struct GDBusClient {
    gint ref_count = 0;
    DBusConnection* dbus_conn = nullptr;
    char* service_name = nullptr;
    char* base_path = nullptr;
    char* root_path = nullptr;
    guint watch = 0;
    guint added_watch = 0;
    guint removed_watch = 0;
    std::vector<char*> match_rules;
    DBusPendingCall* get_objects_call = nullptr;
    GDBusWatchCallback connect_func = nullptr;
    void* connect_data = nullptr;
    GDBusWatchCallback disconn_func = nullptr;
    void* disconn_data = nullptr;
    bool connected = false;
    GDBusSignalCallback signal_func = nullptr;
    void* signal_data = nullptr;
    GDBusProxyCallback proxy_added = nullptr;
    GDBusProxyCallback proxy_removed = nullptr;
    GDBusClientCallback ready_func = nullptr;
    void* ready_data = nullptr;
    GDBusPropertyCallback property_changed = nullptr;
    void* user_data = nullptr;
    GList* proxy_list = nullptr;
};

struct GDBusProxy {
    gint ref_count = 0;
    GDBusClient* client = nullptr;
    char* obj_path = nullptr;
    char* interface = nullptr;
    GHashTable* prop_list = nullptr;
    guint watch = 0;
    DBusPendingCall* get_all_call = nullptr;
    bool pending = false;
};

GDBusClient* client_ref(GDBusClient* client);

// Proxy life inside the layer (proxies are made only by the client).
GDBusProxy* proxy_new(GDBusClient* client, const char* path, const char* interface);
GDBusProxy* proxy_ref(GDBusProxy* proxy);
// Takes a proxy off its client (announcing it) and drops the list's reference.
void proxy_remove(GDBusProxy* proxy);
// Stores {name: variant} entries of a dictionary in the cache.
void proxy_update_properties(GDBusProxy* proxy, DBusMessageIter* dict, bool send_changed);
// GetAll of the proxy's interface, unless one is in flight.
void proxy_get_all(GDBusProxy* proxy);

}  // namespace gdbus
