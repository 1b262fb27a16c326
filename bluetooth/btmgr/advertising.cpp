// LE advertising: nothing is ever registered in this system, so nothing is
// sent to BlueZ; unregistering clears the flag and takes down the local
// object, which fails quietly as none is exported.
#include "advertising.h"

namespace quorin {
namespace bluetooth {
namespace {

constexpr const char* kAdvertisingPath = "/org/bluez/advertising";
constexpr const char* kAdvertisement = "org.bluez.LEAdvertisement1";

bool registered = false;

}  // namespace

void ad_unregister(DBusConnection* conn, gdbus::GDBusProxy*) {
    registered = false;
    gdbus::g_dbus_unregister_interface(conn, kAdvertisingPath, kAdvertisement);
}

}  // namespace bluetooth
}  // namespace quorin
