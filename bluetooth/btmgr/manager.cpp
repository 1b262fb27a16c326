// The manager thread with its private main context, start and stop, and the
// posting of operations to that thread. A posted closure is an idle source
// with a destroy notify: whatever never runs (the manager stopped first) is
// answered false, so no host thread stays blocked.
#include <atomic>
#include <future>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "BtMgr.h"
#include "agent.h"
#include "btmgr_log.h"
#include "context.h"
#include "device_tracking.h"
#include "manager_state.h"

namespace quorin {
namespace bluetooth {

BtMgrState* g_btMgr = nullptr;

namespace {

constexpr guint kScanTimeoutMs = 10000;

// True on the manager thread: its callbacks may call the public API, which
// then must neither wait for that thread nor join it.
thread_local bool t_onManager = false;

std::atomic<bool> s_running{false};
std::atomic<bool> s_scanning{false};
std::atomic<guint> s_scanTimeoutMs{kScanTimeoutMs};
char* auto_register_agent = nullptr;

struct PostedCall {
    std::function<bool()> body;
    std::promise<bool> promise;
    bool answered = false;
    GSource* source = nullptr;

    void answer(bool value) {
        if (!answered) {
            answered = true;
            promise.set_value(value);
        }
    }
};

// Closures are attached only while the manager accepts them; the set holds
// those not yet run (both guarded by the mutex).
std::mutex s_postMutex;
bool s_accepting = false;
std::set<PostedCall*> s_posted;

gboolean on_callback(gpointer data) {
    PostedCall* call = static_cast<PostedCall*>(data);
    call->answer(call->body());
    return G_SOURCE_REMOVE;
}

void on_destroy(gpointer data) {
    PostedCall* call = static_cast<PostedCall*>(data);
    call->answer(false);
    {
        std::lock_guard<std::mutex> lock(s_postMutex);
        s_posted.erase(call);
    }
    delete call;
}

void set_accepting(bool accepting) {
    std::lock_guard<std::mutex> lock(s_postMutex);
    s_accepting = accepting;
}

// Manager thread, once its loop has ended: answers what never ran.
void drop_posted() {
    std::vector<GSource*> left;
    {
        std::lock_guard<std::mutex> lock(s_postMutex);
        for (PostedCall* call : s_posted) {
            left.push_back(g_source_ref(call->source));
        }
    }
    for (GSource* source : left) {
        g_source_destroy(source);
        g_source_unref(source);
    }
}

void connect_handler(DBusConnection*, void*) {
    BTMGR_INFO("connected");
}

void disconnect_handler(DBusConnection*, void*) {
    BTMGR_INFO("disconnected");
    controllers_vanished();
}

gboolean message_handler(DBusConnection*, DBusMessage*, void*) {
    return TRUE;
}

void client_ready(gdbus::GDBusClient*, void*) {}

gboolean loop_started(gpointer data) {
    // Accepting from here on, so that a stop in the first callback holds.
    set_accepting(true);
    static_cast<std::promise<void>*>(data)->set_value();
    return G_SOURCE_REMOVE;
}

void manager_thread(BtMgrState* state, std::promise<void>* started) {
    t_onManager = true;
    GMainContext* context = g_main_context_new();
    state->context = context;
    g_main_context_push_thread_default(context);
    btmgr_set_main_context(context);

    DBusError error;
    dbus_error_init(&error);
    DBusConnection* conn = gdbus::g_dbus_setup_bus(DBUS_BUS_SYSTEM, nullptr, &error);
    if (conn == nullptr) {
        BTMGR_ERROR("No system bus: %s", dbus_error_is_set(&error) ? error.message : "unknown error");
    } else {
        // A library must never end its host when the bus goes away.
        dbus_connection_set_exit_on_disconnect(conn, FALSE);
        gdbus::g_dbus_attach_object_manager(conn);
    }
    dbus_error_free(&error);

    state->client = gdbus::g_dbus_client_new(conn, "org.bluez", "/org/bluez");
    if (state->client != nullptr) {
        gdbus::g_dbus_client_set_connect_watch(state->client, connect_handler, nullptr);
        gdbus::g_dbus_client_set_disconnect_watch(state->client, disconnect_handler, nullptr);
        gdbus::g_dbus_client_set_signal_watch(state->client, message_handler, nullptr);
        gdbus::g_dbus_client_set_proxy_handlers(state->client, proxy_added, proxy_removed, property_changed,
                                                nullptr);
        gdbus::g_dbus_client_set_ready_watch(state->client, client_ready, nullptr);
    }
    state->connection = conn;
    agent_follow_owner(conn);

    g_free(auto_register_agent);
    auto_register_agent = g_strdup("NoInputNoOutput");
    if (agent_manager_proxy() != nullptr) {
        agent_register(conn, agent_manager_proxy(), auto_register_agent);
        agent_default(conn, agent_manager_proxy());
    }

    state->loop = g_main_loop_new(context, FALSE);
    // Start returns once the loop runs, so that a stop right after it is seen.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_HIGH);
    g_source_set_callback(source, loop_started, started, nullptr);
    g_source_attach(source, context);
    g_source_unref(source);
    g_main_loop_run(state->loop);

    drop_posted();
    g_main_context_unref(context);
    // Reports the remaining objects as removed, then the daemon as gone.
    gdbus::g_dbus_client_unref(state->client);
    state->client = nullptr;
    agent_stop_following(conn);
    if (conn != nullptr) {
        // The exported root holds the connection: take it down first.
        gdbus::g_dbus_unregister_interface(conn, "/", "org.freedesktop.DBus.ObjectManager");
        gdbus::g_dbus_remove_all_watches(conn);
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
    }
    // What the layer left scheduled (queued dispatches hold the connection).
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
    g_main_loop_unref(state->loop);
    state->connection = nullptr;
    state->loop = nullptr;
    controllers_vanished();
    set_scanning(false);
    s_running.store(false);
}

}  // namespace

void set_running(bool running) {
    s_running.store(running);
}

void set_scanning(bool scanning) {
    s_scanning.store(scanning);
}

bool scanning_flag() {
    return s_scanning.load();
}

const char* agent_capability() {
    return auto_register_agent;
}

guint scan_timeout_ms() {
    return s_scanTimeoutMs.load();
}

void set_scan_timeout_ms(guint ms) {
    s_scanTimeoutMs.store(ms);
}

void raise_event(BtEvent event, void* data) {
    if (g_btMgr != nullptr && g_btMgr->callback != nullptr) {
        g_btMgr->callback(event, data);
    }
}

bool post_call(const std::function<bool()>& body) {
    PostedCall* call = new (std::nothrow) PostedCall;
    if (call == nullptr) {
        return false;
    }
    call->body = body;
    std::future<bool> result = call->promise.get_future();
    {
        std::lock_guard<std::mutex> lock(s_postMutex);
        GMainContext* context = btmgr_get_main_context();
        if (!s_accepting || context == nullptr) {
            delete call;
            return false;
        }
        if (t_onManager) {
            // From a callback: posting would wait for this very thread.
            delete call;
            call = nullptr;
        }
    }
    if (call == nullptr) {
        return body();
    }
    {
        std::lock_guard<std::mutex> lock(s_postMutex);
        GMainContext* context = btmgr_get_main_context();
        if (!s_accepting || context == nullptr) {
            delete call;
            return false;
        }
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(source, on_callback, call, on_destroy);
        call->source = source;
        s_posted.insert(call);
        g_source_attach(source, context);
        g_source_unref(source);
    }
    return result.get();
}

BtMgr& BtMgr::getInstance() {
    static BtMgr instance;
    return instance;
}

namespace {

// Joins the thread of a manager whose loop was told to quit and frees its
// record (never on the manager thread).
void reap_stopped() {
    g_btMgr->thread.join();
    delete g_btMgr;
    g_btMgr = nullptr;
    btmgr_set_main_context(nullptr);
}

}  // namespace

bool BtMgr::startRoutine(BtEventCallback callback) {
    if (t_onManager) {
        // A callback's own manager is this thread's: it can only be running or stopping.
        if (g_btMgr->stopping.load()) {
            BTMGR_ERROR("## btmgr is stopping: start it again once this callback returned");
        } else {
            BTMGR_INFO("## btmgr already init");
        }
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_btMgr != nullptr && g_btMgr->stopping.load()) {
        reap_stopped();
    }
    if (g_btMgr != nullptr) {
        BTMGR_INFO("## btmgr already init");
        return false;
    }
    BtMgrState* state = new (std::nothrow) BtMgrState;
    if (state == nullptr) {
        return false;
    }
    dbus_threads_init_default();
    state->scanTimer = 0;
    state->callback = callback;
    set_scanning(false);
    set_running(true);
    g_btMgr = state;
    std::promise<void> started;
    std::future<void> running = started.get_future();
    state->thread = std::thread(manager_thread, state, &started);
    running.wait();
    return true;
}

namespace {

// Claims the stop of the running manager and ends its loop; false when it
// was already stopping.
bool begin_stop() {
    bool expected = false;
    if (!g_btMgr->stopping.compare_exchange_strong(expected, true)) {
        return false;
    }
    set_accepting(false);
    g_main_loop_quit(g_btMgr->loop);
    return true;
}

}  // namespace

bool BtMgr::stopRoutine() {
    if (t_onManager) {
        // From a callback: the record is this thread's and outlives the call
        // (a join waits for it). The loop ends when the callback returns; the
        // next start or stop from another thread joins the thread.
        if (!begin_stop()) {
            BTMGR_INFO("## btmgr not init");
            return false;
        }
        return true;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_btMgr == nullptr) {
        BTMGR_INFO("## btmgr not init");
        return false;
    }
    bool mine = begin_stop();
    reap_stopped();
    if (!mine) {
        BTMGR_INFO("## btmgr not init");  // a callback had stopped it already
    }
    return mine;
}

bool BtMgr::isRunning() {
    return s_running.load();
}

bool BtMgr::isScanning() {
    return s_scanning.load();
}

}  // namespace bluetooth
}  // namespace quorin
