#pragma once
// User data for the layer's callbacks in tests: each call is recorded as
// "<tag>:<what>" and may run an extra action on the loop thread.
#include <functional>
#include <string>

#include "events.h"
#include "gdbus.h"

namespace dbustest {

struct Probe {
    Events* events = nullptr;
    std::string tag;
    // What a signal callback answers: false removes its watch.
    bool keep = true;
    // Run inside the callback, after recording.
    std::function<void()> action;
    // The context whose owner must be running the callback, or null.
    GMainContext* expected = nullptr;

    void record(const std::string& what) {
        if (expected != nullptr && !g_main_context_is_owner(expected)) {
            events->add(tag + ":wrong-context");
        }
        events->add(tag + ":" + what);
        if (action) {
            action();
        }
    }
};

inline void probeConnect(DBusConnection*, void* data) {
    static_cast<Probe*>(data)->record("connect");
}

inline void probeDisconnect(DBusConnection*, void* data) {
    static_cast<Probe*>(data)->record("disconnect");
}

inline gboolean probeSignal(DBusConnection*, DBusMessage* msg, void* data) {
    Probe* probe = static_cast<Probe*>(data);
    const char* member = dbus_message_get_member(msg);
    probe->record(std::string("signal ") + (member != nullptr ? member : ""));
    return probe->keep ? TRUE : FALSE;
}

inline void probeDestroy(void* data) {
    static_cast<Probe*>(data)->events->add(static_cast<Probe*>(data)->tag + ":destroy");
}

}  // namespace dbustest
