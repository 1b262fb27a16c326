#pragma once
// D-Bus utility layer over libdbus and GLib: private bus connections bound to
// the manager's main context, signal and name-owner watches, object export
// with introspection and the object manager, and (Bluetooth copy) a client
// that mirrors a remote service's objects as proxies.
//
// The layer lives in its own namespace so that it never meets GIO's types of
// the same name, and it is built with hidden symbols so that the Bluetooth and
// the network manager can each carry their own copy in one process.
#include <dbus/dbus.h>
#include <glib.h>

namespace gdbus {

typedef void (*GDBusWatchCallback)(DBusConnection* connection, void* user_data);
typedef gboolean (*GDBusSignalCallback)(DBusConnection* connection, DBusMessage* message, void* user_data);
typedef void (*GDBusDestroyCallback)(void* user_data);
typedef DBusMessage* (*GDBusMethodHandler)(DBusConnection* connection, DBusMessage* message, void* user_data);

struct GDBusPropertyEntry;
typedef gboolean (*GDBusPropertyGetter)(const GDBusPropertyEntry* property, DBusMessageIter* iter,
                                        void* user_data);
typedef void (*GDBusPropertySetter)(const GDBusPropertyEntry* property, DBusMessageIter* value,
                                    void* user_data);
typedef gboolean (*GDBusPropertyExists)(const GDBusPropertyEntry* property, void* user_data);

enum GDBusMethodFlags {
    G_DBUS_METHOD_FLAG_DEPRECATED = (1 << 0),
    G_DBUS_METHOD_FLAG_NOREPLY = (1 << 1),
    G_DBUS_METHOD_FLAG_ASYNC = (1 << 2),
    G_DBUS_METHOD_FLAG_EXPERIMENTAL = (1 << 3),
};

enum GDBusSignalFlags {
    G_DBUS_SIGNAL_FLAG_DEPRECATED = (1 << 0),
    G_DBUS_SIGNAL_FLAG_EXPERIMENTAL = (1 << 1),
};

enum GDBusPropertyFlags {
    G_DBUS_PROPERTY_FLAG_DEPRECATED = (1 << 0),
    G_DBUS_PROPERTY_FLAG_EXPERIMENTAL = (1 << 1),
};

// Argument lists and tables end with an entry whose name is null. Tables are
// the caller's and are never copied.
struct GDBusArgEntry {
    const char* name;
    const char* signature;
};

struct GDBusMethodEntry {
    const char* name;
    GDBusMethodHandler function;
    unsigned int flags;
    unsigned int privilege;
    const GDBusArgEntry* in_args;
    const GDBusArgEntry* out_args;
};

struct GDBusSignalEntry {
    const char* name;
    unsigned int flags;
    const GDBusArgEntry* args;
};

struct GDBusPropertyEntry {
    const char* name;
    const char* type;
    GDBusPropertyGetter get;
    GDBusPropertySetter set;
    GDBusPropertyExists exists;
    unsigned int flags;
};

// Connection and names.
DBusConnection* g_dbus_setup_bus(DBusBusType type, const char* name, DBusError* error);
gboolean g_dbus_request_name(DBusConnection* connection, const char* name, DBusError* error);

// Watches; each returns the new watch id, 0 on failure.
guint g_dbus_add_service_watch(DBusConnection* connection, const char* name, GDBusWatchCallback connect,
                               GDBusWatchCallback disconnect, void* user_data, GDBusDestroyCallback destroy);
guint g_dbus_add_signal_watch(DBusConnection* connection, const char* sender, const char* path,
                              const char* interface, const char* member, GDBusSignalCallback function,
                              void* user_data, GDBusDestroyCallback destroy);
guint g_dbus_add_properties_watch(DBusConnection* connection, const char* sender, const char* path,
                                  const char* interface, GDBusSignalCallback function, void* user_data,
                                  GDBusDestroyCallback destroy);
gboolean g_dbus_remove_watch(DBusConnection* connection, guint id);
void g_dbus_remove_all_watches(DBusConnection* connection);

// Object export.
gboolean g_dbus_register_interface(DBusConnection* connection, const char* path, const char* name,
                                   const GDBusMethodEntry* methods, const GDBusSignalEntry* signals,
                                   const GDBusPropertyEntry* properties, void* user_data,
                                   GDBusDestroyCallback destroy);
gboolean g_dbus_unregister_interface(DBusConnection* connection, const char* path, const char* name);
gboolean g_dbus_attach_object_manager(DBusConnection* connection);

// Replies and errors; each gives none when nothing could (or should) be built.
DBusMessage* g_dbus_create_reply(DBusMessage* message, int type, ...);
DBusMessage* g_dbus_create_error(DBusMessage* message, const char* name, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
gboolean g_dbus_send_reply(DBusConnection* connection, DBusMessage* message, int type, ...);
gboolean g_dbus_send_error(DBusConnection* connection, DBusMessage* message, const char* name,
                           const char* format, ...) __attribute__((format(printf, 4, 5)));

// Sending. g_dbus_send_message always takes over the message.
gboolean g_dbus_send_message(DBusConnection* connection, DBusMessage* message);
gboolean g_dbus_send_message_with_reply(DBusConnection* connection, DBusMessage* message,
                                        DBusPendingCall** call, int timeout);
gboolean g_dbus_args_have_signature(const GDBusArgEntry* args, DBusMessage* message);

// Client half: built into the Bluetooth manager's copy only.
struct GDBusClient;
struct GDBusProxy;

typedef void (*GDBusProxyCallback)(GDBusProxy* proxy, void* user_data);
typedef void (*GDBusClientCallback)(GDBusClient* client, void* user_data);
typedef void (*GDBusPropertyCallback)(GDBusProxy* proxy, const char* name, DBusMessageIter* iter,
                                      void* user_data);
typedef void (*GDBusReturnCallback)(DBusMessage* message, void* user_data);
typedef void (*GDBusResultCallback)(const DBusError* error, void* user_data);
typedef void (*GDBusSetupCallback)(DBusMessageIter* iter, void* user_data);

GDBusClient* g_dbus_client_new(DBusConnection* connection, const char* service, const char* path);
void g_dbus_client_unref(GDBusClient* client);
gboolean g_dbus_client_set_connect_watch(GDBusClient* client, GDBusWatchCallback function, void* user_data);
gboolean g_dbus_client_set_disconnect_watch(GDBusClient* client, GDBusWatchCallback function,
                                            void* user_data);
gboolean g_dbus_client_set_signal_watch(GDBusClient* client, GDBusSignalCallback function, void* user_data);
gboolean g_dbus_client_set_ready_watch(GDBusClient* client, GDBusClientCallback function, void* user_data);
gboolean g_dbus_client_set_proxy_handlers(GDBusClient* client, GDBusProxyCallback proxy_added,
                                          GDBusProxyCallback proxy_removed,
                                          GDBusPropertyCallback property_changed, void* user_data);

// Walks `list` (of GDBusProxy*) from *index (0 without one); *index counts every
// proxy visited, the returned one included, so that calls continue after a match.
GDBusProxy* g_dbus_proxy_lookup(GList* list, int* index, const char* path, const char* interface);
const char* g_dbus_proxy_get_path(GDBusProxy* proxy);
const char* g_dbus_proxy_get_interface(GDBusProxy* proxy);
gboolean g_dbus_proxy_get_property(GDBusProxy* proxy, const char* name, DBusMessageIter* iter);
gboolean g_dbus_proxy_set_property_basic(GDBusProxy* proxy, const char* name, int type, const void* value,
                                         GDBusResultCallback function, void* user_data,
                                         GDBusDestroyCallback destroy);
gboolean g_dbus_proxy_method_call(GDBusProxy* proxy, const char* method, GDBusSetupCallback setup,
                                  GDBusReturnCallback function, void* user_data,
                                  GDBusDestroyCallback destroy);
// A reference of the caller's own, for a proxy that must outlive its object
// (a reply handler's data); the client may have dropped it meanwhile.
GDBusProxy* g_dbus_proxy_ref(GDBusProxy* proxy);
void g_dbus_proxy_unref(GDBusProxy* proxy);

// Dictionary entries {key: variant}. `value` points at the value as for
// dbus_message_iter_append_basic; for arrays, `array` points at the array
// pointer (a fixed array, or an array of strings for "s" and "o").
void g_dbus_dict_append_entry(DBusMessageIter* dict, const char* key, int type, const void* value);
void g_dbus_dict_append_basic_array(DBusMessageIter* dict, int key_type, const void* key, int type,
                                    const void* array, int n_elements);
void g_dbus_dict_append_array(DBusMessageIter* dict, const char* key, int type, const void* array,
                              int n_elements);

}  // namespace gdbus
