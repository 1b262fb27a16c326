// The pairing agent: registration with BlueZ, requests from the owner of
// "org.bluez" (made from the mock's own connection), and calls from anyone
// else, which are refused.
#include <gtest/gtest.h>

#include "agent.h"
#include "btmgr_fixture.h"
#include "device_tracking.h"
#include "manager_state.h"
#include "vyrtest/capture.h"

using namespace quorin::bluetooth;

namespace bttest {
namespace {

constexpr const char* kAgentPath = "/org/bluez/agent";
constexpr const char* kAgent1 = "org.bluez.Agent1";
constexpr const char* kDevice = "/org/bluez/hci0/dev_11_22_33_44_55_66";

class AgentTest : public BtMgrTest {
protected:
    void startRegistered() {
        startManager();
        ASSERT_TRUE(eventually([] { return onManager([] { return agent_registered(); }); }));
        m_name = managerName();
        ASSERT_FALSE(m_name.empty());
    }
    // Whether the manager's connection exports the agent object.
    bool agentExported() {
        vyrtest::Message reply =
            m_peer.call(m_name, "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects");
        EXPECT_TRUE(reply && !reply.isError()) << reply.errorName();
        std::vector<std::string> texts = reply.strings();
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            if (texts[i] == kAgentPath && texts[i + 1] == "org.freedesktop.DBus.Introspectable") {
                for (size_t j = i; j < texts.size() && j < i + 4; ++j) {
                    if (texts[j] == kAgent1) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
    // Calls the agent from BlueZ's connection; the outcome is read with result().
    void callFromBluez(const std::string& method, const std::string& key) {
        vyrtest::Message reply =
            mock("/", "org.bluez.Mock", "CallAgent", strings({m_name, method, key, kDevice}));
        ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    }
    // "" while unanswered, "ok" for a reply, else the error name.
    std::string result(const std::string& key) {
        return mock("/", "org.bluez.Mock", "AgentResult", strings({key})).firstString();
    }
    bool answered(const std::string& key) {
        return eventually([&] { return !result(key).empty(); });
    }
    vyrtest::Message callFromElsewhere(const std::string& method,
                                       const vyrtest::ArgsBuilder& args = nullptr) {
        return m_peer.call(m_name, kAgentPath, kAgent1, method, args);
    }
    std::string m_name;
};

TEST_F(AgentTest, RegistersWithNoInputNoOutput) {
    startRegistered();
    auto calls = methodCalls("/org/bluez", "RegisterAgent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{kAgentPath, "NoInputNoOutput"}));
    EXPECT_TRUE(agentExported());
    EXPECT_EQ(methodCalls("/org/bluez", "RequestDefaultAgent").size(), 0u)
        << "asked for before the registration was acknowledged, so refused locally";

    // Registered: a second registration sends nothing; the default agent request goes out.
    ASSERT_TRUE(onManager([] {
        agent_register(g_btMgr->connection, agent_manager_proxy(), agent_capability());
        agent_default(g_btMgr->connection, agent_manager_proxy());
        return true;
    }));
    ASSERT_TRUE(waitCalls("/org/bluez", "RequestDefaultAgent", 1));
    EXPECT_EQ(methodCalls("/org/bluez", "RegisterAgent").size(), 1u);
}

TEST_F(AgentTest, RegistrationErrorLeavesNoObject) {
    addMethod("/org/bluez", "org.bluez.AgentManager1", "RegisterAgent", "os",
              "raise dbus.exceptions.DBusException('refused', name='org.bluez.Error.Failed')");
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='signal',interface='org.freedesktop.DBus.ObjectManager',path='/'"}));
    startManager();
    m_name = managerName();
    ASSERT_TRUE(monitor.waitFor([&](DBusMessage* m) {
        return dbus_message_is_signal(m, "org.freedesktop.DBus.ObjectManager", "InterfacesRemoved") &&
               vyrtest::Message(dbus_message_ref(m)).firstString() == kAgentPath &&
               m_name == dbus_message_get_sender(m);
    }));
    EXPECT_FALSE(agentExported());
    EXPECT_FALSE(onManager([] { return agent_registered(); }));
    EXPECT_EQ(methodCalls("/org/bluez", "RegisterAgent").size(), 1u);
}

TEST_F(AgentTest, ReleaseUnexportsAndRegisteringExportsAgain) {
    startRegistered();
    callFromBluez("Release", "r");
    ASSERT_TRUE(answered("r"));
    EXPECT_EQ(result("r"), "ok");
    EXPECT_FALSE(agentExported());
    EXPECT_FALSE(onManager([] { return agent_registered(); }));
    // agent_default while unregistered sends nothing.
    ASSERT_TRUE(onManager([] {
        agent_default(g_btMgr->connection, agent_manager_proxy());
        return true;
    }));

    // BlueZ forgets the released agent; a new registration exports it again.
    ASSERT_TRUE(mock("/org/bluez", "org.bluez.AgentManager1", "UnregisterAgent", [](DBusMessageIter* iter) {
        const char* path = kAgentPath;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
    }));
    ASSERT_TRUE(onManager([] {
        agent_register(g_btMgr->connection, agent_manager_proxy(), agent_capability());
        return true;
    }));
    ASSERT_TRUE(eventually([] { return onManager([] { return agent_registered(); }); }));
    EXPECT_TRUE(agentExported());
    EXPECT_EQ(methodCalls("/org/bluez", "RegisterAgent").size(), 2u);
    EXPECT_EQ(methodCalls("/org/bluez", "RequestDefaultAgent").size(), 0u);
}

TEST_F(AgentTest, OwnerRequestsWaitForAConsoleThatNeverAnswers) {
    startRegistered();
    // Requests for a person's answer stay open; display requests are answered at once.
    const char* const waiting[] = {"RequestPinCode", "RequestPasskey", "RequestConfirmation",
                                   "RequestAuthorization", "AuthorizeService"};
    for (const char* method : waiting) {
        callFromBluez(method, method);
    }
    callFromBluez("DisplayPinCode", "pin");
    callFromBluez("DisplayPasskey", "passkey");
    ASSERT_TRUE(answered("pin"));
    ASSERT_TRUE(answered("passkey"));
    EXPECT_EQ(result("pin"), "ok");
    EXPECT_EQ(result("passkey"), "ok");

    callFromBluez("Cancel", "cancel");
    ASSERT_TRUE(answered("cancel"));
    EXPECT_EQ(result("cancel"), "ok");
    // The agent's answers reach BlueZ in order: anything it had sent would be here by now.
    for (const char* method : waiting) {
        EXPECT_EQ(result(method), "") << method << " was answered";
    }
    callFromBluez("Cancel", "again");
    ASSERT_TRUE(answered("again")) << "a Cancel without a pending request only replies";
    EXPECT_EQ(result("again"), "ok");
    EXPECT_TRUE(agentExported());
}

TEST_F(AgentTest, CallsFromOtherConnectionsAreRejected) {
    startRegistered();
    callFromBluez("AuthorizeService", "pending");
    auto device = [](DBusMessageIter* iter) {
        const char* path = kDevice;
        const char* uuid = "0000110d-0000-1000-8000-00805f9b34fb";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &uuid);
    };
    struct Case {
        const char* method;
        vyrtest::ArgsBuilder args;
    };
    const Case cases[] = {{"Release", nullptr}, {"Cancel", nullptr}, {"AuthorizeService", device}};
    for (const Case& c : cases) {
        vyrtest::Message reply = callFromElsewhere(c.method, c.args);
        ASSERT_TRUE(reply) << c.method;
        EXPECT_EQ(reply.errorName(), "org.bluez.Error.Rejected") << c.method;
    }
    EXPECT_TRUE(agentExported()) << "a foreign Release released nothing";
    EXPECT_TRUE(onManager([] { return agent_registered(); }));
    EXPECT_EQ(result("pending"), "");
    callFromBluez("Cancel", "cancel");
    ASSERT_TRUE(answered("cancel"));
    EXPECT_EQ(result("cancel"), "ok");
    EXPECT_EQ(result("pending"), "");
}

TEST_F(AgentTest, ConsoleTextReachesNoOutput) {
    vyrtest::CaptureFd out(1);
    vyrtest::CaptureFd err(2);
    startRegistered();
    callFromBluez("DisplayPinCode", "pin");
    callFromBluez("DisplayPasskey", "passkey");
    callFromBluez("RequestPinCode", "ask");
    callFromBluez("Cancel", "cancel");
    callFromBluez("Release", "release");
    ASSERT_TRUE(answered("pin"));
    ASSERT_TRUE(answered("passkey"));
    ASSERT_TRUE(answered("cancel"));
    ASSERT_TRUE(answered("release"));
    ASSERT_TRUE(onManager([] {
        agent_unregister(g_btMgr->connection, nullptr);
        return true;
    }));
    mgr().stopRoutine();
    std::string text = out.finish() + err.finish();
    for (const char* line : {"Agent registered", "PIN code", "1234", "Passkey", "123456", "Request PIN code",
                             "Request canceled", "Agent released", "No agent is registered", "[agent]"}) {
        EXPECT_EQ(text.find(line), std::string::npos) << line << " in: " << text;
    }
    EXPECT_NE(text.find("[BTMGR][Info][connect_handler:"), std::string::npos) << text;
}

}  // namespace
}  // namespace bttest
