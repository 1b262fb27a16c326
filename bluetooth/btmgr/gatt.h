#pragma once
// Bookkeeping of BlueZ's GATT objects: borrowed proxies, dropped before the
// client frees them. Manager thread only.
#include "gdbus.h"

namespace quorin {
namespace bluetooth {

void gatt_add_service(gdbus::GDBusProxy* proxy);
void gatt_remove_service(gdbus::GDBusProxy* proxy);
void gatt_add_characteristic(gdbus::GDBusProxy* proxy);
void gatt_remove_characteristic(gdbus::GDBusProxy* proxy);
void gatt_add_descriptor(gdbus::GDBusProxy* proxy);
void gatt_remove_descriptor(gdbus::GDBusProxy* proxy);
void gatt_add_manager(gdbus::GDBusProxy* proxy);
void gatt_remove_manager(gdbus::GDBusProxy* proxy);

// Entries of each list: services, characteristics, descriptors, managers.
struct gatt_counts {
    unsigned services, characteristics, descriptors, managers;
};
gatt_counts gatt_list_sizes();

}  // namespace bluetooth
}  // namespace quorin
