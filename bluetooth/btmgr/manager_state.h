#pragma once
// State of a started manager, shared by the units of the manager thread.
#include <glib.h>

#include <atomic>
#include <functional>
#include <thread>

#include "BtMgr.h"
#include "gdbus.h"

namespace quorin {
namespace bluetooth {

struct BtMgrState {
    DBusConnection* connection = nullptr;
    std::thread thread;
    gdbus::GDBusClient* client = nullptr;
    GMainLoop* loop = nullptr;
    GMainContext* context = nullptr;
    BtEventCallback callback = nullptr;
    guint scanTimer = 0;
    // Set by the stop that quit the loop; the thread is joined by the next
    // start or stop from another thread (a callback cannot join its own).
    std::atomic<bool> stopping{false};
};

// Null while the manager is not started; the record's fields belong to the
// manager thread once it runs.
extern BtMgrState* g_btMgr;

// Running and scanning flags: read by host threads without posting.
void set_running(bool running);
void set_scanning(bool scanning);
bool scanning_flag();

// The capability the agent registers with, or null before the thread set it.
const char* agent_capability();

// Hands an event to the host's callback (manager thread).
void raise_event(BtEvent event, void* data);

// Runs `body` on the manager thread and returns its result; false at once
// while the manager does not run, and false when the manager stops before the
// body ran.
bool post_call(const std::function<bool()>& body);

// How long a scan lasts before the manager stops it (10000 ms unless a test
// shortens it).
guint scan_timeout_ms();
void set_scan_timeout_ms(guint ms);

}  // namespace bluetooth
}  // namespace quorin
