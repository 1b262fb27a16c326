// The D-Bus value helpers of the Bluetooth and network managers over whatever
// values a peer may send: a method return whose signature and body are the
// input, checked by libdbus as any received message is, then every argument
// deep-copied, walked as a dictionary, fetched as each basic type, array, byte
// array, dictionary entry and structure member, and read as ConnMan service
// properties. Input: the signature's length, the signature, the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <dbus/dbus.h>

#include "client_internal.h"
#include "cui_dbus.h"
#include "object_data.h"
#include "service_record.h"

namespace {

void put32(std::string* out, uint32_t v) {
    out->append(reinterpret_cast<const char*>(&v), sizeof v);
}

void pad8(std::string* out) {
    out->append((8 - out->size() % 8) % 8, '\0');
}

// A little-endian method return with a reply serial and the given signature.
std::string frame(const std::string& signature, const std::string& body) {
    std::string m("l\x02\x00\x01", 4);
    put32(&m, static_cast<uint32_t>(body.size()));
    put32(&m, 1);
    put32(&m, static_cast<uint32_t>(signature.size() + 14));
    m.append("\x05\x01u\x00", 4);
    put32(&m, 1);
    m.append("\x08\x01g\x00", 4);
    m.push_back(static_cast<char>(signature.size()));
    m.append(signature);
    m.push_back('\0');
    pad8(&m);
    return m + body;
}

int parseService(DBusMessageIter* entry, void* data) {
    (void)service_parse_property(static_cast<cui_service*>(data), entry);
    return 0;
}

void fetchAll(DBusMessageIter* at) {
    const int basics[] = {DBUS_TYPE_BYTE,   DBUS_TYPE_BOOLEAN, DBUS_TYPE_INT16,      DBUS_TYPE_UINT16,
                          DBUS_TYPE_INT32,  DBUS_TYPE_UINT32,  DBUS_TYPE_INT64,      DBUS_TYPE_UINT64,
                          DBUS_TYPE_DOUBLE, DBUS_TYPE_STRING,  DBUS_TYPE_OBJECT_PATH};
    for (int type : basics) {
        DBusMessageIter it = *at;
        DBusBasicValue value;
        (void)cui_dbus_get_basic(&it, type, &value);
        it = *at;
        (void)cui_dbus_get_basic_variant(&it, type, &value);
        it = *at;
        int count = 0;
        void* array = nullptr;
        if (cui_dbus_get_array(&it, type, &count, &array) == 0) {
            std::free(array);
        }
        for (int position = 1; position <= 3; ++position) {
            it = *at;
            (void)cui_dbus_get_struct_entry(&it, position, CUI_DBUS_BASIC, type, nullptr, &value);
        }
    }
    DBusMessageIter it = *at;
    int count = 0;
    const void* bytes = nullptr;
    (void)cui_dbus_get_fixed_array(&it, &count, &bytes);
    it = *at;
    g_free(cui_join_string_array(&it));
    for (const char* key : {"Name", "IPv4", "Nameservers", "Ethernet"}) {
        it = *at;
        DBusMessageIter value;
        (void)cui_dbus_get_dict_entry(&it, key, CUI_DBUS_CONTAINER, 0, nullptr, &value);
        it = *at;
        const char* text = nullptr;
        (void)cui_dbus_get_dict_entry(&it, key, CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &text);
    }
    it = *at;
    cui_service* service = service_new("/net/connman/service/fuzz");
    (void)cui_dbus_foreach_dict_entry(&it, parseService, service);
    service_destroy(service, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || data[0] >= size) {
        return 0;
    }
    const std::string signature(reinterpret_cast<const char*>(data) + 1, data[0]);
    const std::string body(reinterpret_cast<const char*>(data) + 1 + data[0], size - 1 - data[0]);
    const std::string wire = frame(signature, body);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* msg = dbus_message_demarshal(wire.data(), static_cast<int>(wire.size()), &error);
    dbus_error_free(&error);
    if (msg == nullptr) {
        return 0;
    }
    DBusMessage* copy = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    dbus_message_set_serial(copy, 2);
    dbus_message_set_reply_serial(copy, 1);
    DBusMessageIter out;
    dbus_message_iter_init_append(copy, &out);
    DBusMessageIter iter;
    bool copied = true;
    if (dbus_message_iter_init(msg, &iter)) {
        do {
            DBusMessageIter it = iter;
            copied = copied && gdbus::append_iter_copy(&out, &it);
            for (int keyType : {DBUS_TYPE_STRING, DBUS_TYPE_OBJECT_PATH}) {
                it = iter;
                gdbus::for_each_dict_entry(&it, keyType, [](DBusMessageIter* key, DBusMessageIter* value) {
                    (void)key;
                    fetchAll(value);
                });
            }
            fetchAll(&iter);
        } while (dbus_message_iter_next(&iter));
    }
    // A copy said to be whole must be a message libdbus takes back.
    char* bytes = nullptr;
    int length = 0;
    if (copied && dbus_message_marshal(copy, &bytes, &length)) {
        DBusMessage* back = dbus_message_demarshal(bytes, length, &error);
        dbus_error_free(&error);
        if (back == nullptr) {
            __builtin_trap();
        }
        dbus_message_unref(back);
        dbus_free(bytes);
    }
    dbus_message_unref(copy);
    dbus_message_unref(msg);
    return 0;
}
