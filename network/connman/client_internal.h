#pragma once
// What the units of the ConnMan client share: the system connection, method
// calls to the daemon, the state texts and the queued property notification.
#include <dbus/dbus.h>
#include <glib.h>

#include "connman_client.h"

#define CONNMAN_SERVICE "net.connman"
#define CONNMAN_MANAGER_PATH "/"
#define CONNMAN_MANAGER_INTERFACE "net.connman.Manager"
#define CONNMAN_TECHNOLOGY_INTERFACE "net.connman.Technology"
#define CONNMAN_SERVICE_INTERFACE "net.connman.Service"
#define CONNMAN_AGENT_INTERFACE "net.connman.Agent"

// The system-bus connection of the interface record, or null.
DBusConnection* connman_interface_connection(void);

// A method call to the daemon, or null when it cannot be allocated.
DBusMessage* cui_method_new(const char* path, const char* interface, const char* method);
// Sends `message` (always taken over) expecting a reply: 0, or -22 when it
// could not be sent. `notify` gets `data`, freed with `free_data` with the call.
int cui_send_with_reply(DBusConnection* connection, DBusMessage* message, int timeout,
                        DBusPendingCall** pending, DBusPendingCallNotifyFunction notify, void* data,
                        DBusFreeFunction free_data);
// Sends `message` (always taken over) without waiting: 0 or -22.
int cui_send(DBusConnection* connection, DBusMessage* message);
// Cancels and releases a pending call, clearing the slot.
void cui_pending_drop(DBusPendingCall** pending);

// The daemon's state text as a cui_state.
int cui_state_from_text(const char* text);
// A string array value (variant or bare) joined with ";", null when empty or unreadable.
char* cui_join_string_array(DBusMessageIter* value);
// Replaces *field by a copy of text.
void cui_set_string(char** field, const char* text);

// One queued notification of a property change (error 0) or of a refused
// SetProperty (error -1).
struct cui_property_update {
    int index;
    char* path;
    const char* name;
    int error;
};

// Cancels the notification in *slot and queues a new one running `run` with a
// cui_property_update (freed after the run); its source id goes into *slot.
void cui_property_update_queue(guint* slot, int index, const char* path, const char* name, int error,
                               GSourceFunc run);
void cui_property_update_cancel(guint* slot);
