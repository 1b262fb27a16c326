#pragma once
// A Ping of "net.connman" on the client's own connection: its answer comes
// after everything the daemon sent that connection before. Call it on the
// thread that runs the client; `done` runs there with `data` on the answer.
#include <dbus/dbus.h>

namespace nettest {

bool pingConnman(DBusPendingCallNotifyFunction done, void* data);

}  // namespace nettest
