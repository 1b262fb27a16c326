#include "connman_ping.h"

#include "client_internal.h"

namespace nettest {

bool pingConnman(DBusPendingCallNotifyFunction done, void* data) {
    DBusMessage* ping = dbus_message_new_method_call("net.connman", "/", "org.freedesktop.DBus.Peer", "Ping");
    DBusPendingCall* call = nullptr;
    bool sent = ping != nullptr &&
                dbus_connection_send_with_reply(connman_interface_connection(), ping, &call, -1) &&
                call != nullptr;
    if (ping != nullptr) {
        dbus_message_unref(ping);
    }
    if (sent) {
        dbus_pending_call_set_notify(call, done, data, nullptr);
        dbus_pending_call_unref(call);
    }
    return sent;
}

}  // namespace nettest
