#include "client_fixture.h"

#include <cstdint>

#include "connman_ping.h"

namespace nettest {
namespace {

std::string text(const char* s) {
    return s != nullptr ? s : "(null)";
}

}  // namespace

void onConnected(void*, void*) {
    connman_manager_init();
    connman_service_init();
    connman_technology_init();
    connman_technology_set_added_callback([](const char* path) { events().add("tech-added:" + text(path)); });
    connman_technology_set_removed_callback([](const char* path) {
        events().add("tech-removed:" + text(path) + ":" + text(connman_technology_get_name(path)));
    });
    connman_technology_set_global_property_callback(
        [](const char* path, const char* name, void*) {
            events().add("tech:" + text(path) + ":" + text(name));
        },
        nullptr);
    connman_service_set_global_property_callback(
        [](const char* path, const char* name, void*) {
            events().add("service:" + text(path) + ":" + text(name));
        },
        nullptr);
    connman_service_set_removed_callback(
        [](const char* path) { events().add("service-removed:" + text(path)); });
    events().add("connected");
}

void onDisconnected(void*, void*) {
    connman_service_finalize();
    connman_technology_finalize();
    connman_manager_finalize();
    events().add("disconnected");
}

vyrtest::Recorder<std::string>& events() {
    static vyrtest::Recorder<std::string> recorder;
    return recorder;
}

bool sawEvent(const std::string& text) {
    for (const std::string& e : events().values()) {
        if (e == text) {
            return true;
        }
    }
    return false;
}

size_t countIn(const std::vector<std::string>& values, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& e : values) {
        n += e.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    }
    return n;
}

size_t countEvents(const std::string& prefix) {
    return countIn(events().values(), prefix);
}

void ClientTest::SetUp() {
    events().clear();
    ASSERT_TRUE(m_bus.start());
    ASSERT_TRUE(m_fake.start());
    m_loop.reset(new DefaultLoop());
}

void ClientTest::TearDown() {
    if (m_loop) {
        run([] {
            connman_agent_finalize();
            connman_service_finalize();
            connman_technology_finalize();
            connman_manager_finalize();
            connman_interface_finalize();
        });
        m_loop.reset();
    }
    m_fake.stop();
}

void ClientTest::bringUp() {
    int result = -1;
    run([&] { result = connman_interface_init(onConnected, onDisconnected, nullptr); });
    ASSERT_EQ(0, result);
    ASSERT_TRUE(waitEvent("connected"));
    ASSERT_TRUE(waitEvent(std::string("tech-added:") + vyrtest::ConnmanFake::kEthernet));
    ASSERT_TRUE(waitEvent(std::string("tech-added:") + vyrtest::ConnmanFake::kWifi));
    settle();
    // What the tests wait for from here on are changes after the discovery.
    events().clear();
}

void ClientTest::settle() {
    // A Ping of the fake on the client's own connection: its answer comes
    // after everything the fake sent before.
    static int barriers = 0;
    int barrier = ++barriers;
    run([barrier] {
        ASSERT_TRUE(pingConnman(
            [](DBusPendingCall*, void* data) {
                events().add("barrier:" + std::to_string(reinterpret_cast<intptr_t>(data)));
            },
            reinterpret_cast<void*>(static_cast<intptr_t>(barrier))));
    });
    ASSERT_TRUE(waitEvent("barrier:" + std::to_string(barrier)));
    // The zero-delay notifications queued before the answer have run too.
    run([] {});
}

void ClientTest::refresh() {
    size_t before = countEvents("refresh");
    run([] {
        connman_service_refresh_services_list([](void*, void*) { events().add("refresh"); },
                                              [](void*, void*) { events().add("scan"); }, nullptr);
    });
    ASSERT_TRUE(events().waitUntil(
        [before](const std::vector<std::string>& v) { return countIn(v, "refresh") > before; }));
    events().clear();
}

bool ClientTest::waitEvent(const std::string& text, int timeoutMs) {
    return events().waitFor([&text](const std::string& e) { return e == text; }, timeoutMs);
}

vyrtest::ArgsBuilder stringPair(const char* name, const char* value) {
    return [name, value](DBusMessageIter* array) {
        vyrtest::appendEntry(array, name, DBUS_TYPE_STRING, &value, true);
    };
}

vyrtest::ArgsBuilder boolPair(const char* name, bool value) {
    return [name, value](DBusMessageIter* array) {
        dbus_bool_t flag = value ? TRUE : FALSE;
        vyrtest::appendEntry(array, name, DBUS_TYPE_BOOLEAN, &flag, true);
    };
}

}  // namespace nettest
