#pragma once
// Steps shared by the technology and service records, which both keep, per
// property index, a queued notification, a pending SetProperty call and a
// queued error notification, plus a per-record change and error callback.
#include "client_internal.h"

// Takes the reply of a completed SetProperty out of the record's slot; null
// when the call is not the record's or gave nothing.
template <typename Record>
DBusMessage* take_set_property_reply(Record* record, int index, DBusPendingCall* call) {
    if (!dbus_pending_call_get_completed(call) || record->set_property_call[index] != call) {
        return nullptr;
    }
    record->set_property_call[index] = nullptr;
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    dbus_pending_call_unref(call);
    return reply;
}

// Runs one queued notification: a change goes to the global callback and
// then to the record's own, a refused SetProperty only to the record's error
// callback. `find` looks the record up again (it may be gone).
template <typename Record, typename Find>
void run_property_update(const cui_property_update* update, Find find, connman_property_cb_t global_cb,
                         void* global_data) {
    Record* record = find(update->path);
    if (record == nullptr) {
        return;
    }
    if (update->error != 0) {
        record->error_notify[update->index] = 0;
        if (record->error_cb != nullptr) {
            record->error_cb(update->path, update->name, update->error, record->error_data);
        }
        return;
    }
    record->notify[update->index] = 0;
    if (global_cb != nullptr) {
        global_cb(update->path, update->name, global_data);
    }
    // The global callback may have dropped the record.
    record = find(update->path);
    if (record != nullptr && record->property_cb != nullptr) {
        record->property_cb(update->path, update->name, record->property_data);
    }
}
