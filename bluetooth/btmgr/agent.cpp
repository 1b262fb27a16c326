// The pairing agent. Requests that need a person's answer are put to the
// console, which is never attached here: they stay unanswered until BlueZ
// cancels them. Only the current owner of "org.bluez" may talk to the agent;
// any other caller is rejected and changes nothing.
#include "agent.h"

#include <cstdlib>
#include <cstring>

#include "shell.h"

namespace quorin {
namespace bluetooth {
namespace {

constexpr const char* kAgentPath = "/org/bluez/agent";
constexpr const char* kAgentInterface = "org.bluez.Agent1";
constexpr const char* kBluez = "org.bluez";
constexpr const char* kRejected = "org.bluez.Error.Rejected";
constexpr const char* kCanceled = "org.bluez.Error.Canceled";

#define AGENT_PROMPT "\x1b[0;91m[agent]\x1b[0m "

bool registered = false;
const char* capability = nullptr;
DBusMessage* pending_message = nullptr;
DBusConnection* agent_conn = nullptr;

// The owner of "org.bluez" as the bus last told it.
guint owner_watch = 0;
char* bluez_owner = nullptr;
DBusPendingCall* owner_call = nullptr;

void drop_pending() {
    if (pending_message != nullptr) {
        dbus_message_unref(pending_message);
        pending_message = nullptr;
    }
}

void keep_pending(DBusMessage* message) {
    drop_pending();
    pending_message = dbus_message_ref(message);
}

bool from_bluez(DBusMessage* message) {
    const char* sender = dbus_message_get_sender(message);
    return bluez_owner != nullptr && sender != nullptr && std::strcmp(sender, bluez_owner) == 0;
}

DBusMessage* reject(DBusMessage* message) {
    return gdbus::g_dbus_create_error(message, kRejected, nullptr);
}

void release_locally(DBusConnection* conn) {
    registered = false;
    capability = nullptr;
    drop_pending();
    gdbus::g_dbus_unregister_interface(conn, kAgentPath, kAgentInterface);
}

// Answers of a console prompt (only reached with a console attached).
void pincode_response(const char* input, void* user_data) {
    DBusMessage* message = static_cast<DBusMessage*>(user_data);
    gdbus::g_dbus_send_reply(agent_conn, message, DBUS_TYPE_STRING, &input, DBUS_TYPE_INVALID);
}

void passkey_response(const char* input, void* user_data) {
    DBusMessage* message = static_cast<DBusMessage*>(user_data);
    char* end = nullptr;
    unsigned long value = std::strtoul(input, &end, 10);
    if (end != input && input[0] >= '0' && input[0] <= '9') {
        dbus_uint32_t passkey = static_cast<dbus_uint32_t>(value);
        gdbus::g_dbus_send_reply(agent_conn, message, DBUS_TYPE_UINT32, &passkey, DBUS_TYPE_INVALID);
    } else if (std::strcmp(input, "no") == 0) {
        gdbus::g_dbus_send_error(agent_conn, message, kRejected, nullptr);
    } else {
        gdbus::g_dbus_send_error(agent_conn, message, kCanceled, nullptr);
    }
}

void confirm_response(const char* input, void* user_data) {
    DBusMessage* message = static_cast<DBusMessage*>(user_data);
    if (std::strcmp(input, "yes") == 0) {
        gdbus::g_dbus_send_reply(agent_conn, message, DBUS_TYPE_INVALID);
    } else if (std::strcmp(input, "no") == 0) {
        gdbus::g_dbus_send_error(agent_conn, message, kRejected, nullptr);
    } else {
        gdbus::g_dbus_send_error(agent_conn, message, kCanceled, nullptr);
    }
}

// Asks the console and keeps the request open; the layer sends no reply.
DBusMessage* ask(DBusMessage* message, const char* line, const char* prompt,
                 bt_shell_prompt_input_func answer) {
    bt_shell_printf("%s", line);
    keep_pending(message);
    bt_shell_prompt_input("agent", prompt, answer, pending_message);
    return nullptr;
}

DBusMessage* release_agent(DBusConnection* conn, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    bt_shell_printf("Agent released\n");
    // The reply is built before the object goes.
    DBusMessage* reply = gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
    release_locally(conn);
    return reply;
}

DBusMessage* request_pincode(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    return ask(message, "Request PIN code\n", "Enter PIN code:", pincode_response);
}

DBusMessage* display_pincode(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    const char* device = nullptr;
    const char* pincode = nullptr;
    dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &device, DBUS_TYPE_STRING, &pincode,
                          DBUS_TYPE_INVALID);
    bt_shell_printf(AGENT_PROMPT "PIN code: %s\n", pincode != nullptr ? pincode : "");
    return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
}

DBusMessage* request_passkey(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    return ask(message, "Request passkey\n", "Enter passkey (number in 0-999999):", passkey_response);
}

DBusMessage* display_passkey(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    const char* device = nullptr;
    dbus_uint32_t passkey = 0;
    dbus_uint16_t entered = 0;
    dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &device, DBUS_TYPE_UINT32, &passkey,
                          DBUS_TYPE_UINT16, &entered, DBUS_TYPE_INVALID);
    char digits[16];
    int length = g_snprintf(digits, sizeof digits, "%06u", passkey);
    int shown = entered > length ? length : entered;
    bt_shell_printf(AGENT_PROMPT "Passkey: \x1b[1;30m%.*s\x1b[1;37m%s\n\x1b[0m", shown, digits,
                    digits + shown);
    return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
}

DBusMessage* request_confirmation(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    const char* device = nullptr;
    dbus_uint32_t passkey = 0;
    dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &device, DBUS_TYPE_UINT32, &passkey,
                          DBUS_TYPE_INVALID);
    char* prompt = g_strdup_printf("Confirm passkey %06u (yes/no):", passkey);
    DBusMessage* reply = ask(message, "Request confirmation\n", prompt, confirm_response);
    g_free(prompt);
    return reply;
}

DBusMessage* request_authorization(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    return ask(message, "Request authorization\n", "Accept pairing (yes/no):", confirm_response);
}

DBusMessage* authorize_service(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    const char* device = nullptr;
    const char* uuid = nullptr;
    dbus_message_get_args(message, nullptr, DBUS_TYPE_OBJECT_PATH, &device, DBUS_TYPE_STRING, &uuid,
                          DBUS_TYPE_INVALID);
    char* prompt = g_strdup_printf("Authorize service %s (yes/no):", uuid != nullptr ? uuid : "");
    DBusMessage* reply = ask(message, "Authorize service\n", prompt, confirm_response);
    g_free(prompt);
    return reply;
}

DBusMessage* cancel_request(DBusConnection*, DBusMessage* message, void*) {
    if (!from_bluez(message)) {
        return reject(message);
    }
    bt_shell_printf("Request canceled\n");
    if (pending_message != nullptr) {
        bt_shell_release_prompt("");
        drop_pending();
    }
    return gdbus::g_dbus_create_reply(message, DBUS_TYPE_INVALID);
}

const gdbus::GDBusArgEntry kDeviceArg[] = {{"device", "o"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kPincodeOut[] = {{"pincode", "s"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kDisplayPincodeArgs[] = {{"device", "o"}, {"pincode", "s"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kPasskeyOut[] = {{"passkey", "u"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kDisplayPasskeyArgs[] = {
    {"device", "o"}, {"passkey", "u"}, {"entered", "q"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kConfirmationArgs[] = {{"device", "o"}, {"passkey", "u"}, {nullptr, nullptr}};
const gdbus::GDBusArgEntry kAuthorizeServiceArgs[] = {{"device", "o"}, {"uuid", "s"}, {nullptr, nullptr}};

constexpr unsigned kAsync = gdbus::G_DBUS_METHOD_FLAG_ASYNC;

const gdbus::GDBusMethodEntry kMethods[] = {
    {"Release", release_agent, 0, 0, nullptr, nullptr},
    {"RequestPinCode", request_pincode, kAsync, 0, kDeviceArg, kPincodeOut},
    {"DisplayPinCode", display_pincode, 0, 0, kDisplayPincodeArgs, nullptr},
    {"RequestPasskey", request_passkey, kAsync, 0, kDeviceArg, kPasskeyOut},
    {"DisplayPasskey", display_passkey, 0, 0, kDisplayPasskeyArgs, nullptr},
    {"RequestConfirmation", request_confirmation, kAsync, 0, kConfirmationArgs, nullptr},
    {"RequestAuthorization", request_authorization, kAsync, 0, kDeviceArg, nullptr},
    {"AuthorizeService", authorize_service, kAsync, 0, kAuthorizeServiceArgs, nullptr},
    {"Cancel", cancel_request, 0, 0, nullptr, nullptr},
    {nullptr, nullptr, 0, 0, nullptr, nullptr},
};

void register_agent_setup(DBusMessageIter* iter, void*) {
    const char* path = kAgentPath;
    dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &capability);
    capability = nullptr;
}

void register_agent_reply(DBusMessage* message, void* user_data) {
    DBusConnection* conn = static_cast<DBusConnection*>(user_data);
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_set_error_from_message(&error, message)) {
        bt_shell_printf("Agent registered\n");
        registered = true;
        return;
    }
    bt_shell_printf("Failed to register agent: %s\n", error.name);
    dbus_error_free(&error);
    if (!gdbus::g_dbus_unregister_interface(conn, kAgentPath, kAgentInterface)) {
        bt_shell_printf("Failed to unregister agent object\n");
    }
}

void path_setup(DBusMessageIter* iter, void*) {
    const char* path = kAgentPath;
    dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &path);
}

void unregister_agent_reply(DBusMessage* message, void* user_data) {
    DBusConnection* conn = static_cast<DBusConnection*>(user_data);
    DBusError error;
    dbus_error_init(&error);
    if (dbus_set_error_from_message(&error, message)) {
        bt_shell_printf("Failed to unregister agent: %s\n", error.name);
        dbus_error_free(&error);
        return;
    }
    bt_shell_printf("Agent unregistered\n");
    release_locally(conn);
}

void request_default_reply(DBusMessage* message, void*) {
    DBusError error;
    dbus_error_init(&error);
    if (dbus_set_error_from_message(&error, message)) {
        bt_shell_printf("Failed to request default agent: %s\n", error.name);
        dbus_error_free(&error);
        return;
    }
    bt_shell_printf("Default agent request successful\n");
}

void forget_owner() {
    if (owner_call != nullptr) {
        dbus_pending_call_cancel(owner_call);
        dbus_pending_call_unref(owner_call);
        owner_call = nullptr;
    }
    g_free(bluez_owner);
    bluez_owner = nullptr;
}

void owner_reply(DBusPendingCall* call, void*) {
    DBusMessage* reply = dbus_pending_call_steal_reply(call);
    dbus_pending_call_unref(owner_call);
    owner_call = nullptr;
    const char* owner = nullptr;
    if (reply != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID)) {
        g_free(bluez_owner);
        bluez_owner = g_strdup(owner);
    }
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
}

// The watch says the name has an owner (a new one after a change): ask the
// bus which connection that is; until the answer nobody may call the agent.
void bluez_appeared(DBusConnection* conn, void*) {
    forget_owner();
    DBusMessage* msg =
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner");
    if (msg == nullptr) {
        return;
    }
    const char* name = kBluez;
    dbus_message_append_args(msg, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    if (gdbus::g_dbus_send_message_with_reply(conn, msg, &owner_call, -1)) {
        dbus_pending_call_set_notify(owner_call, owner_reply, nullptr, nullptr);
    } else {
        owner_call = nullptr;
    }
    dbus_message_unref(msg);
}

void bluez_vanished(DBusConnection*, void*) {
    forget_owner();
}

}  // namespace

void agent_register(DBusConnection* conn, gdbus::GDBusProxy* manager, const char* cap) {
    if (registered) {
        bt_shell_printf("Agent is already registered\n");
        return;
    }
    agent_conn = conn;
    capability = cap;
    if (!gdbus::g_dbus_register_interface(conn, kAgentPath, kAgentInterface, kMethods, nullptr, nullptr,
                                          nullptr, nullptr)) {
        bt_shell_printf("Failed to register agent object\n");
        capability = nullptr;
        return;
    }
    if (!gdbus::g_dbus_proxy_method_call(manager, "RegisterAgent", register_agent_setup, register_agent_reply,
                                         conn, nullptr)) {
        bt_shell_printf("Failed to call register agent method\n");
    }
    capability = nullptr;
}

void agent_unregister(DBusConnection* conn, gdbus::GDBusProxy* manager) {
    if (!registered) {
        bt_shell_printf("No agent is registered\n");
        return;
    }
    if (manager == nullptr) {
        bt_shell_printf("Agent unregistered\n");
        release_locally(conn);
        return;
    }
    if (!gdbus::g_dbus_proxy_method_call(manager, "UnregisterAgent", path_setup, unregister_agent_reply, conn,
                                         nullptr)) {
        bt_shell_printf("Failed to call unregister agent method\n");
    }
}

void agent_default(DBusConnection*, gdbus::GDBusProxy* manager) {
    if (!registered) {
        bt_shell_printf("No agent is registered\n");
        return;
    }
    if (!gdbus::g_dbus_proxy_method_call(manager, "RequestDefaultAgent", path_setup, request_default_reply,
                                         nullptr, nullptr)) {
        bt_shell_printf("Failed to call RequestDefaultAgent method\n");
    }
}

void agent_follow_owner(DBusConnection* conn) {
    if (conn == nullptr || owner_watch != 0) {
        return;
    }
    owner_watch =
        gdbus::g_dbus_add_service_watch(conn, kBluez, bluez_appeared, bluez_vanished, nullptr, nullptr);
}

void agent_stop_following(DBusConnection* conn) {
    if (owner_watch != 0) {
        gdbus::g_dbus_remove_watch(conn, owner_watch);
        owner_watch = 0;
    }
    forget_owner();
}

bool agent_registered() {
    return registered;
}

}  // namespace bluetooth
}  // namespace quorin
