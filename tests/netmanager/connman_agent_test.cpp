// The ConnMan client's agent, called by the fake daemon from its own
// connection and by a foreign connection.
#include "client_fixture.h"
#include "client_internal.h"

namespace nettest {
namespace {

constexpr const char* kAgentPath = "/net/connman/agent/connmanui";
constexpr const char* kService = "/net/connman/service/home";

std::string str(const char* s) {
    return s != nullptr ? s : "(null)";
}

void onInput(const char* path, int name, int identity, int passphrase, const char* previousPsk, int wps,
             const char* previousWpspin, int username) {
    events().add("input:" + str(path) + " name=" + std::to_string(name) +
                 " identity=" + std::to_string(identity) + " passphrase=" + std::to_string(passphrase) +
                 " psk=" + str(previousPsk) + " wps=" + std::to_string(wps) +
                 " wpspin=" + str(previousWpspin) + " username=" + std::to_string(username));
}

// One answer of the agent as the fake saw it.
struct AgentReply {
    std::string method;
    std::string error;
    std::vector<std::string> strings;  // keys and string values of the reply
};

class AgentTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        ASSERT_TRUE(
            m_replies.start({"type='signal',interface='org.freedesktop.DBus.Mock',member='AgentReplied'"}));
        vyrtest::BusMonitor registered;
        ASSERT_TRUE(registered.start({"type='method_call',member='RegisterAgent'"}));
        bringUp();
        int result = -1;
        run([&] {
            result = connman_agent_init();
            connman_agent_set_input_cb(onInput);
            connman_agent_set_cancel_cb([] { events().add("cancel"); });
            connman_agent_set_browser_cb([](const char* path, const char* url) {
                events().add("browser:" + str(path) + " " + str(url));
            });
        });
        ASSERT_EQ(0, result);
        ASSERT_TRUE(registered.waitFor([](DBusMessage*) { return true; }));
        m_client = m_loop->get<std::string>(
            [] { return std::string(dbus_bus_get_unique_name(connman_interface_connection())); });
    }

    // The fake calls the agent; `fields` appends RequestInput's a{sv} entries.
    void requestInput(const vyrtest::ArgsBuilder& fields) {
        vyrtest::Message reply = m_fake.mock("AgentRequestInput", [&](DBusMessageIter* iter) {
            DBusMessageIter dict;
            const char* service = kService;
            dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &service);
            dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
            if (fields) {
                fields(&dict);
            }
            dbus_message_iter_close_container(iter, &dict);
        });
        ASSERT_TRUE(reply && !reply.isError()) << reply.errorName();
    }
    void callFake(const std::string& method, const vyrtest::ArgsBuilder& args = nullptr) {
        vyrtest::Message reply = m_fake.mock(method, args);
        ASSERT_TRUE(reply && !reply.isError()) << method << ": " << reply.errorName();
    }

    // The next answer the fake reported.
    AgentReply nextReply() {
        // The monitor keeps every message: skip the answers already taken.
        size_t skip = m_taken++;
        vyrtest::Message msg = m_replies.waitFor([&skip](DBusMessage* m) {
            if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_SIGNAL ||
                std::string("AgentReplied") != dbus_message_get_member(m)) {
                return false;
            }
            return skip-- == 0;
        });
        AgentReply out;
        EXPECT_TRUE(msg) << "no answer reached the fake";
        if (!msg) {
            return out;
        }
        std::vector<std::string> all = msg.strings();
        out.method = all.size() > 0 ? all[0] : "";
        out.error = all.size() > 1 ? all[1] : "";
        out.strings.assign(all.begin() + std::min<size_t>(2, all.size()), all.end());
        return out;
    }

    // A call on the agent from a connection that is not the daemon.
    vyrtest::Message foreignCall(const std::string& method, const vyrtest::ArgsBuilder& args = nullptr) {
        if (!m_foreign.connection()) {
            EXPECT_TRUE(m_foreign.connect());
        }
        return m_foreign.call(m_client, kAgentPath, "net.connman.Agent", method, args);
    }

    vyrtest::BusMonitor m_replies;
    vyrtest::BusPeer m_foreign;
    std::string m_client;
    size_t m_taken = 0;
};

vyrtest::ArgsBuilder wanted(std::initializer_list<const char*> keys) {
    std::vector<const char*> names(keys);
    return [names](DBusMessageIter* dict) {
        for (const char* key : names) {
            const char* requirement = "mandatory";
            vyrtest::appendEntry(dict, key, DBUS_TYPE_STRING, &requirement);
        }
    };
}

vyrtest::ArgsBuilder previous(const char* type, const char* value) {
    return [type, value](DBusMessageIter* dict) {
        DBusMessageIter entry, variant, inner;
        const char* key = "PreviousPassphrase";
        dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a{sv}", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "{sv}", &inner);
        vyrtest::appendEntry(&inner, "Type", DBUS_TYPE_STRING, &type);
        vyrtest::appendEntry(&inner, "Value", DBUS_TYPE_STRING, &value);
        dbus_message_iter_close_container(&variant, &inner);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(dict, &entry);
    };
}

vyrtest::ArgsBuilder both(vyrtest::ArgsBuilder a, vyrtest::ArgsBuilder b) {
    return [a, b](DBusMessageIter* dict) {
        a(dict);
        b(dict);
    };
}

TEST_F(AgentTest, PassphraseRequestRoundTrip) {
    requestInput(both(wanted({"Passphrase"}), previous("psk", "oldsecret")));
    ASSERT_TRUE(waitEvent(std::string("input:") + kService +
                          " name=0 identity=0 passphrase=1 psk=oldsecret wps=0 wpspin=(null) username=0"));
    int result = -1;
    run([&] { result = connman_agent_reply_passphrase(nullptr, "newsecret", 0, nullptr); });
    EXPECT_EQ(0, result);
    AgentReply reply = nextReply();
    EXPECT_EQ("RequestInput", reply.method);
    EXPECT_EQ("", reply.error);
    EXPECT_EQ((std::vector<std::string>{"Passphrase", "newsecret"}), reply.strings);
    run([&] { result = connman_agent_reply_passphrase(nullptr, "again", 0, nullptr); });
    EXPECT_EQ(0, result) << "answered once: nothing pending";
}

TEST_F(AgentTest, AnswerThatIsNotUtf8IsRefusedAndTheRequestStaysOpen) {
    requestInput(wanted({"Name", "Passphrase"}));
    ASSERT_TRUE(waitEvent(std::string("input:") + kService +
                          " name=1 identity=0 passphrase=1 psk=(null) wps=0 wpspin=(null) username=0"));
    int result = 0;
    run([&] { result = connman_agent_reply_passphrase("caf\xe9", "secret12", 0, nullptr); });
    EXPECT_EQ(-22, result);
    run([&] { result = connman_agent_reply_identity("me", "\xff\xfe"); });
    EXPECT_EQ(-22, result);
    run([&] { result = connman_agent_reply_passphrase("cafe", "secret12", 0, nullptr); });
    EXPECT_EQ(0, result);
    EXPECT_EQ((std::vector<std::string>{"Name", "cafe", "Passphrase", "secret12"}), nextReply().strings);
}

TEST_F(AgentTest, InputRepliesByWhatIsGiven) {
    struct Case {
        const char* name;
        const char* passphrase;
        int wps;
        const char* pin;
        std::vector<std::string> sent;
    } cases[] = {
        {nullptr, nullptr, 1, nullptr, {"WPS", ""}},
        {nullptr, nullptr, 1, "12345670", {"WPS", "12345670"}},
        {"hidden", "secret12", 1, "12345670", {"Name", "hidden", "Passphrase", "secret12"}},
    };
    for (const Case& c : cases) {
        requestInput(wanted({"Name", "Passphrase", "WPS"}));
        ASSERT_TRUE(waitEvent(std::string("input:") + kService +
                              " name=1 identity=0 passphrase=1 psk=(null) wps=1 wpspin=(null) username=0"));
        events().clear();
        int result = -1;
        run([&] { result = connman_agent_reply_passphrase(c.name, c.passphrase, c.wps, c.pin); });
        EXPECT_EQ(0, result);
        EXPECT_EQ(c.sent, nextReply().strings);
    }
    int result = 0;
    run([&] { result = connman_agent_reply_passphrase(nullptr, nullptr, 0, nullptr); });
    EXPECT_EQ(-22, result);
}

TEST_F(AgentTest, RequestsAnsweredAtOnce) {
    // WPS alone is refused without asking.
    requestInput(wanted({"WPS"}));
    AgentReply reply = nextReply();
    EXPECT_EQ("RequestInput", reply.method);
    EXPECT_EQ("net.connman.Error.Canceled", reply.error);

    callFake("AgentReportError", [](DBusMessageIter* iter) {
        const char* service = kService;
        const char* error = "invalid-key";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &service);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &error);
    });
    reply = nextReply();
    EXPECT_EQ("ReportError", reply.method);
    EXPECT_EQ("", reply.error) << "no error callback: an empty return";

    callFake("AgentRequestPeerAuthorization", [](DBusMessageIter* iter) {
        DBusMessageIter dict;
        const char* peer = "/net/connman/peer/p1";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &peer);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        dbus_message_iter_close_container(iter, &dict);
    });
    reply = nextReply();
    EXPECT_EQ("RequestPeerAuthorization", reply.method);
    EXPECT_EQ("", reply.error);
    EXPECT_TRUE(reply.strings.empty());
    EXPECT_EQ(0u, countEvents("input:"));
}

TEST_F(AgentTest, CancelledRequestIsNotAnsweredLater) {
    requestInput(wanted({"Passphrase"}));
    ASSERT_TRUE(waitEvent(std::string("input:") + kService +
                          " name=0 identity=0 passphrase=1 psk=(null) wps=0 wpspin=(null) username=0"));
    callFake("AgentCancel");
    AgentReply reply = nextReply();
    EXPECT_EQ("Cancel", reply.method);
    EXPECT_EQ("", reply.error);
    EXPECT_TRUE(sawEvent("cancel"));
    run([] { connman_agent_reply_canceled(); });
    // The next answer the fake sees is the one to this browser request: the
    // cancelled input request got none.
    callFake("AgentRequestBrowser", [](DBusMessageIter* iter) {
        const char* service = kService;
        const char* url = "http://portal.example/login";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &service);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &url);
    });
    ASSERT_TRUE(waitEvent(std::string("browser:") + kService + " http://portal.example/login"));
    run([] { connman_agent_reply_launch_browser(); });
    reply = nextReply();
    EXPECT_EQ("RequestBrowser", reply.method);
    EXPECT_EQ("net.connman.Agent.Error.LaunchBrowser", reply.error);
}

TEST_F(AgentTest, ReleaseEndsTheAgent) {
    callFake("AgentRelease");
    AgentReply reply = nextReply();
    EXPECT_EQ("Release", reply.method);
    EXPECT_EQ("", reply.error);
    int result = 0;
    run([&] { result = connman_agent_set_input_cb(onInput); });
    EXPECT_EQ(-22, result);
}

TEST_F(AgentTest, ForeignCallersAreRefused) {
    requestInput(wanted({"Passphrase"}));
    ASSERT_TRUE(waitEvent(std::string("input:") + kService +
                          " name=0 identity=0 passphrase=1 psk=(null) wps=0 wpspin=(null) username=0"));
    events().clear();

    vyrtest::Message refused = foreignCall("RequestInput", [](DBusMessageIter* iter) {
        DBusMessageIter dict;
        const char* service = kService;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &service);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        wanted({"Passphrase"})(&dict);
        dbus_message_iter_close_container(iter, &dict);
    });
    EXPECT_EQ("net.connman.Error.Canceled", refused.errorName());
    auto pathAndText = [](DBusMessageIter* iter) {
        const char* service = kService;
        const char* text = "http://portal.example/login";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &service);
        dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &text);
    };
    auto pathAndFields = [](DBusMessageIter* iter) {
        DBusMessageIter dict;
        const char* peer = "/net/connman/peer/p1";
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &peer);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        dbus_message_iter_close_container(iter, &dict);
    };
    run([] { connman_agent_set_error_cb([](const char*, const char*) { events().add("error-cb"); }); });
    const std::pair<const char*, vyrtest::ArgsBuilder> calls[] = {
        {"Cancel", nullptr},
        {"Release", nullptr},
        {"ReportError", pathAndText},
        {"RequestBrowser", pathAndText},
        {"RequestPeerAuthorization", pathAndFields},
    };
    for (const auto& call : calls) {
        EXPECT_EQ("net.connman.Error.Canceled", foreignCall(call.first, call.second).errorName())
            << call.first;
    }
    settle();
    EXPECT_EQ(0u, countEvents("input:"));
    EXPECT_EQ(0u, countEvents("cancel"));
    EXPECT_EQ(0u, countEvents("error-cb"));
    EXPECT_EQ(0u, countEvents("browser:"));

    // The daemon's request is still open and the agent still there.
    int result = -1;
    run([&] { result = connman_agent_reply_passphrase(nullptr, "secret12", 0, nullptr); });
    EXPECT_EQ(0, result);
    AgentReply reply = nextReply();
    EXPECT_EQ("RequestInput", reply.method);
    EXPECT_EQ((std::vector<std::string>{"Passphrase", "secret12"}), reply.strings);
    run([&] { result = connman_agent_set_input_cb(onInput); });
    EXPECT_EQ(0, result);
}

}  // namespace
}  // namespace nettest
