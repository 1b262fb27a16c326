#pragma once
#include <dbus/dbus.h>

namespace gdbus {

// Current unique owner of a well-known name as the watches have learnt it,
// or null when unknown or unowned.
const char* watch_name_owner(DBusConnection* connection, const char* name);

}  // namespace gdbus
