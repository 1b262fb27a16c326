#include "btmgr_fixture.h"

#include <chrono>
#include <thread>

#include "device_tracking.h"
#include "manager_state.h"

namespace bttest {
namespace {

constexpr const char* kMockIface = "org.freedesktop.DBus.Mock";
constexpr const char* kBluezMock = "org.bluez.Mock";

// Helpers of the mock's own, run in its process so that BlueZ's side of the
// agent and bare objects come from the connection that owns "org.bluez".
const char* const kCallAgent = R"PY(
import dbus
if not hasattr(self, 'agent_results'):
    self.agent_results = {}
key = args[2]
self.agent_results[key] = ''
dev = dbus.ObjectPath(args[3])
call_args = {
    'Release': [], 'Cancel': [],
    'RequestPinCode': [dev], 'DisplayPinCode': [dev, '1234'],
    'RequestPasskey': [dev], 'DisplayPasskey': [dev, dbus.UInt32(123456), dbus.UInt16(2)],
    'RequestConfirmation': [dev, dbus.UInt32(123456)], 'RequestAuthorization': [dev],
    'AuthorizeService': [dev, '0000110d-0000-1000-8000-00805f9b34fb'],
}[args[1]]
def done(*reply, k=key, s=self):
    s.agent_results[k] = 'ok'
def failed(e, k=key, s=self):
    s.agent_results[k] = e.get_dbus_name()
agent = self.connection.get_object(args[0], '/org/bluez/agent', introspect=False)
agent.get_dbus_method(args[1], 'org.bluez.Agent1')(*call_args, reply_handler=done, error_handler=failed, timeout=600)
)PY";

const char* const kAgentResult = R"PY(
ret = getattr(self, 'agent_results', {}).get(args[0], 'none')
)PY";

// An object with two properties only (a parent path and a text), announced
// like BlueZ does.
const char* const kAddBare = R"PY(
import dbus
props = {
    args[2]: dbus.ObjectPath(args[3], variant_level=1),
    args[4]: dbus.String(args[5], variant_level=1),
}
self.AddObject(args[0], args[1], props, [])
self.EmitSignal('org.freedesktop.DBus.ObjectManager', 'InterfacesAdded', 'oa{sa{sv}}',
                [dbus.ObjectPath(args[0]), {args[1]: props}])
)PY";

const char* const kRemoveObject = R"PY(
import dbus
self.RemoveObject(args[0])
self.EmitSignal('org.freedesktop.DBus.ObjectManager', 'InterfacesRemoved', 'oas',
                [dbus.ObjectPath(args[0]), [args[1]]])
)PY";

bool isDeviceEvent(BtEvent event) {
    using namespace quorin::bluetooth;
    return event != BT_EVENT_POWER_ON && event != BT_EVENT_POWER_OFF && event != BT_EVENT_SCAN_FINISHED;
}

void collect(DBusMessageIter* iter, std::vector<std::string>* out) {
    for (; dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_INVALID; dbus_message_iter_next(iter)) {
        int type = dbus_message_iter_get_arg_type(iter);
        if (type == DBUS_TYPE_STRING || type == DBUS_TYPE_OBJECT_PATH) {
            const char* text = nullptr;
            dbus_message_iter_get_basic(iter, &text);
            out->push_back(text);
        } else if (type == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t flag = FALSE;
            dbus_message_iter_get_basic(iter, &flag);
            out->push_back(flag ? "true" : "false");
        } else if (dbus_type_is_container(type)) {
            DBusMessageIter sub;
            dbus_message_iter_recurse(iter, &sub);
            collect(&sub, out);
        }
    }
}

}  // namespace

vyrtest::Recorder<Event> g_events;

void recordEvent(BtEvent event, void* data) {
    Event e;
    e.event = event;
    if (data != nullptr && isDeviceEvent(event)) {
        e.hasDevice = true;
        e.device = *static_cast<BtDevice*>(data);
    }
    e.noDefaultDevice = quorin::bluetooth::default_device() == nullptr;
    g_events.add(e);
}

std::string devicePath(const std::string& adapter, const std::string& address) {
    std::string name = address;
    for (char& c : name) {
        if (c == ':') {
            c = '_';
        }
    }
    return "/org/bluez/" + adapter + "/dev_" + name;
}

vyrtest::ArgsBuilder strings(const std::vector<std::string>& texts) {
    return [texts](DBusMessageIter* iter) {
        for (const std::string& text : texts) {
            const char* value = text.c_str();
            dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
        }
    };
}

bool eventually(const std::function<bool()>& pred, int timeoutMs) {
    long long deadline = vyrtest::nowMs() + timeoutMs;
    while (!pred()) {
        if (vyrtest::nowMs() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool onManager(const std::function<bool()>& fn) {
    return quorin::bluetooth::post_call(fn);
}

void BtMgrTest::SetUp() {
    g_events.clear();
    ASSERT_TRUE(m_bus.start());
    ASSERT_TRUE(m_peer.connect());
    ASSERT_TRUE(m_mock.start("bluez5", "org.bluez"));
    vyrtest::Message adapter = mock("/", kBluezMock, "AddAdapter", strings({"hci0", "tv"}));
    ASSERT_TRUE(adapter && !adapter.isError()) << adapter.errorName();
    // The template's discovery methods read a filter that only SetDiscoveryFilter creates.
    vyrtest::Message filter =
        mock(kAdapter, "org.bluez.Adapter1", "SetDiscoveryFilter", [](DBusMessageIter* iter) {
            DBusMessageIter dict;
            dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
            dbus_message_iter_close_container(iter, &dict);
        });
    ASSERT_TRUE(filter && !filter.isError()) << filter.errorName();
    ASSERT_TRUE(mock(kAdapter, kMockIface, "ClearCalls"));
    addMethod("/", kBluezMock, "CallAgent", "ssss", kCallAgent);
    addMethod("/", kBluezMock, "AgentResult", "s", kAgentResult);
    addMethod("/", kBluezMock, "AddBare", "ssssss", kAddBare);
    addMethod("/", kBluezMock, "RemoveBare", "ss", kRemoveObject);
}

void BtMgrTest::TearDown() {
    mgr().stopRoutine();
    quorin::bluetooth::set_scan_timeout_ms(10000);
    m_mock.stop();
    m_peer.close();
    m_bus.stop();
    dbus_shutdown();
}

void BtMgrTest::startManager(bool withCallback) {
    ASSERT_TRUE(mgr().startRoutine(withCallback ? recordEvent : nullptr));
    ASSERT_TRUE(eventually([&] {
        quorin::bluetooth::BtController ctrl;
        return mgr().getControllerInfo(ctrl);
    })) << "the manager never saw the controller";
}

vyrtest::Message BtMgrTest::mock(const std::string& path, const std::string& iface, const std::string& method,
                                 const vyrtest::ArgsBuilder& args) {
    return m_peer.call("org.bluez", path, iface, method, args);
}

std::string BtMgrTest::addDevice(const std::string& address, const std::string& alias,
                                 const std::string& adapter) {
    vyrtest::Message reply = mock("/", kBluezMock, "AddDevice", strings({adapter, address, alias}));
    EXPECT_TRUE(reply && !reply.isError()) << reply.errorName();
    return reply.firstString();
}

void BtMgrTest::addMethod(const std::string& path, const std::string& iface, const std::string& name,
                          const std::string& inSig, const std::string& code) {
    std::string outSig = name == "AgentResult" ? "s" : "";
    vyrtest::Message reply = mock(path, kMockIface, "AddMethod", strings({iface, name, inSig, outSig, code}));
    ASSERT_TRUE(reply && !reply.isError()) << name << ": " << reply.errorName();
}

std::vector<std::vector<std::string>> BtMgrTest::methodCalls(const std::string& path,
                                                             const std::string& method) {
    std::vector<std::vector<std::string>> calls;
    vyrtest::Message reply = mock(path, kMockIface, "GetMethodCalls", strings({method}));
    DBusMessageIter iter, array;
    if (!reply || reply.isError() || !dbus_message_iter_init(reply.get(), &iter)) {
        return calls;
    }
    dbus_message_iter_recurse(&iter, &array);
    for (; dbus_message_iter_get_arg_type(&array) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&array)) {
        DBusMessageIter call;
        dbus_message_iter_recurse(&array, &call);
        dbus_message_iter_next(&call);  // the time stamp
        std::vector<std::string> args;
        collect(&call, &args);
        calls.push_back(args);
    }
    return calls;
}

bool BtMgrTest::waitCalls(const std::string& path, const std::string& method, size_t n) {
    return eventually([&] { return methodCalls(path, method).size() >= n; });
}

std::string BtMgrTest::mockProperty(const std::string& path, const std::string& iface,
                                    const std::string& name) {
    vyrtest::Message reply = mock(path, "org.freedesktop.DBus.Properties", "Get", strings({iface, name}));
    std::vector<std::string> values;
    DBusMessageIter iter;
    if (reply && !reply.isError() && dbus_message_iter_init(reply.get(), &iter)) {
        collect(&iter, &values);
    }
    return values.empty() ? "" : values.front();
}

std::string BtMgrTest::managerName() {
    std::string name;
    onManager([&] {
        DBusConnection* conn = quorin::bluetooth::g_btMgr->connection;
        name = conn != nullptr ? dbus_bus_get_unique_name(conn) : "";
        return true;
    });
    return name;
}

size_t BtMgrTest::count(BtEvent event) {
    size_t n = 0;
    for (const Event& e : g_events.values()) {
        n += e.event == event ? 1 : 0;
    }
    return n;
}

bool BtMgrTest::waitEvent(BtEvent event, size_t n) {
    return g_events.waitUntil([&](const std::vector<Event>& all) {
        size_t seen = 0;
        for (const Event& e : all) {
            seen += e.event == event ? 1 : 0;
        }
        return seen >= n;
    });
}

}  // namespace bttest
