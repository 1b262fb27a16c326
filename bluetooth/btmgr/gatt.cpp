// GATT objects as BlueZ announced them. A characteristic is kept only under a
// known service and a descriptor only under a known characteristic. The lines
// that would list them go to the console, which is silent here.
#include "gatt.h"

#include <cstring>

#include "device_tracking.h"
#include "shell.h"

namespace quorin {
namespace bluetooth {
namespace {

GList* services = nullptr;
GList* characteristics = nullptr;
GList* descriptors = nullptr;
GList* managers = nullptr;

void print_object(const char* what, gdbus::GDBusProxy* proxy) {
    const char* uuid = "";
    DBusMessageIter iter;
    if (gdbus::g_dbus_proxy_get_property(proxy, "UUID", &iter) &&
        dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) {
        dbus_message_iter_get_basic(&iter, &uuid);
    }
    bt_shell_printf("%s %s\n\t%s\n", what, gdbus::g_dbus_proxy_get_path(proxy), uuid);
}

// The object path a proxy's property names, or null.
const char* path_property(gdbus::GDBusProxy* proxy, const char* name) {
    const char* path = nullptr;
    return proxy_path(proxy, name, &path) ? path : nullptr;
}

bool listed_with_path(GList* list, const char* path, const char* interface) {
    return gdbus::g_dbus_proxy_lookup(list, nullptr, path, interface) != nullptr;
}

bool remove_from(GList** list, gdbus::GDBusProxy* proxy) {
    GList* link = g_list_find(*list, proxy);
    if (link == nullptr) {
        return false;
    }
    *list = g_list_delete_link(*list, link);
    return true;
}

}  // namespace

void gatt_add_service(gdbus::GDBusProxy* proxy) {
    services = g_list_append(services, proxy);
    print_object("[\x1b[0;92mNEW\x1b[0m] Primary Service", proxy);
}

void gatt_remove_service(gdbus::GDBusProxy* proxy) {
    if (remove_from(&services, proxy)) {
        print_object("[\x1b[0;91mDEL\x1b[0m] Primary Service", proxy);
    }
}

void gatt_add_characteristic(gdbus::GDBusProxy* proxy) {
    const char* service = path_property(proxy, "Service");
    if (service == nullptr || !listed_with_path(services, service, "org.bluez.GattService1")) {
        return;
    }
    characteristics = g_list_append(characteristics, proxy);
    print_object("[\x1b[0;92mNEW\x1b[0m] Characteristic", proxy);
}

void gatt_remove_characteristic(gdbus::GDBusProxy* proxy) {
    if (remove_from(&characteristics, proxy)) {
        print_object("[\x1b[0;91mDEL\x1b[0m] Characteristic", proxy);
    }
}

void gatt_add_descriptor(gdbus::GDBusProxy* proxy) {
    const char* characteristic = path_property(proxy, "Characteristic");
    if (characteristic == nullptr ||
        !listed_with_path(characteristics, characteristic, "org.bluez.GattCharacteristic1")) {
        return;
    }
    descriptors = g_list_append(descriptors, proxy);
    print_object("[\x1b[0;92mNEW\x1b[0m] Descriptor", proxy);
}

void gatt_remove_descriptor(gdbus::GDBusProxy* proxy) {
    if (remove_from(&descriptors, proxy)) {
        print_object("[\x1b[0;91mDEL\x1b[0m] Descriptor", proxy);
    }
}

void gatt_add_manager(gdbus::GDBusProxy* proxy) {
    managers = g_list_append(managers, proxy);
}

void gatt_remove_manager(gdbus::GDBusProxy* proxy) {
    remove_from(&managers, proxy);
}

gatt_counts gatt_list_sizes() {
    return {g_list_length(services), g_list_length(characteristics), g_list_length(descriptors),
            g_list_length(managers)};
}

}  // namespace bluetooth
}  // namespace quorin
