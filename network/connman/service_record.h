#pragma once
// One cached service of the daemon and the parsing of its properties, shared
// by the service list and the service calls.
#include "client_internal.h"

constexpr int kServiceProperties = 20;
constexpr int kServiceNoProperty = kServiceProperties;

extern const char* const Service_updatable_properties[kServiceProperties];

struct cui_service {
    char* path;
    int state;
    char* error;
    char* name;
    char* type;
    char* security;
    unsigned char strength;
    int favorite;
    int immutable;
    int autoconnect;
    int roaming;
    char* nameservers;
    char* nameservers_config;
    char* timeservers;
    char* timeservers_config;
    char* domains;
    char* domains_config;
    cui_ipv4* ipv4;
    cui_ipv4* ipv4_config;
    cui_ipv6* ipv6;
    cui_ipv6* ipv6_config;
    cui_proxy* proxy;
    cui_proxy* proxy_config;
    cui_provider* provider;
    cui_ethernet* ethernet;
    int update_index;
    guint property_watch;
    guint notify[kServiceProperties];
    connman_property_cb_t property_cb;
    void* property_data;
    DBusPendingCall* set_property_call[kServiceProperties];
    guint error_notify[kServiceProperties];
    connman_property_error_cb_t error_cb;
    void* error_data;
};

cui_service* service_new(const char* path);
// Drops watches, queued notifications and pending calls, then the record.
void service_destroy(cui_service* service, DBusConnection* connection);

// Parses the property whose name is at `iter` (its variant behind it) into
// the record; the index of a notified property, or kServiceNoProperty.
int service_parse_property(cui_service* service, DBusMessageIter* iter);
