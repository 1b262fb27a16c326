#include "netmgr_fixture.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "connman_ping.h"
#include "vyrhost/sleep_seam.h"
#include "vyrutils/hx_storage.h"

namespace nettest {

// Never destroyed: the manager thread may still call them as the process ends.
std::function<void(NetMgrEvent, void*)>& g_onEvent = *new std::function<void(NetMgrEvent, void*)>();
std::function<void(uint32_t)>& g_onSleep = *new std::function<void(uint32_t)>();

namespace {

int recordEvent(NetMgrEvent event, void* data) {
    NetEvent e;
    e.event = event;
    if (data != nullptr &&
        (event == NET_EVENT_WIFI_INPUT_REQUIRED || event == NET_EVENT_WIFI_STRENGTH_CHANGED)) {
        const NetWifiInfo* info = static_cast<const NetWifiInfo*>(data);
        e.path = info->path;
        e.hidden = info->hidden;
        e.strength = info->strength;
    } else if (data != nullptr && event == NET_EVENT_WIFI_DISCONNECTED) {
        e.flag = *static_cast<const bool*>(data) ? 1 : 0;
    }
    if (g_onEvent) {
        g_onEvent(event, data);
    }
    netEvents().add(e);
    return 0;
}

void appendVariantDict(DBusMessageIter* variant,
                       const std::vector<std::pair<std::string, std::string>>& values) {
    DBusMessageIter dict;
    dbus_message_iter_open_container(variant, DBUS_TYPE_ARRAY, "{sv}", &dict);
    for (const auto& kv : values) {
        const char* value = kv.second.c_str();
        vyrtest::appendEntry(&dict, kv.first.c_str(), DBUS_TYPE_STRING, &value);
    }
    dbus_message_iter_close_container(variant, &dict);
}

}  // namespace

vyrtest::Recorder<NetEvent>& netEvents() {
    static auto* recorder = new vyrtest::Recorder<NetEvent>();  // outlives the manager thread
    return *recorder;
}

vyrtest::Recorder<guint>& timerRequests() {
    static auto* recorder = new vyrtest::Recorder<guint>();  // outlives the manager thread
    return *recorder;
}

vyrtest::Recorder<uint32_t>& sleeps() {
    static auto* recorder = new vyrtest::Recorder<uint32_t>();  // outlives the manager thread
    return *recorder;
}

void NetMgrTest::SetUp() {
    ASSERT_TRUE(m_bus.start());
    netmgr::setTimerHook([](guint ms) {
        timerRequests().add(ms);
        return ms / kTimeScale;
    });
    vyrhost::setSleepHook([](uint64_t us) {
        uint32_t ms = static_cast<uint32_t>(us / 1000);
        if (g_onSleep) {
            g_onSleep(ms);
        }
        sleeps().add(ms);
    });
}

void NetMgrTest::parkManager() {
    static bool parked = false;
    if (parked || !netmgr::runOnManager([] {})) {
        return;
    }
    parked = true;
    static vyrtest::Gate* inside = new vyrtest::Gate();
    g_timeout_add(
        0,
        [](gpointer gate) -> gboolean {
            // The client's state goes first, as the thread's own end would do.
            connman_agent_finalize();
            connman_service_finalize();
            connman_technology_finalize();
            connman_manager_finalize();
            connman_interface_finalize();
            static_cast<vyrtest::Gate*>(gate)->open();
            for (;;) {
                pause();
            }
        },
        inside);
    ASSERT_TRUE(inside->wait());
}

void NetMgrTest::TearDown() {
    // The manager has no stop and would go on reacting to what the test
    // stops while the process ends: its client is ended and the thread held
    // in a callback of the test's own from here on.
    parkManager();
    if (m_fakeUp) {
        m_fake.stop();
    }
    if (m_host.running()) {
        m_host.stop();
    }
}

bool NetMgrTest::startFake() {
    m_fakeUp = m_fake.start();
    return m_fakeUp;
}

bool NetMgrTest::startRecordingHost() {
    m_commandFile = m_root.dir() + "/commands.txt";
    if (!m_host.start({vyrtest::builtProgram("vyrstoragehost"), "--record-commands", m_commandFile})) {
        return false;
    }
    return m_host.waitForOutput("serving VyrStorageService");
}

std::vector<std::string> NetMgrTest::recordedCommands() {
    std::vector<std::string> lines;
    std::ifstream in(m_commandFile);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool NetMgrTest::waitCommand(const std::string& line) {
    long long deadline = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (vyrtest::nowMs() < deadline) {
        for (const std::string& l : recordedCommands()) {
            if (l == line) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int NetMgrTest::start() {
    return NetMgr_StartRoutine(recordEvent);
}

void NetMgrTest::startAndWaitForList(size_t entries) {
    ASSERT_EQ(0, start());
    ASSERT_TRUE(waitUntil([entries] { return g_netMgr->wifiList.size() == entries; }))
        << "list of " << get<size_t>([] { return g_netMgr->wifiList.size(); });
}

bool NetMgrTest::waitEvent(int event, int timeoutMs) {
    if (!netEvents().waitFor([event](const NetEvent& e) { return e.event == event; }, timeoutMs)) {
        return false;
    }
    // What the manager does after raising it, in the same callback, is done too.
    return netmgr::runOnManager([] {});
}

size_t NetMgrTest::countEvents(int event) {
    size_t n = 0;
    for (const NetEvent& e : netEvents().values()) {
        n += e.event == event ? 1 : 0;
    }
    return n;
}

bool NetMgrTest::waitUntil(const std::function<bool()>& check, int timeoutMs) {
    long long deadline = vyrtest::nowMs() + timeoutMs;
    for (;;) {
        bool ok = false;
        if (!netmgr::runOnManager([&] { ok = check(); })) {
            return false;
        }
        if (ok) {
            return true;
        }
        if (vyrtest::nowMs() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void NetMgrTest::settle() {
    static auto* pongs = new vyrtest::Recorder<int>();
    size_t before = pongs->size();
    onManager([] { ASSERT_TRUE(pingConnman([](DBusPendingCall*, void*) { pongs->add(1); }, nullptr)); });
    ASSERT_TRUE(pongs->waitCount(before + 1));
    onManager([] {});
}

bool NetMgrTest::listHas(const std::string& path) {
    for (const NetWifiInfo& info : g_netMgr->wifiList) {
        if (info.path == path) {
            return true;
        }
    }
    return false;
}

std::string NetMgrTest::addWifi(const std::string& name, uint8_t strength, const char* security,
                                const char* state) {
    return m_fake.addService(name, pairs({byteProp("Strength", strength), stringsProp("Security", {security}),
                                          stringProp("State", state)}));
}

std::string NetMgrTest::addEthernet(const std::string& name) {
    return m_fake.addService(
        name,
        pairs({stringProp("Type", "ethernet"),
               dictProp("Ethernet",
                        {{"Method", "auto"}, {"Interface", "eth0"}, {"Address", "02:00:00:00:00:0e"}})}));
}

std::string NetMgrTest::storedString(const std::string& key) {
    Json::Value value;
    return HX_Storage_GetItem(key, &value) && value.isString() ? value.asString() : "(none)";
}

bool NetMgrTest::hasItem(const std::string& key) {
    return HX_Storage_GetItem(key, nullptr) != 0;
}

vyrtest::ArgsBuilder pairs(std::vector<vyrtest::ArgsBuilder> items) {
    return [items](DBusMessageIter* array) {
        for (const vyrtest::ArgsBuilder& item : items) {
            item(array);
        }
    };
}

vyrtest::ArgsBuilder boolProp(const char* name, bool value, bool structure) {
    return [name, value, structure](DBusMessageIter* array) {
        dbus_bool_t flag = value ? TRUE : FALSE;
        vyrtest::appendEntry(array, name, DBUS_TYPE_BOOLEAN, &flag, structure);
    };
}

vyrtest::ArgsBuilder stringProp(const char* name, const char* value, bool structure) {
    return [name, value, structure](DBusMessageIter* array) {
        vyrtest::appendEntry(array, name, DBUS_TYPE_STRING, &value, structure);
    };
}

vyrtest::ArgsBuilder byteProp(const char* name, uint8_t value, bool structure) {
    return [name, value, structure](DBusMessageIter* array) {
        vyrtest::appendEntry(array, name, DBUS_TYPE_BYTE, &value, structure);
    };
}

vyrtest::ArgsBuilder stringsProp(const char* name, const std::vector<std::string>& values, bool structure) {
    return [name, values, structure](DBusMessageIter* array) {
        vyrtest::appendStringArrayEntry(array, name, values, structure);
    };
}

vyrtest::ArgsBuilder dictProp(const char* name,
                              const std::vector<std::pair<std::string, std::string>>& values,
                              bool structure) {
    return [name, values, structure](DBusMessageIter* array) {
        DBusMessageIter entry, variant;
        dbus_message_iter_open_container(array, structure ? DBUS_TYPE_STRUCT : DBUS_TYPE_DICT_ENTRY, nullptr,
                                         &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &name);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a{sv}", &variant);
        appendVariantDict(&variant, values);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(array, &entry);
    };
}

}  // namespace nettest
