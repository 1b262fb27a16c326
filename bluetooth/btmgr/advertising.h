#pragma once
// LE advertisement registration; none is ever registered in this system.
#include "gdbus.h"

namespace quorin {
namespace bluetooth {

void ad_unregister(DBusConnection* conn, gdbus::GDBusProxy* manager);

}  // namespace bluetooth
}  // namespace quorin
