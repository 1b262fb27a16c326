#include "vyrtest/connman_fake.h"

namespace vyrtest {
namespace {

constexpr const char* kMockIface = "org.freedesktop.DBus.Mock";

void appendString(DBusMessageIter* iter, const std::string& text) {
    const char* value = text.c_str();
    dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

const char* signatureOf(int type) {
    static char sig[2];
    sig[0] = static_cast<char>(type);
    sig[1] = '\0';
    return sig;
}

}  // namespace

std::string ConnmanFake::templatePath() {
    return VYR_CONNMAN_FAKE;
}

bool ConnmanFake::start() {
    return m_mock.start(templatePath(), "net.connman") && m_peer.connect();
}

bool ConnmanFake::stop(bool abrupt) {
    return m_mock.stop(abrupt);
}

Message ConnmanFake::mock(const std::string& method, const ArgsBuilder& args) {
    return m_peer.call("net.connman", "/", kMockIface, method, args);
}

std::string ConnmanFake::addService(const std::string& name, const ArgsBuilder& properties) {
    Message reply = mock("AddService", [&](DBusMessageIter* iter) {
        DBusMessageIter dict;
        appendString(iter, name);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "{sv}", &dict);
        if (properties) {
            properties(&dict);
        }
        dbus_message_iter_close_container(iter, &dict);
    });
    return reply && !reply.isError() ? reply.firstString() : "";
}

bool ConnmanFake::removeService(const std::string& path) {
    Message reply = mock("RemoveService", [&](DBusMessageIter* iter) {
        const char* value = path.c_str();
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &value);
    });
    return reply && !reply.isError();
}

bool ConnmanFake::changeProperties(const std::string& path, const ArgsBuilder& pairs) {
    Message reply = mock("ChangeProperties", [&](DBusMessageIter* iter) {
        DBusMessageIter array;
        const char* value = path.c_str();
        dbus_message_iter_append_basic(iter, DBUS_TYPE_OBJECT_PATH, &value);
        dbus_message_iter_open_container(iter, DBUS_TYPE_ARRAY, "(sv)", &array);
        pairs(&array);
        dbus_message_iter_close_container(iter, &array);
    });
    return reply && !reply.isError();
}

bool ConnmanFake::failMethod(const std::string& path, const std::string& iface, const std::string& method,
                             const std::string& inSig, const std::string& error, const std::string& text) {
    std::string code = "raise dbus.exceptions.DBusException('" + text + "', name='" + error + "')";
    Message reply = m_peer.call("net.connman", path, kMockIface, "AddMethod", [&](DBusMessageIter* iter) {
        appendString(iter, iface);
        appendString(iter, method);
        appendString(iter, inSig);
        appendString(iter, "");
        appendString(iter, code);
    });
    return reply && !reply.isError();
}

void appendEntry(DBusMessageIter* array, const char* key, int type, const void* value, bool structure) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(array, structure ? DBUS_TYPE_STRUCT : DBUS_TYPE_DICT_ENTRY, nullptr,
                                     &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signatureOf(type), &variant);
    dbus_message_iter_append_basic(&variant, type, value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(array, &entry);
}

void appendStringArrayEntry(DBusMessageIter* array, const char* key, const std::vector<std::string>& values,
                            bool structure) {
    DBusMessageIter entry, variant, strings;
    dbus_message_iter_open_container(array, structure ? DBUS_TYPE_STRUCT : DBUS_TYPE_DICT_ENTRY, nullptr,
                                     &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &strings);
    for (const std::string& value : values) {
        appendString(&strings, value);
    }
    dbus_message_iter_close_container(&variant, &strings);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(array, &entry);
}

}  // namespace vyrtest
