#include "vyrtest/bus_peer.h"
#include "vyrtest/wait.h"

#include <cstdlib>
#include <ctime>

namespace vyrtest {
namespace {

DBusConnection* openBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr) {
        return nullptr;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* conn = dbus_connection_open_private(address, &error);
    if (conn == nullptr) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(conn, FALSE);
    if (!dbus_bus_register(conn, &error)) {
        dbus_error_free(&error);
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
        return nullptr;
    }
    return conn;
}

void closeBus(DBusConnection* conn) {
    if (conn != nullptr) {
        dbus_connection_close(conn);
        dbus_connection_unref(conn);
    }
}

void collectStrings(DBusMessageIter* iter, std::vector<std::string>* out) {
    for (;;) {
        int type = dbus_message_iter_get_arg_type(iter);
        if (type == DBUS_TYPE_INVALID) {
            return;
        }
        if (type == DBUS_TYPE_STRING || type == DBUS_TYPE_OBJECT_PATH || type == DBUS_TYPE_SIGNATURE) {
            const char* text = nullptr;
            dbus_message_iter_get_basic(iter, &text);
            out->push_back(text);
        } else if (dbus_type_is_container(type)) {
            DBusMessageIter sub;
            dbus_message_iter_recurse(iter, &sub);
            collectStrings(&sub, out);
        }
        dbus_message_iter_next(iter);
    }
}

std::string orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

Message::~Message() {
    if (m_msg != nullptr) {
        dbus_message_unref(m_msg);
    }
}

Message::Message(Message&& other) noexcept : m_msg(other.m_msg) {
    other.m_msg = nullptr;
}

Message& Message::operator=(Message&& other) noexcept {
    if (this != &other) {
        if (m_msg != nullptr) {
            dbus_message_unref(m_msg);
        }
        m_msg = other.m_msg;
        other.m_msg = nullptr;
    }
    return *this;
}

bool Message::isError() const {
    return m_msg != nullptr && dbus_message_get_type(m_msg) == DBUS_MESSAGE_TYPE_ERROR;
}

std::string Message::errorName() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_error_name(m_msg)) : "";
}

std::string Message::member() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_member(m_msg)) : "";
}

std::string Message::interface() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_interface(m_msg)) : "";
}

std::string Message::path() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_path(m_msg)) : "";
}

std::string Message::sender() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_sender(m_msg)) : "";
}

std::string Message::signature() const {
    return m_msg != nullptr ? orEmpty(dbus_message_get_signature(m_msg)) : "";
}

std::string Message::firstString() const {
    DBusMessageIter iter;
    if (m_msg == nullptr || !dbus_message_iter_init(m_msg, &iter)) {
        return "";
    }
    int type = dbus_message_iter_get_arg_type(&iter);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH) {
        return "";
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&iter, &text);
    return text;
}

std::vector<std::string> Message::strings() const {
    std::vector<std::string> out;
    DBusMessageIter iter;
    if (m_msg != nullptr && dbus_message_iter_init(m_msg, &iter)) {
        collectStrings(&iter, &out);
    }
    return out;
}

BusPeer::~BusPeer() {
    close();
}

bool BusPeer::connect() {
    close();
    m_conn = openBus();
    return m_conn != nullptr;
}

void BusPeer::close() {
    closeBus(m_conn);
    m_conn = nullptr;
}

std::string BusPeer::uniqueName() const {
    return m_conn != nullptr ? orEmpty(dbus_bus_get_unique_name(m_conn)) : "";
}

int BusPeer::requestName(const std::string& name) {
    DBusError error;
    dbus_error_init(&error);
    int result = dbus_bus_request_name(m_conn, name.c_str(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return -1;
    }
    return result;
}

bool BusPeer::releaseName(const std::string& name) {
    DBusError error;
    dbus_error_init(&error);
    int result = dbus_bus_release_name(m_conn, name.c_str(), &error);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return false;
    }
    return result == DBUS_RELEASE_NAME_REPLY_RELEASED;
}

Message BusPeer::call(const std::string& dest, const std::string& path, const std::string& iface,
                      const std::string& method, const ArgsBuilder& args, int timeoutMs) {
    DBusMessage* msg =
        dbus_message_new_method_call(dest.c_str(), path.c_str(), iface.c_str(), method.c_str());
    if (msg == nullptr) {
        return Message();
    }
    if (args) {
        DBusMessageIter iter;
        dbus_message_iter_init_append(msg, &iter);
        args(&iter);
    }
    DBusPendingCall* pending = nullptr;
    if (!dbus_connection_send_with_reply(m_conn, msg, &pending, timeoutMs) || pending == nullptr) {
        dbus_message_unref(msg);
        return Message();
    }
    dbus_message_unref(msg);
    dbus_pending_call_block(pending);
    DBusMessage* reply = dbus_pending_call_steal_reply(pending);
    dbus_pending_call_unref(pending);
    // libdbus answers a timeout with its own NoReply error: report it as nothing.
    if (reply != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR &&
        orEmpty(dbus_message_get_error_name(reply)) == DBUS_ERROR_NO_REPLY &&
        dbus_message_get_sender(reply) == nullptr) {
        dbus_message_unref(reply);
        return Message();
    }
    return Message(reply);
}

bool BusPeer::callNoReply(const std::string& dest, const std::string& path, const std::string& iface,
                          const std::string& method, const ArgsBuilder& args, dbus_uint32_t* serial) {
    DBusMessage* msg =
        dbus_message_new_method_call(dest.c_str(), path.c_str(), iface.c_str(), method.c_str());
    if (msg == nullptr) {
        return false;
    }
    dbus_message_set_no_reply(msg, TRUE);
    if (args) {
        DBusMessageIter iter;
        dbus_message_iter_init_append(msg, &iter);
        args(&iter);
    }
    bool sent = dbus_connection_send(m_conn, msg, serial);
    dbus_connection_flush(m_conn);
    dbus_message_unref(msg);
    return sent;
}

bool BusPeer::emitSignal(const std::string& path, const std::string& iface, const std::string& member,
                         const ArgsBuilder& args) {
    DBusMessage* msg = dbus_message_new_signal(path.c_str(), iface.c_str(), member.c_str());
    if (msg == nullptr) {
        return false;
    }
    if (args) {
        DBusMessageIter iter;
        dbus_message_iter_init_append(msg, &iter);
        args(&iter);
    }
    bool sent = dbus_connection_send(m_conn, msg, nullptr);
    dbus_connection_flush(m_conn);
    dbus_message_unref(msg);
    return sent;
}

int BusPeer::matchRules(const std::string& uniqueName) {
    std::string name = uniqueName;
    Message reply = call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, "org.freedesktop.DBus.Debug.Stats",
                         "GetConnectionStats", [&name](DBusMessageIter* iter) {
                             const char* text = name.c_str();
                             dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &text);
                         });
    DBusMessageIter iter, dict;
    if (!reply || reply.isError() || !dbus_message_iter_init(reply.get(), &iter) ||
        dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY) {
        return -1;
    }
    dbus_message_iter_recurse(&iter, &dict);
    while (dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, value;
        dbus_message_iter_recurse(&dict, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        if (std::string(key) == "MatchRules" && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_UINT32) {
            dbus_uint32_t count = 0;
            dbus_message_iter_get_basic(&value, &count);
            return static_cast<int>(count);
        }
        dbus_message_iter_next(&dict);
    }
    return -1;
}

std::string BusPeer::nameOwner(const std::string& name) {
    std::string wanted = name;
    Message reply = call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetNameOwner",
                         [&wanted](DBusMessageIter* iter) {
                             const char* text = wanted.c_str();
                             dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &text);
                         });
    return reply && !reply.isError() ? reply.firstString() : "";
}

bool BusPeer::waitForName(const std::string& name, bool owned, int timeoutMs) {
    std::string rule =
        "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" + name + "'";
    dbus_bus_add_match(m_conn, rule.c_str(), nullptr);
    long long deadline = nowMs() + timeoutMs;
    bool done = false;
    for (;;) {
        if ((dbus_bus_name_has_owner(m_conn, name.c_str(), nullptr) != FALSE) == owned) {
            done = true;
            break;
        }
        // A change that came in meanwhile is already queued: look again.
        bool queued = false;
        while (DBusMessage* msg = dbus_connection_pop_message(m_conn)) {
            dbus_message_unref(msg);
            queued = true;
        }
        if (queued) {
            continue;
        }
        long long left = deadline - nowMs();
        if (left <= 0 || !dbus_connection_read_write(m_conn, static_cast<int>(left))) {
            break;
        }
    }
    dbus_bus_remove_match(m_conn, rule.c_str(), nullptr);
    return done;
}

BusMonitor::~BusMonitor() {
    for (DBusMessage* msg : m_messages) {
        dbus_message_unref(msg);
    }
    closeBus(m_conn);
}

bool BusMonitor::start(const std::vector<std::string>& rules) {
    m_conn = openBus();
    if (m_conn == nullptr) {
        return false;
    }
    DBusMessage* msg = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                    "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
    DBusMessageIter iter, array;
    dbus_message_iter_init_append(msg, &iter);
    dbus_message_iter_open_container(&iter, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &array);
    for (const std::string& rule : rules) {
        const char* text = rule.c_str();
        dbus_message_iter_append_basic(&array, DBUS_TYPE_STRING, &text);
    }
    dbus_message_iter_close_container(&iter, &array);
    dbus_uint32_t flags = 0;
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_UINT32, &flags);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(m_conn, msg, 20000, &error);
    dbus_message_unref(msg);
    if (reply == nullptr) {
        dbus_error_free(&error);
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

void BusMonitor::readReady(int timeoutMs) {
    while (DBusMessage* msg = dbus_connection_pop_message(m_conn)) {
        m_messages.push_back(msg);
    }
    if (timeoutMs >= 0) {
        dbus_connection_read_write(m_conn, timeoutMs);
        while (DBusMessage* msg = dbus_connection_pop_message(m_conn)) {
            m_messages.push_back(msg);
        }
    }
}

Message BusMonitor::waitFor(const std::function<bool(DBusMessage*)>& pred, int timeoutMs) {
    long long deadline = nowMs() + timeoutMs;
    size_t seen = 0;
    for (;;) {
        readReady(-1);
        for (; seen < m_messages.size(); ++seen) {
            if (pred(m_messages[seen])) {
                return Message(dbus_message_ref(m_messages[seen]));
            }
        }
        long long left = deadline - nowMs();
        if (left <= 0) {
            return Message();
        }
        readReady(static_cast<int>(left));
    }
}

const std::vector<DBusMessage*>& BusMonitor::messages() {
    readReady(0);
    return m_messages;
}

}  // namespace vyrtest
