// Exported objects: registration, method dispatch, replies and sending.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "layer_fixture.h"
#include "variant.h"

using namespace gdbus;
using vyrtest::Message;

namespace {

constexpr const char* kIface = "com.vyr.Test.Export";

struct Handlers {
    dbustest::Events events;
    std::atomic<int> calls{0};
    std::atomic<int> failures{0};  // calls still to answer with no reply
    DBusMessage* held = nullptr;   // the open call of the asynchronous method
};

DBusMessage* echo(DBusConnection*, DBusMessage* msg, void* data) {
    static_cast<Handlers*>(data)->calls++;
    const char* text = nullptr;
    dbus_message_get_args(msg, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
    return g_dbus_create_reply(msg, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
}

DBusMessage* echoNumber(DBusConnection*, DBusMessage* msg, void*) {
    dbus_int32_t number = 0;
    dbus_message_get_args(msg, nullptr, DBUS_TYPE_INT32, &number, DBUS_TYPE_INVALID);
    number += 1;
    return g_dbus_create_reply(msg, DBUS_TYPE_INT32, &number, DBUS_TYPE_INVALID);
}

DBusMessage* later(DBusConnection*, DBusMessage* msg, void* data) {
    Handlers* h = static_cast<Handlers*>(data);
    h->held = dbus_message_ref(msg);
    h->calls++;
    h->events.add("later");
    return nullptr;
}

DBusMessage* flaky(DBusConnection*, DBusMessage* msg, void* data) {
    Handlers* h = static_cast<Handlers*>(data);
    h->calls++;
    h->events.add("flaky");
    if (h->failures.load() > 0) {
        return nullptr;
    }
    return g_dbus_create_reply(msg, DBUS_TYPE_INVALID);
}

DBusMessage* refuse(DBusConnection*, DBusMessage* msg, void*) {
    return g_dbus_create_error(msg, "com.vyr.Error.Refused", "refused %d", 42);
}

const GDBusArgEntry kText[] = {{"text", "s"}, {nullptr, nullptr}};
const GDBusArgEntry kNumber[] = {{"number", "i"}, {nullptr, nullptr}};
const GDBusMethodEntry kMethods[] = {
    {"Echo", echo, 0, 0, kText, kText},
    {"Echo", echoNumber, 0, 0, kNumber, kNumber},
    {"Later", later, G_DBUS_METHOD_FLAG_ASYNC, 0, nullptr, nullptr},
    {"Flaky", flaky, 0, 0, nullptr, nullptr},
    {"Refuse", refuse, 0, 0, nullptr, nullptr},
    {"Hidden", echo, G_DBUS_METHOD_FLAG_EXPERIMENTAL, 0, kText, kText},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};
const GDBusSignalEntry kSignals[] = {{"Tick", 0, nullptr}, {nullptr, 0, nullptr}};
const GDBusMethodEntry kOnlyExperimental[] = {
    {"Hidden", echo, G_DBUS_METHOD_FLAG_EXPERIMENTAL, 0, nullptr, nullptr},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};

class ExportTest : public dbustest::LayerTest {
protected:
    void SetUp() override {
        dbustest::LayerTest::SetUp();
        run([&] {
            ASSERT_TRUE(g_dbus_register_interface(m_conn, "/obj", kIface, kMethods, kSignals, nullptr,
                                                  &m_handlers, nullptr));
        });
    }
    void TearDown() override {
        if (m_conn != nullptr) {
            run([&] { g_dbus_unregister_interface(m_conn, "/obj", kIface); });
        }
        dbustest::LayerTest::TearDown();
    }
    Message call(const std::string& method, const vyrtest::ArgsBuilder& args = nullptr,
                 const std::string& iface = kIface) {
        return m_peer.call(m_name, "/obj", iface, method, args);
    }
    Handlers m_handlers;
};

TEST_F(ExportTest, MethodsDispatchBySignature) {
    Message text = call("Echo", dbustest::stringArg("hello"));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text.isError());
    EXPECT_EQ(text.firstString(), "hello");

    Message number = call("Echo", [](DBusMessageIter* iter) {
        dbus_int32_t n = 41;
        dbus_message_iter_append_basic(iter, DBUS_TYPE_INT32, &n);
    });
    ASSERT_TRUE(number);
    EXPECT_EQ(number.signature(), "i") << "the second declaration of Echo answered";

    Message error = call("Refuse");
    EXPECT_EQ(error.errorName(), "com.vyr.Error.Refused");
    EXPECT_EQ(error.firstString(), "refused 42");
}

TEST_F(ExportTest, CallsNoEntryTakesGetLibdbusUnknownMethod) {
    struct Case {
        const char* what;
        std::string iface;
        std::string method;
        vyrtest::ArgsBuilder args;
    };
    const Case cases[] = {
        {"signature matches no declaration", kIface, "Echo", dbustest::stringArgs({"a", "b"})},
        {"no arguments for a method that takes one", kIface, "Echo", nullptr},
        {"unknown member", kIface, "Nope", nullptr},
        {"unknown interface", "com.vyr.Test.Missing", "Echo", dbustest::stringArg("x")},
        {"experimental entry while hidden", kIface, "Hidden", dbustest::stringArg("x")},
    };
    for (const Case& c : cases) {
        int before = m_handlers.calls.load();
        Message reply = call(c.method, c.args, c.iface);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply.errorName(), DBUS_ERROR_UNKNOWN_METHOD) << c.what;
        EXPECT_EQ(m_handlers.calls.load(), before) << c.what;
    }
}

TEST_F(ExportTest, RegistrationRefusals) {
    run([&] {
        EXPECT_FALSE(
            g_dbus_register_interface(m_conn, "/obj", kIface, kMethods, nullptr, nullptr, nullptr, nullptr))
            << "the same interface twice";
        EXPECT_FALSE(g_dbus_register_interface(m_conn, "/other", "com.vyr.Empty", nullptr, nullptr, nullptr,
                                               nullptr, nullptr));
        EXPECT_FALSE(g_dbus_register_interface(m_conn, "/other", "com.vyr.Exp", kOnlyExperimental, nullptr,
                                               nullptr, nullptr, nullptr));
        EXPECT_FALSE(g_dbus_register_interface(m_conn, "no/slash", kIface, kMethods, nullptr, nullptr,
                                               nullptr, nullptr));
        EXPECT_FALSE(g_dbus_unregister_interface(m_conn, "/obj", "com.vyr.Unknown"));
        EXPECT_FALSE(g_dbus_unregister_interface(m_conn, "/nowhere", kIface));
    });
    // The first registration is intact, and refused exports left no object behind.
    EXPECT_EQ(call("Echo", dbustest::stringArg("still")).firstString(), "still");
    // libdbus itself answers for a path nobody exported: no interface listed.
    Message gone = m_peer.call(m_name, "/other", DBUS_INTERFACE_INTROSPECTABLE, "Introspect");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone.firstString().find("<interface"), std::string::npos) << gone.firstString();
}

TEST_F(ExportTest, AsynchronousHandlerLeavesTheCallOpenUntilItReplies) {
    std::promise<Message> answer;
    std::future<Message> answered = answer.get_future();
    vyrtest::BusPeer caller;
    ASSERT_TRUE(caller.connect());
    std::string dest = m_name;
    std::thread peer([&] { answer.set_value(caller.call(dest, "/obj", kIface, "Later")); });
    ASSERT_TRUE(m_handlers.events.waitFor("later"));
    settle();
    EXPECT_EQ(answered.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    run([&] {
        EXPECT_TRUE(g_dbus_send_reply(m_conn, m_handlers.held, DBUS_TYPE_INVALID));
        dbus_message_unref(m_handlers.held);
        m_handlers.held = nullptr;
    });
    Message reply = answered.get();
    peer.join();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply.isError());
}

TEST_F(ExportTest, HandlerWithoutReplyIsRetriedWithoutStallingTheLoop) {
    m_handlers.failures = 1;
    std::promise<Message> answer;
    std::future<Message> answered = answer.get_future();
    vyrtest::BusPeer caller;
    ASSERT_TRUE(caller.connect());
    std::string dest = m_name;
    std::thread peer([&] { answer.set_value(caller.call(dest, "/obj", kIface, "Flaky")); });
    ASSERT_TRUE(m_handlers.events.waitFor("flaky"));
    // libdbus keeps the message for a later dispatch; the loop must still
    // serve its other sources meanwhile.
    bool served = m_loop->tryRun([] {}, 20000);
    m_handlers.failures = 0;
    EXPECT_TRUE(served) << "the loop spun on the kept message";
    if (!served) {
        std::_Exit(1);
    }
    Message reply = answered.get();
    peer.join();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply.isError());
    EXPECT_GE(m_handlers.calls.load(), 2);
}

TEST_F(ExportTest, CallersAskingForNoReply) {
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_return'", "type='error'"}));
    dbus_uint32_t serial = 0;
    ASSERT_TRUE(m_peer.callNoReply(m_name, "/obj", kIface, "Echo", dbustest::stringArg("quiet"), &serial));
    Message marker = call("Echo", dbustest::stringArg("marker"));
    ASSERT_EQ(marker.firstString(), "marker");
    dbus_uint32_t markerSerial = dbus_message_get_reply_serial(marker.get());
    ASSERT_TRUE(monitor.waitFor(
        [&](DBusMessage* msg) { return dbus_message_get_reply_serial(msg) == markerSerial; }));
    int repliesToQuiet = 0;
    for (DBusMessage* msg : monitor.messages()) {
        if (dbus_message_get_reply_serial(msg) == serial) {
            repliesToQuiet++;
        }
    }
    // The network manager's copy answers anyway; the Bluetooth copy honours the flag.
    EXPECT_EQ(repliesToQuiet, variant::kNetwork ? 1 : 0);
    EXPECT_EQ(m_handlers.calls.load(), 2);

    DBusMessage* quiet = dbus_message_new_method_call(m_name.c_str(), "/obj", kIface, "Echo");
    dbus_message_set_no_reply(quiet, TRUE);
    dbus_message_set_serial(quiet, 7);
    DBusMessage* error = g_dbus_create_error(quiet, "com.vyr.Error.X", "%s", "text");
    DBusMessage* reply = g_dbus_create_reply(quiet, DBUS_TYPE_INVALID);
    EXPECT_EQ(error != nullptr, variant::kNetwork);
    EXPECT_EQ(reply != nullptr, variant::kNetwork);
    if (error != nullptr) {
        dbus_message_unref(error);
    }
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
    dbus_message_unref(quiet);
}

TEST_F(ExportTest, ErrorTextIsCutAtItsBuffer) {
    DBusMessage* msg = dbus_message_new_method_call("com.vyr.X", "/obj", kIface, "Echo");
    dbus_message_set_serial(msg, 7);
    std::string longText(3000, 'x');
    DBusMessage* error = g_dbus_create_error(msg, "com.vyr.Error.Long", "%s", longText.c_str());
    ASSERT_NE(error, nullptr);
    const char* text = nullptr;
    ASSERT_TRUE(dbus_message_get_args(error, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID));
    EXPECT_EQ(std::string(text), std::string(1023, 'x'));
    dbus_message_unref(error);
    DBusMessage* empty = g_dbus_create_error(msg, "com.vyr.Error.Empty", nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(dbus_message_get_args(empty, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID));
    EXPECT_STREQ(text, "");
    dbus_message_unref(empty);
    dbus_message_unref(msg);
}

TEST_F(ExportTest, OnlyDeclaredSignalsAreSent) {
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='signal',interface='com.vyr.Test.Export'"}));
    run([&] {
        EXPECT_FALSE(g_dbus_send_message(m_conn, dbus_message_new_signal("/obj", kIface, "Undeclared")));
        EXPECT_FALSE(g_dbus_send_message(m_conn, dbus_message_new_signal("/elsewhere", kIface, "Tick")));
        EXPECT_TRUE(g_dbus_send_message(m_conn, dbus_message_new_signal("/obj", kIface, "Tick")));
    });
    std::string sender = m_name;
    Message tick = monitor.waitFor([&](DBusMessage* msg) { return sender == dbus_message_get_sender(msg); });
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick.member(), "Tick");
    EXPECT_EQ(tick.path(), "/obj");
    int fromLayer = 0;
    for (DBusMessage* msg : monitor.messages()) {
        if (dbus_message_get_type(msg) == DBUS_MESSAGE_TYPE_SIGNAL &&
            sender == dbus_message_get_sender(msg)) {
            fromLayer++;
        }
    }
    EXPECT_EQ(fromLayer, 1) << "the undeclared signals were dropped";
}

TEST_F(ExportTest, SentMethodCallsWantNoReply) {
    vyrtest::BusMonitor monitor;
    ASSERT_TRUE(monitor.start({"type='method_call',interface='com.vyr.Test.Export',member='Echo'"}));
    run([&] {
        DBusMessage* msg = dbus_message_new_method_call(m_name.c_str(), "/obj", kIface, "Echo");
        const char* text = "self";
        dbus_message_append_args(msg, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
        EXPECT_TRUE(g_dbus_send_message(m_conn, msg));
    });
    Message sent = monitor.waitFor([](DBusMessage*) { return true; });
    ASSERT_TRUE(sent);
    EXPECT_TRUE(dbus_message_get_no_reply(sent.get()));
}

TEST(ArgsSignature, ConcatenationMustMatchExactly) {
    const GDBusArgEntry two[] = {{"a", "s"}, {"b", "a{sv}"}, {nullptr, nullptr}};
    const GDBusArgEntry none[] = {{nullptr, nullptr}};
    struct Case {
        const GDBusArgEntry* args;
        const char* signature;  // of the message's arguments, built below
        bool match;
    };
    const Case cases[] = {
        {two, "sa{sv}", true}, {two, "s", false},     {two, "sa{sv}s", false}, {none, "", true},
        {nullptr, "", true},   {nullptr, "s", false}, {none, "i", false},
    };
    for (const Case& c : cases) {
        DBusMessage* msg = dbus_message_new_method_call("com.vyr.X", "/", "com.vyr.X", "M");
        DBusMessageIter iter;
        dbus_message_iter_init_append(msg, &iter);
        for (const char* t = c.signature; *t != '\0'; ++t) {
            if (*t == 's') {
                const char* text = "x";
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &text);
            } else if (*t == 'i') {
                dbus_int32_t n = 1;
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_INT32, &n);
            } else if (*t == 'a') {
                DBusMessageIter dict;
                dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
                dbus_message_iter_close_container(&iter, &dict);
                t += 4;
            }
        }
        ASSERT_STREQ(dbus_message_get_signature(msg), c.signature);
        EXPECT_EQ(g_dbus_args_have_signature(c.args, msg) != FALSE, c.match) << c.signature;
        dbus_message_unref(msg);
    }
}

}  // namespace
