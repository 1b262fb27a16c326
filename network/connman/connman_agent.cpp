// The agent the daemon calls while it connects a service: one open request
// at a time, handed to the network manager's callbacks and answered through
// the reply functions. Only the current owner of "net.connman" is served.
#include <cerrno>
#include <cstring>

#include "client_internal.h"
#include "cui_dbus.h"
#include "gdbus.h"
#include "watch_internal.h"

namespace {

constexpr const char* kAgentPath = "/net/connman/agent/connmanui";
constexpr const char* kCanceled = "net.connman.Error.Canceled";

struct cui_agent {
    DBusConnection* connection;
    DBusMessage* pending;
    connman_agent_error_cb_t error_cb;
    connman_agent_browser_cb_t browser_cb;
    connman_agent_input_cb_t input_cb;
    connman_agent_cancel_cb_t cancel_cb;
    guint owner_watch;
};

struct cui_input_request {
    int name;
    int identity;
    int passphrase;
    int wps;
    int username;
    const char* previous_psk;
    const char* previous_wpspin;
};

cui_agent* agent_if = nullptr;

// A call from anyone but the daemon could ask for the user's secrets or end
// the agent.
bool from_daemon(DBusConnection* connection, DBusMessage* message) {
    const char* owner = gdbus::watch_name_owner(connection, CONNMAN_SERVICE);
    const char* sender = dbus_message_get_sender(message);
    return owner != nullptr && sender != nullptr && std::strcmp(owner, sender) == 0;
}

DBusMessage* canceled(DBusMessage* message) {
    return gdbus::g_dbus_create_error(message, kCanceled, "%s", "Canceled");
}

void drop_pending() {
    if (agent_if->pending != nullptr) {
        dbus_message_unref(agent_if->pending);
        agent_if->pending = nullptr;
    }
}

void keep_pending(DBusMessage* message) {
    drop_pending();
    agent_if->pending = dbus_message_ref(message);
}

void agent_free() {
    drop_pending();
    if (agent_if->owner_watch != 0) {
        gdbus::g_dbus_remove_watch(agent_if->connection, agent_if->owner_watch);
    }
    dbus_connection_unref(agent_if->connection);
    g_free(agent_if);
    agent_if = nullptr;
}

void read_previous(DBusMessageIter* value, cui_input_request* request) {
    DBusMessageIter dict;
    if (dbus_message_iter_get_arg_type(value) != DBUS_TYPE_VARIANT) {
        return;
    }
    dbus_message_iter_recurse(value, &dict);
    const char* type = nullptr;
    const char* text = nullptr;
    if (cui_dbus_get_dict_entry(&dict, "Type", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &type) != 0 ||
        cui_dbus_get_dict_entry(&dict, "Value", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &text) != 0) {
        return;
    }
    if (std::strcmp(type, "psk") == 0) {
        request->previous_psk = text;
    } else if (std::strcmp(type, "wpspin") == 0) {
        request->previous_wpspin = text;
    }
}

int parse_field(DBusMessageIter* entry, void* data) {
    cui_input_request* request = static_cast<cui_input_request*>(data);
    const char* key = nullptr;
    if (cui_dbus_get_basic(entry, DBUS_TYPE_STRING, &key) != 0) {
        return 0;
    }
    dbus_message_iter_next(entry);
    if (std::strcmp(key, "Passphrase") == 0) {
        request->passphrase = 1;
    } else if (std::strcmp(key, "WPS") == 0) {
        request->wps = 1;
    } else if (std::strcmp(key, "Name") == 0) {
        request->name = 1;
    } else if (std::strcmp(key, "Identity") == 0) {
        request->identity = 1;
    } else if (std::strcmp(key, "Username") == 0) {
        request->username = 1;
    } else if (std::strcmp(key, "PreviousPassphrase") == 0) {
        read_previous(entry, request);
    }
    return 0;
}

DBusMessage* request_input(DBusConnection* connection, DBusMessage* message, void*) {
    if (agent_if == nullptr || !from_daemon(connection, message) || agent_if->input_cb == nullptr) {
        return canceled(message);
    }
    DBusMessageIter iter;
    const char* path = nullptr;
    if (!dbus_message_iter_init(message, &iter) ||
        cui_dbus_get_basic(&iter, DBUS_TYPE_OBJECT_PATH, &path) != 0) {
        return canceled(message);
    }
    dbus_message_iter_next(&iter);
    cui_input_request request = {};
    cui_dbus_foreach_dict_entry(&iter, parse_field, &request);
    if (!request.name && !request.identity && !request.passphrase && !request.username) {
        return canceled(message);
    }
    keep_pending(message);
    agent_if->input_cb(path, request.name, request.identity, request.passphrase, request.previous_psk,
                       request.wps, request.previous_wpspin, request.username);
    return nullptr;
}

// Reads the (object path, string) arguments of ReportError and RequestBrowser.
bool read_path_and_text(DBusMessage* message, const char** path, const char** text) {
    DBusMessageIter iter;
    if (!dbus_message_iter_init(message, &iter) ||
        cui_dbus_get_basic(&iter, DBUS_TYPE_OBJECT_PATH, path) != 0) {
        return false;
    }
    dbus_message_iter_next(&iter);
    return cui_dbus_get_basic(&iter, DBUS_TYPE_STRING, text) == 0;
}

DBusMessage* report_error(DBusConnection* connection, DBusMessage* message, void*) {
    if (agent_if == nullptr || !from_daemon(connection, message)) {
        return canceled(message);
    }
    const char* path = nullptr;
    const char* error = nullptr;
    if (agent_if->error_cb == nullptr || !read_path_and_text(message, &path, &error)) {
        return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
    }
    keep_pending(message);
    agent_if->error_cb(path, error);
    return nullptr;
}

DBusMessage* request_browser(DBusConnection* connection, DBusMessage* message, void*) {
    const char* path = nullptr;
    const char* url = nullptr;
    if (agent_if == nullptr || !from_daemon(connection, message) || agent_if->browser_cb == nullptr ||
        !read_path_and_text(message, &path, &url)) {
        return canceled(message);
    }
    keep_pending(message);
    agent_if->browser_cb(path, url);
    return nullptr;
}

DBusMessage* cancel(DBusConnection* connection, DBusMessage* message, void*) {
    if (agent_if == nullptr || !from_daemon(connection, message)) {
        return canceled(message);
    }
    drop_pending();
    if (agent_if->cancel_cb != nullptr) {
        agent_if->cancel_cb();
    }
    return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
}

DBusMessage* release(DBusConnection* connection, DBusMessage* message, void*) {
    if (agent_if == nullptr || !from_daemon(connection, message)) {
        return canceled(message);
    }
    gdbus::g_dbus_unregister_interface(agent_if->connection, kAgentPath, CONNMAN_AGENT_INTERFACE);
    agent_free();
    return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
}

DBusMessage* request_peer_authorization(DBusConnection* connection, DBusMessage* message, void*) {
    if (agent_if == nullptr || !from_daemon(connection, message)) {
        return canceled(message);
    }
    DBusMessage* reply = dbus_message_new_method_return(message);
    if (reply == nullptr) {
        return nullptr;
    }
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply, &iter);
    cui_dbus_append_dict(&iter, nullptr, nullptr, nullptr);
    return reply;
}

const gdbus::GDBusArgEntry kReportErrorIn[] = {{"service", "o"}, {"error", "s"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kBrowserIn[] = {{"service", "o"}, {"url", "s"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kInputIn[] = {{"service", "o"}, {"fields", "a{sv}"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kInputOut[] = {{"inputs", "a{sv}"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kPeerIn[] = {{"peer", "o"}, {"fields", "a{sv}"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kPeerOut[] = {{"fields", "a{sv}"}, {nullptr, nullptr}};

const gdbus::GDBusMethodEntry agent_methods[] = {
    {"Release", release, 0, 0, nullptr, nullptr},
    {"ReportError", report_error, gdbus::G_DBUS_METHOD_FLAG_ASYNC, 0, kReportErrorIn, nullptr},
    {"RequestBrowser", request_browser, gdbus::G_DBUS_METHOD_FLAG_ASYNC, 0, kBrowserIn, nullptr},
    {"RequestInput", request_input, gdbus::G_DBUS_METHOD_FLAG_ASYNC, 0, kInputIn, kInputOut},
    {"Cancel", cancel, 0, 0, nullptr, nullptr},
    {"RequestPeerAuthorization", request_peer_authorization, 0, 0, kPeerIn, kPeerOut},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};

// Sends the answer to the open request and closes it.
void answer(DBusMessage* reply) {
    drop_pending();
    if (reply != nullptr) {
        gdbus::g_dbus_send_message(agent_if->connection, reply);
    }
}

void reply_error(const char* name, const char* text) {
    if (agent_if == nullptr || agent_if->pending == nullptr) {
        return;
    }
    answer(gdbus::g_dbus_create_error(agent_if->pending, name, "%s", text));
}

struct input_reply {
    const char* keys[2];
    const char* values[2];
};

void append_inputs(DBusMessageIter* dict, void* data) {
    const input_reply* inputs = static_cast<const input_reply*>(data);
    for (int i = 0; i < 2; i++) {
        if (inputs->keys[i] != nullptr) {
            cui_dbus_append_dict_entry(dict, inputs->keys[i], CUI_DBUS_BASIC, DBUS_TYPE_STRING, 0, nullptr,
                                       &inputs->values[i]);
        }
    }
}

int reply_inputs(const input_reply& inputs) {
    for (int i = 0; i < 2; i++) {
        if (inputs.keys[i] != nullptr && !cui_dbus_text_valid(inputs.values[i])) {
            return -EINVAL;  // the request stays pending for a valid answer
        }
    }
    if (agent_if == nullptr || agent_if->pending == nullptr) {
        return 0;
    }
    DBusMessage* reply = dbus_message_new_method_return(agent_if->pending);
    if (reply == nullptr) {
        drop_pending();
        return -ENOMEM;
    }
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply, &iter);
    cui_dbus_append_dict(&iter, nullptr, append_inputs, const_cast<input_reply*>(&inputs));
    answer(reply);
    return 0;
}

}  // namespace

int connman_agent_init(void) {
    DBusConnection* connection = connman_interface_connection();
    if (connection == nullptr) {
        return -EINVAL;
    }
    if (agent_if != nullptr) {
        return 0;
    }
    agent_if = g_try_new0(cui_agent, 1);
    if (agent_if == nullptr) {
        return -ENOMEM;
    }
    agent_if->connection = dbus_connection_ref(connection);
    // A watch naming the daemon's well-known sender keeps the layer learning
    // the name's current owner, which every agent call is checked against.
    agent_if->owner_watch = gdbus::g_dbus_add_signal_watch(
        connection, CONNMAN_SERVICE, kAgentPath, CONNMAN_AGENT_INTERFACE, nullptr, nullptr, nullptr, nullptr);
    if (!gdbus::g_dbus_register_interface(connection, kAgentPath, CONNMAN_AGENT_INTERFACE, agent_methods,
                                          nullptr, nullptr, nullptr, nullptr)) {
        agent_free();
        return -ENOMEM;
    }
    connman_manager_register_agent(kAgentPath);
    return 0;
}

void connman_agent_finalize(void) {
    if (agent_if == nullptr) {
        return;
    }
    connman_manager_unregister_agent(kAgentPath);
    gdbus::g_dbus_unregister_interface(agent_if->connection, kAgentPath, CONNMAN_AGENT_INTERFACE);
    agent_free();
}

int connman_agent_set_error_cb(connman_agent_error_cb_t callback) {
    if (agent_if == nullptr) {
        return -EINVAL;
    }
    agent_if->error_cb = callback;
    return 0;
}

int connman_agent_set_browser_cb(connman_agent_browser_cb_t callback) {
    if (agent_if == nullptr) {
        return -EINVAL;
    }
    agent_if->browser_cb = callback;
    return 0;
}

int connman_agent_set_input_cb(connman_agent_input_cb_t callback) {
    if (agent_if == nullptr) {
        return -EINVAL;
    }
    agent_if->input_cb = callback;
    return 0;
}

int connman_agent_set_cancel_cb(connman_agent_cancel_cb_t callback) {
    if (agent_if == nullptr) {
        return -EINVAL;
    }
    agent_if->cancel_cb = callback;
    return 0;
}

void connman_agent_reply_retry(void) {
    reply_error("net.connman.Agent.Error.Retry", "Retry");
}

void connman_agent_reply_canceled(void) {
    reply_error("net.connman.Agent.Error.Canceled", "Canceled");
}

void connman_agent_reply_launch_browser(void) {
    reply_error("net.connman.Agent.Error.LaunchBrowser", "Launch the Browser");
}

int connman_agent_reply_passphrase(const char* name, const char* passphrase, int wps, const char* wpspin) {
    if (name == nullptr && passphrase == nullptr && !wps) {
        return -EINVAL;
    }
    input_reply inputs = {};
    if (name != nullptr) {
        inputs.keys[0] = "Name";
        inputs.values[0] = name;
    }
    if (passphrase != nullptr) {
        inputs.keys[1] = "Passphrase";
        inputs.values[1] = passphrase;
    } else if (wps) {
        inputs.keys[1] = "WPS";
        inputs.values[1] = wpspin != nullptr ? wpspin : "";
    }
    return reply_inputs(inputs);
}

int connman_agent_reply_identity(const char* identity, const char* passphrase) {
    if (identity == nullptr || passphrase == nullptr) {
        return -EINVAL;
    }
    return reply_inputs({{"Identity", "Passphrase"}, {identity, passphrase}});
}

int connman_agent_reply_login(const char* username, const char* password) {
    if (username == nullptr && password == nullptr) {
        return -EINVAL;
    }
    // Only the entries given are sent.
    input_reply inputs = {};
    if (username != nullptr) {
        inputs.keys[0] = "Username";
        inputs.values[0] = username;
    }
    if (password != nullptr) {
        inputs.keys[1] = "Password";
        inputs.values[1] = password;
    }
    return reply_inputs(inputs);
}
