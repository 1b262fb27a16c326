#pragma once
// The network manager's ConnMan client: the bus connection and the watch on
// the daemon's name, the manager "/", the technologies and services with
// their cached properties, and the agent. Everything runs on the thread that
// runs the default GLib main context. Results: 0, or -22 (invalid argument,
// missing record, failed send), -12 (out of memory), -114 (already).
#include <dbus/dbus.h>
#include <glib.h>

// Manager and service state.
enum cui_state {
    CUI_STATE_OFFLINE = 1,
    CUI_STATE_IDLE = 2,
    CUI_STATE_READY = 3,
    CUI_STATE_ONLINE = 4,
    CUI_STATE_FAILURE = 5,
};

struct cui_ipv4 {
    char* method;
    char* address;
    char* netmask;
    char* gateway;
};

struct cui_ipv6 {
    char* method;
    char* address;
    unsigned char prefix_length;
    char* gateway;
    char* privacy;
};

struct cui_proxy {
    char* method;
    char* url;
    char* servers;   // ";"-joined
    char* excludes;  // ";"-joined
};

struct cui_provider {
    char* host;
    char* domain;
    char* name;
    char* type;
};

struct cui_ethernet {
    char* method;
    char* interface;
    char* address;
    unsigned short mtu;
    unsigned short speed;
    char* duplex;
};

typedef void (*connman_interface_cb_t)(void* user_data, void* unused);
typedef void (*connman_property_cb_t)(const char* path, const char* property, void* user_data);
typedef void (*connman_property_error_cb_t)(const char* path, const char* property, int error,
                                            void* user_data);
typedef void (*connman_message_cb_t)(DBusMessageIter* iter);
typedef void (*connman_path_cb_t)(const char* path);
typedef void (*connman_scan_cb_t)(void* user_data);
typedef void (*connman_refresh_cb_t)(void* user_data, void* unused);
typedef void (*connman_reply_cb_t)(DBusMessageIter* iter, int error, const char* message, void* user_data);

// Connection.
int connman_interface_init(connman_interface_cb_t connected, connman_interface_cb_t disconnected,
                           void* user_data);
void connman_interface_finalize(void);

// Manager "/".
int connman_manager_init(void);
void connman_manager_finalize(void);
int connman_manager_get_properties(connman_property_cb_t callback, void* user_data);
int connman_manager_get_state(void);
int connman_manager_get_offlinemode(void);
int connman_manager_set_offlinemode(int offline);
void connman_manager_register_agent(const char* path);
void connman_manager_unregister_agent(const char* path);
int __connman_manager_get_technologies(connman_message_cb_t callback);
int __connman_manager_get_services(connman_message_cb_t callback);
int __connman_manager_register_technology_signals(connman_message_cb_t added, connman_message_cb_t removed);
int __connman_manager_register_service_signal(connman_message_cb_t callback);

// Technologies.
int connman_technology_init(void);
void connman_technology_finalize(void);
GList* connman_technology_get_technologies(void);
const char* connman_technology_get_name(const char* path);
const char* connman_technology_get_type(const char* path);
const char* connman_technology_get_tethering_identifier(const char* path);
const char* connman_technology_get_tethering_passphrase(const char* path);
int connman_technology_is_enabled(const char* path);
int connman_technology_is_connected(const char* path);
int connman_technology_is_tethering(const char* path);
int connman_technology_enable(const char* path, int enable);
int connman_technology_tether(const char* path, int tether);
int connman_technology_set_tethering_identifier(const char* path, const char* identifier);
int connman_technology_set_tethering_passphrase(const char* path, const char* passphrase);
int connman_technology_scan(const char* path, connman_scan_cb_t callback, void* user_data);
void connman_technology_set_global_property_callback(connman_property_cb_t callback, void* user_data);
void connman_technology_set_property_changed_callback(const char* path, connman_property_cb_t callback,
                                                      void* user_data);
void connman_technology_set_property_error_callback(const char* path, connman_property_error_cb_t callback,
                                                    void* user_data);
void connman_technology_set_added_callback(connman_path_cb_t callback);
void connman_technology_set_removed_callback(connman_path_cb_t callback);

// Services.
int connman_service_init(void);
void connman_service_finalize(void);
int connman_service_refresh_services_list(connman_refresh_cb_t refresh, connman_refresh_cb_t scan,
                                          void* user_data);
GSList* connman_service_get_services(void);
int connman_service_get_services_count(void);
void connman_service_free_services_list(void);
void connman_service_set_global_property_callback(connman_property_cb_t callback, void* user_data);
void connman_service_set_property_changed_callback(const char* path, connman_property_cb_t callback,
                                                   void* user_data);
void connman_service_set_property_error_callback(const char* path, connman_property_error_cb_t callback,
                                                 void* user_data);
void connman_service_set_removed_callback(connman_path_cb_t callback);
const char* connman_service_get_name(const char* path);
const char* connman_service_get_type(const char* path);
const char* connman_service_get_error(const char* path);
const char* connman_service_get_security(const char* path);
int connman_service_get_state(const char* path);
unsigned char connman_service_get_strength(const char* path);
int connman_service_is_favorite(const char* path);
int connman_service_is_immutable(const char* path);
int connman_service_is_autoconnect(const char* path);
int connman_service_is_roaming(const char* path);
int connman_service_is_connected(const char* path);
const char* connman_service_get_nameservers(const char* path);
const char* connman_service_get_nameservers_config(const char* path);
const char* connman_service_get_timeservers(const char* path);
const char* connman_service_get_timeservers_config(const char* path);
const char* connman_service_get_domains(const char* path);
const char* connman_service_get_domains_config(const char* path);
const cui_ipv4* connman_service_get_ipv4(const char* path);
const cui_ipv4* connman_service_get_ipv4_config(const char* path);
const cui_ipv6* connman_service_get_ipv6(const char* path);
const cui_ipv6* connman_service_get_ipv6_config(const char* path);
const cui_proxy* connman_service_get_proxy(const char* path);
const cui_proxy* connman_service_get_proxy_config(const char* path);
const cui_provider* connman_service_get_provider(const char* path);
const cui_ethernet* connman_service_get_ethernet(const char* path);
int connman_service_select(const char* path);
void connman_service_deselect(void);
const char* connman_service_get_selected(void);
int connman_service_connect(const char* path);
int connman_service_disconnect(const char* path);
int connman_service_remove(const char* path);
int connman_service_connect_cb(const char* path, connman_reply_cb_t callback, void* user_data);
int connman_service_disconnect_cb(const char* path, connman_reply_cb_t callback, void* user_data);
int connman_service_set_autoconnectable(const char* path, int autoconnect);
int connman_service_set_ipv4_config(const char* path, const cui_ipv4* ipv4);
int connman_service_set_ipv6_config(const char* path, const cui_ipv6* ipv6);
int connman_service_set_proxy_config(const char* path, const cui_proxy* proxy);
int connman_service_set_nameservers_config(const char* path, const char* nameservers);
int connman_service_set_timeservers_config(const char* path, const char* timeservers);
int connman_service_set_domains_config(const char* path, const char* domains);

// Agent "/net/connman/agent/connmanui".
typedef void (*connman_agent_error_cb_t)(const char* path, const char* error);
typedef void (*connman_agent_browser_cb_t)(const char* path, const char* url);
typedef void (*connman_agent_input_cb_t)(const char* path, int name, int identity, int passphrase,
                                         const char* previous_psk, int wps, const char* previous_wpspin,
                                         int username);
typedef void (*connman_agent_cancel_cb_t)(void);

int connman_agent_init(void);
void connman_agent_finalize(void);
int connman_agent_set_error_cb(connman_agent_error_cb_t callback);
int connman_agent_set_browser_cb(connman_agent_browser_cb_t callback);
int connman_agent_set_input_cb(connman_agent_input_cb_t callback);
int connman_agent_set_cancel_cb(connman_agent_cancel_cb_t callback);
void connman_agent_reply_retry(void);
void connman_agent_reply_canceled(void);
void connman_agent_reply_launch_browser(void);
int connman_agent_reply_passphrase(const char* name, const char* passphrase, int wps, const char* wpspin);
int connman_agent_reply_identity(const char* identity, const char* passphrase);
int connman_agent_reply_login(const char* username, const char* password);
