// A cached service: its record, sub-records and property parsing.
#include "service_record.h"

#include <cstdlib>

#include "cui_dbus.h"
#include "gdbus.h"

const char* const Service_updatable_properties[kServiceProperties] = {
    "State",       "Error",
    "Strength",    "Favorite",
    "AutoConnect", "Roaming",
    "Nameservers", "Nameservers.Configuration",
    "Timeservers", "Timeservers.Configuration",
    "Domains",     "Domains.Configuration",
    "IPv4",        "IPv4.Configuration",
    "IPv6",        "IPv6.Configuration",
    "Proxy",       "Proxy.Configuration",
    "Provider",    "Ethernet",
};

namespace {

void ipv4_free(cui_ipv4* ipv4) {
    if (ipv4 != nullptr) {
        g_free(ipv4->method);
        g_free(ipv4->address);
        g_free(ipv4->netmask);
        g_free(ipv4->gateway);
        g_free(ipv4);
    }
}

void ipv6_free(cui_ipv6* ipv6) {
    if (ipv6 != nullptr) {
        g_free(ipv6->method);
        g_free(ipv6->address);
        g_free(ipv6->gateway);
        g_free(ipv6->privacy);
        g_free(ipv6);
    }
}

void proxy_free(cui_proxy* proxy) {
    if (proxy != nullptr) {
        g_free(proxy->method);
        g_free(proxy->url);
        g_free(proxy->servers);
        g_free(proxy->excludes);
        g_free(proxy);
    }
}

void provider_free(cui_provider* provider) {
    if (provider != nullptr) {
        g_free(provider->host);
        g_free(provider->domain);
        g_free(provider->name);
        g_free(provider->type);
        g_free(provider);
    }
}

void ethernet_free(cui_ethernet* ethernet) {
    if (ethernet != nullptr) {
        g_free(ethernet->method);
        g_free(ethernet->interface);
        g_free(ethernet->address);
        g_free(ethernet->duplex);
        g_free(ethernet);
    }
}

// Replaces *field by the dictionary's string under `key`; true when found.
bool dict_string(DBusMessageIter* dict, const char* key, char** field) {
    const char* text = nullptr;
    if (cui_dbus_get_dict_entry(dict, key, CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &text) != 0) {
        return false;
    }
    cui_set_string(field, text);
    return true;
}

// Replaces *field by the dictionary's string array under `key`, joined.
bool dict_joined(DBusMessageIter* dict, const char* key, char** field) {
    int count = 0;
    char** strings = nullptr;
    if (cui_dbus_get_dict_entry(dict, key, CUI_DBUS_ARRAY, DBUS_TYPE_STRING, &count, &strings) != 0) {
        std::free(strings);
        return false;
    }
    g_free(*field);
    *field = count > 0 ? g_strjoinv(";", strings) : nullptr;
    std::free(strings);
    return true;
}

template <typename T>
bool dict_number(DBusMessageIter* dict, const char* key, int type, T* field) {
    T number = 0;
    if (cui_dbus_get_dict_entry(dict, key, CUI_DBUS_BASIC, type, nullptr, &number) != 0) {
        return false;
    }
    *field = number;
    return true;
}

// The dictionary inside the variant at `value`, or false.
bool open_dict(DBusMessageIter* value, DBusMessageIter* dict) {
    if (dbus_message_iter_get_arg_type(value) != DBUS_TYPE_VARIANT) {
        return false;
    }
    dbus_message_iter_recurse(value, dict);
    return dbus_message_iter_get_arg_type(dict) == DBUS_TYPE_ARRAY;
}

void parse_ipv4(DBusMessageIter* value, cui_ipv4** field) {
    DBusMessageIter dict;
    if (!open_dict(value, &dict)) {
        return;
    }
    cui_ipv4* ipv4 = *field != nullptr ? *field : g_new0(cui_ipv4, 1);
    bool found = dict_string(&dict, "Method", &ipv4->method);
    found |= dict_string(&dict, "Address", &ipv4->address);
    found |= dict_string(&dict, "Netmask", &ipv4->netmask);
    found |= dict_string(&dict, "Gateway", &ipv4->gateway);
    if (!found) {
        ipv4_free(ipv4);
        ipv4 = nullptr;
    }
    *field = ipv4;
}

void parse_ipv6(DBusMessageIter* value, cui_ipv6** field) {
    DBusMessageIter dict;
    if (!open_dict(value, &dict)) {
        return;
    }
    cui_ipv6* ipv6 = *field != nullptr ? *field : g_new0(cui_ipv6, 1);
    bool found = dict_string(&dict, "Method", &ipv6->method);
    found |= dict_string(&dict, "Address", &ipv6->address);
    found |= dict_number(&dict, "PrefixLength", DBUS_TYPE_BYTE, &ipv6->prefix_length);
    found |= dict_string(&dict, "Gateway", &ipv6->gateway);
    found |= dict_string(&dict, "Privacy", &ipv6->privacy);
    if (!found) {
        ipv6_free(ipv6);
        ipv6 = nullptr;
    }
    *field = ipv6;
}

void parse_proxy(DBusMessageIter* value, cui_proxy** field) {
    DBusMessageIter dict;
    if (!open_dict(value, &dict)) {
        return;
    }
    cui_proxy* proxy = *field != nullptr ? *field : g_new0(cui_proxy, 1);
    bool found = dict_string(&dict, "Method", &proxy->method);
    found |= dict_string(&dict, "URL", &proxy->url);
    found |= dict_joined(&dict, "Servers", &proxy->servers);
    found |= dict_joined(&dict, "Excludes", &proxy->excludes);
    if (!found) {
        proxy_free(proxy);
        proxy = nullptr;
    }
    *field = proxy;
}

void parse_provider(DBusMessageIter* value, cui_provider** field) {
    DBusMessageIter dict;
    if (!open_dict(value, &dict)) {
        return;
    }
    cui_provider* provider = *field != nullptr ? *field : g_new0(cui_provider, 1);
    bool found = dict_string(&dict, "Host", &provider->host);
    found |= dict_string(&dict, "Domain", &provider->domain);
    found |= dict_string(&dict, "Name", &provider->name);
    found |= dict_string(&dict, "Type", &provider->type);
    if (!found) {
        provider_free(provider);
        provider = nullptr;
    }
    *field = provider;
}

void parse_ethernet(DBusMessageIter* value, cui_ethernet** field) {
    DBusMessageIter dict;
    if (!open_dict(value, &dict)) {
        return;
    }
    cui_ethernet* ethernet = *field != nullptr ? *field : g_new0(cui_ethernet, 1);
    dict_string(&dict, "Method", &ethernet->method);
    dict_string(&dict, "Interface", &ethernet->interface);
    dict_string(&dict, "Address", &ethernet->address);
    dict_number(&dict, "MTU", DBUS_TYPE_UINT16, &ethernet->mtu);
    dict_number(&dict, "Speed", DBUS_TYPE_UINT16, &ethernet->speed);
    dict_string(&dict, "Duplex", &ethernet->duplex);
    *field = ethernet;
}

bool variant_string(DBusMessageIter* value, char** field) {
    const char* text = nullptr;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_STRING, &text) != 0) {
        return false;
    }
    cui_set_string(field, text);
    return true;
}

bool variant_bool(DBusMessageIter* value, int* field) {
    dbus_bool_t flag = FALSE;
    if (cui_dbus_get_basic_variant(value, DBUS_TYPE_BOOLEAN, &flag) != 0) {
        return false;
    }
    *field = flag ? 1 : 0;
    return true;
}

bool variant_joined(DBusMessageIter* value, char** field) {
    if (dbus_message_iter_get_arg_type(value) != DBUS_TYPE_VARIANT) {
        return false;
    }
    g_free(*field);
    *field = cui_join_string_array(value);
    return true;
}

}  // namespace

cui_service* service_new(const char* path) {
    cui_service* service = g_new0(cui_service, 1);
    service->path = g_strdup(path);
    service->state = CUI_STATE_OFFLINE;
    service->update_index = kServiceNoProperty;
    return service;
}

void service_destroy(cui_service* service, DBusConnection* connection) {
    if (service->property_watch != 0 && connection != nullptr) {
        gdbus::g_dbus_remove_watch(connection, service->property_watch);
    }
    for (int i = 0; i < kServiceProperties; i++) {
        cui_property_update_cancel(&service->notify[i]);
        cui_pending_drop(&service->set_property_call[i]);
        cui_property_update_cancel(&service->error_notify[i]);
    }
    g_free(service->error);
    g_free(service->name);
    g_free(service->type);
    g_free(service->security);
    g_free(service->nameservers);
    g_free(service->nameservers_config);
    g_free(service->timeservers);
    g_free(service->timeservers_config);
    g_free(service->domains);
    g_free(service->domains_config);
    ipv4_free(service->ipv4);
    ipv4_free(service->ipv4_config);
    ipv6_free(service->ipv6);
    ipv6_free(service->ipv6_config);
    proxy_free(service->proxy);
    proxy_free(service->proxy_config);
    provider_free(service->provider);
    ethernet_free(service->ethernet);
    g_free(service->path);
    g_free(service);
}

int service_parse_property(cui_service* service, DBusMessageIter* iter) {
    const char* name = nullptr;
    service->update_index = kServiceNoProperty;
    if (cui_dbus_get_basic(iter, DBUS_TYPE_STRING, &name) != 0) {
        return kServiceNoProperty;
    }
    dbus_message_iter_next(iter);
    int index = kServiceNoProperty;
    for (int i = 0; i < kServiceProperties; i++) {
        if (g_strcmp0(name, Service_updatable_properties[i]) == 0) {
            index = i;
            break;
        }
    }
    bool stored = true;
    switch (index) {
        case 0: {
            char* state = nullptr;
            stored = variant_string(iter, &state);
            if (stored) {
                service->state = cui_state_from_text(state);
            }
            g_free(state);
            break;
        }
        case 1:
            stored = variant_string(iter, &service->error);
            break;
        case 2:
            stored = cui_dbus_get_basic_variant(iter, DBUS_TYPE_BYTE, &service->strength) == 0;
            break;
        case 3:
            stored = variant_bool(iter, &service->favorite);
            break;
        case 4:
            stored = variant_bool(iter, &service->autoconnect);
            break;
        case 5:
            stored = variant_bool(iter, &service->roaming);
            break;
        case 6:
            stored = variant_joined(iter, &service->nameservers);
            break;
        case 7:
            stored = variant_joined(iter, &service->nameservers_config);
            break;
        case 8:
            stored = variant_joined(iter, &service->timeservers);
            break;
        case 9:
            stored = variant_joined(iter, &service->timeservers_config);
            break;
        case 10:
            stored = variant_joined(iter, &service->domains);
            break;
        case 11:
            stored = variant_joined(iter, &service->domains_config);
            break;
        case 12:
            parse_ipv4(iter, &service->ipv4);
            break;
        case 13:
            parse_ipv4(iter, &service->ipv4_config);
            break;
        case 14:
            parse_ipv6(iter, &service->ipv6);
            break;
        case 15:
            parse_ipv6(iter, &service->ipv6_config);
            break;
        case 16:
            parse_proxy(iter, &service->proxy);
            break;
        case 17:
            parse_proxy(iter, &service->proxy_config);
            break;
        case 18:
            parse_provider(iter, &service->provider);
            break;
        case 19:
            parse_ethernet(iter, &service->ethernet);
            break;
        default:
            if (g_strcmp0(name, "Name") == 0) {
                variant_string(iter, &service->name);
            } else if (g_strcmp0(name, "Type") == 0) {
                variant_string(iter, &service->type);
            } else if (g_strcmp0(name, "Security") == 0) {
                variant_joined(iter, &service->security);
            } else if (g_strcmp0(name, "Immutable") == 0) {
                variant_bool(iter, &service->immutable);
            }
            return kServiceNoProperty;
    }
    if (!stored) {
        return kServiceNoProperty;
    }
    service->update_index = index;
    return index;
}
