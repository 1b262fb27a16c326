#include "layer_fixture.h"

#include <cstring>

namespace dbustest {
namespace {

constexpr const char* kBarrierInterface = "com.vyr.Test.Barrier";
constexpr const char* kBarrierRule = "type='signal',interface='com.vyr.Test.Barrier'";

// A plain libdbus filter beside the layer's, so that barriers take no watch id.
DBusHandlerResult barrierFilter(DBusConnection*, DBusMessage* msg, void* data) {
    if (dbus_message_is_signal(msg, kBarrierInterface, "Barrier")) {
        const char* token = nullptr;
        if (dbus_message_get_args(msg, nullptr, DBUS_TYPE_STRING, &token, DBUS_TYPE_INVALID)) {
            static_cast<Events*>(data)->add(std::string("barrier:") + token);
        }
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

}  // namespace

vyrtest::ArgsBuilder stringArg(const std::string& text) {
    return stringArgs({text});
}

vyrtest::ArgsBuilder stringArgs(const std::vector<std::string>& texts) {
    return [texts](DBusMessageIter* iter) {
        for (const std::string& text : texts) {
            const char* value = text.c_str();
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
        }
    };
}

void LayerTest::SetUp() {
    ASSERT_TRUE(m_bus.start());
    ASSERT_TRUE(m_peer.connect());
    m_loop.reset(new LoopThread());
    run([this] {
        DBusError error;
        dbus_error_init(&error);
        m_conn = gdbus::g_dbus_setup_bus(DBUS_BUS_SYSTEM, nullptr, &error);
        dbus_error_free(&error);
        if (m_conn != nullptr) {
            m_name = dbus_bus_get_unique_name(m_conn);
            dbus_connection_add_filter(m_conn, barrierFilter, &m_barrierEvents, nullptr);
            dbus_bus_add_match(m_conn, kBarrierRule, nullptr);
        }
    });
    ASSERT_NE(m_conn, nullptr);
}

void LayerTest::TearDown() {
    if (m_loop && m_conn != nullptr) {
        run([this] {
            gdbus::g_dbus_remove_all_watches(m_conn);
            dbus_connection_remove_filter(m_conn, barrierFilter, &m_barrierEvents);
            // The test ends the connection, not the process.
            dbus_connection_set_exit_on_disconnect(m_conn, FALSE);
            dbus_connection_close(m_conn);
            dbus_connection_unref(m_conn);
            m_conn = nullptr;
        });
        settle();
    }
    m_loop.reset();
    m_peer.close();
    m_bus.stop();
}

LayerTest::~LayerTest() {
    // libdbus keeps the bus address of its first use; the next test in this
    // process has a bus of its own. Runs after the derived fixtures let go of
    // their messages and connections.
    dbus_shutdown();
}

Probe* LayerTest::probe(const std::string& tag) {
    m_probes.emplace_back();
    Probe* p = &m_probes.back();
    p->events = &m_events;
    p->tag = tag;
    p->expected = m_loop->context();
    return p;
}

void LayerTest::settle() {
    run([this] {
        if (m_conn != nullptr && dbus_connection_get_is_connected(m_conn)) {
            char* id = dbus_bus_get_id(m_conn, nullptr);
            dbus_free(id);
        }
    });
    run([] {});
}

void LayerTest::barrier(vyrtest::BusPeer& peer) {
    std::string token = std::to_string(++m_barriers);
    ASSERT_TRUE(peer.emitSignal("/barrier", kBarrierInterface, "Barrier", stringArg(token)));
    ASSERT_TRUE(m_barrierEvents.waitFor("barrier:" + token));
}

}  // namespace dbustest
