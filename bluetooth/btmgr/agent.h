#pragma once
// The pairing agent "/org/bluez/agent" (org.bluez.Agent1). Manager thread only.
#include "gdbus.h"

namespace quorin {
namespace bluetooth {

void agent_register(DBusConnection* conn, gdbus::GDBusProxy* manager, const char* capability);
void agent_unregister(DBusConnection* conn, gdbus::GDBusProxy* manager);
void agent_default(DBusConnection* conn, gdbus::GDBusProxy* manager);

// Follows the owner of "org.bluez": only it may call the agent.
void agent_follow_owner(DBusConnection* conn);
void agent_stop_following(DBusConnection* conn);

// Whether BlueZ accepted the registration.
bool agent_registered();

}  // namespace bluetooth
}  // namespace quorin
