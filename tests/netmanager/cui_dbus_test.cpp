// The ConnMan client's value helpers on messages built in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "cui_dbus.h"

namespace {

struct MessageDeleter {
    void operator()(DBusMessage* msg) const { dbus_message_unref(msg); }
};
using MessagePtr = std::unique_ptr<DBusMessage, MessageDeleter>;

// A message whose arguments the builder appends; `iter` reads them back.
class Built {
public:
    explicit Built(const std::function<void(DBusMessageIter*)>& build)
        : m_msg(dbus_message_new_method_call("net.connman", "/", "net.connman.Manager", "Test")) {
        DBusMessageIter append;
        dbus_message_iter_init_append(m_msg.get(), &append);
        build(&append);
        dbus_message_iter_init(m_msg.get(), &iter);
    }
    DBusMessageIter iter;

private:
    MessagePtr m_msg;
};

void appendStrings(DBusMessageIter* array, void* data) {
    for (const char** s = static_cast<const char**>(data); *s != nullptr; ++s) {
        dbus_message_iter_append_basic(array, DBUS_TYPE_STRING, s);
    }
}

void stringArray(DBusMessageIter* iter, const char** items, bool inVariant) {
    DBusMessageIter variant;
    DBusMessageIter* outer = iter;
    if (inVariant) {
        dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, "as", &variant);
        outer = &variant;
    }
    cui_dbus_append_array(outer, nullptr, DBUS_TYPE_STRING, appendStrings, items);
    if (inVariant) {
        dbus_message_iter_close_container(iter, &variant);
    }
}

TEST(CuiDbusArray, StringArraysBareOrInVariantGiveNullTerminatedVectors) {
    const char* three[] = {"10.0.0.1", "10.0.0.2", "fe80::1", nullptr};
    const char* none[] = {nullptr};
    struct Case {
        const char** items;
        bool inVariant;
        int count;
    } cases[] = {{three, false, 3}, {three, true, 3}, {none, false, 0}, {none, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << (c.inVariant ? " in variant" : " bare"));
        Built msg([&](DBusMessageIter* it) { stringArray(it, c.items, c.inVariant); });
        int count = -1;
        char** strings = reinterpret_cast<char**>(1);
        ASSERT_EQ(0, cui_dbus_get_array(&msg.iter, DBUS_TYPE_STRING, &count, &strings));
        EXPECT_EQ(c.count, count);
        if (c.count == 0) {
            EXPECT_EQ(nullptr, strings);
            continue;
        }
        ASSERT_NE(nullptr, strings);
        for (int i = 0; i < c.count; i++) {
            EXPECT_STREQ(c.items[i], strings[i]);
        }
        EXPECT_EQ(nullptr, strings[c.count]);
        std::free(strings);
    }
}

TEST(CuiDbusArray, BytesOnlyThroughTheFixedArrayHelper) {
    const unsigned char bytes[] = {0xde, 0xad, 0xbe, 0xef};
    const unsigned char* data = bytes;
    Built msg(
        [&](DBusMessageIter* it) { cui_dbus_append_fixed_array(it, nullptr, DBUS_TYPE_BYTE, 4, &data); });
    int count = 0;
    void* array = nullptr;
    EXPECT_EQ(-22, cui_dbus_get_array(&msg.iter, DBUS_TYPE_BYTE, &count, &array));
    EXPECT_EQ(nullptr, array);

    const unsigned char* read = nullptr;
    ASSERT_EQ(0, cui_dbus_get_fixed_array(&msg.iter, &count, &read));
    ASSERT_EQ(4, count);
    EXPECT_EQ(0, memcmp(bytes, read, 4));
}

TEST(CuiDbusArray, WideElementsKeepTheirValues) {
    // Doubles and int32 side by side: each slot is as wide as its C type.
    Built msg([](DBusMessageIter* it) {
        DBusMessageIter array;
        dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, "d", &array);
        for (double d : {1.5, -2.25}) {
            dbus_message_iter_append_basic(&array, DBUS_TYPE_DOUBLE, &d);
        }
        dbus_message_iter_close_container(it, &array);
    });
    int count = 0;
    double* values = nullptr;
    ASSERT_EQ(0, cui_dbus_get_array(&msg.iter, DBUS_TYPE_DOUBLE, &count, &values));
    ASSERT_EQ(2, count);
    EXPECT_EQ(1.5, values[0]);
    EXPECT_EQ(-2.25, values[1]);
    EXPECT_EQ(0.0, values[2]);
    std::free(values);
}

TEST(CuiDbusStruct, PositionPastTheLastMemberIsRefused) {
    Built msg([](DBusMessageIter* it) {
        DBusMessageIter st;
        const char* path = "/net/connman/service/x";
        dbus_uint32_t number = 7;
        dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &st);
        dbus_message_iter_append_basic(&st, DBUS_TYPE_OBJECT_PATH, &path);
        dbus_message_iter_append_basic(&st, DBUS_TYPE_UINT32, &number);
        dbus_message_iter_close_container(it, &st);
    });
    const char* path = nullptr;
    dbus_uint32_t number = 0;
    EXPECT_EQ(0,
              cui_dbus_get_struct_entry(&msg.iter, 1, CUI_DBUS_BASIC, DBUS_TYPE_OBJECT_PATH, nullptr, &path));
    EXPECT_STREQ("/net/connman/service/x", path);
    EXPECT_EQ(0, cui_dbus_get_struct_entry(&msg.iter, 2, CUI_DBUS_BASIC, DBUS_TYPE_UINT32, nullptr, &number));
    EXPECT_EQ(7u, number);
    EXPECT_EQ(-22,
              cui_dbus_get_struct_entry(&msg.iter, 3, CUI_DBUS_BASIC, DBUS_TYPE_UINT32, nullptr, &number));
}

void nameserversAndName(DBusMessageIter* dict, void*) {
    const char* servers[] = {"10.231.77.1", nullptr};
    const char* name = "cable";
    dbus_bool_t favorite = TRUE;
    cui_dbus_append_dict_entry(dict, "Nameservers", CUI_DBUS_ARRAY, DBUS_TYPE_STRING, 0, appendStrings,
                               servers);
    cui_dbus_append_dict_entry(dict, "Favorite", CUI_DBUS_BASIC, DBUS_TYPE_BOOLEAN, 0, nullptr, &favorite);
    cui_dbus_append_dict_entry(dict, "Name", CUI_DBUS_BASIC, DBUS_TYPE_STRING, 0, nullptr, &name);
}

TEST(CuiDbusDict, KeysCompareWholeAndTypesMustMatch) {
    Built msg([](DBusMessageIter* it) { cui_dbus_append_dict(it, nullptr, nameserversAndName, nullptr); });
    // "Name" is found as itself, not as the first entry "Nameservers".
    const char* name = nullptr;
    ASSERT_EQ(0,
              cui_dbus_get_dict_entry(&msg.iter, "Name", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &name));
    EXPECT_STREQ("cable", name);
    EXPECT_EQ(-22,
              cui_dbus_get_dict_entry(&msg.iter, "Names", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &name));

    // A boolean asked for as a string: refused, output untouched.
    const char* sentinel = "unchanged";
    const char* out = sentinel;
    EXPECT_EQ(
        -22, cui_dbus_get_dict_entry(&msg.iter, "Favorite", CUI_DBUS_BASIC, DBUS_TYPE_STRING, nullptr, &out));
    EXPECT_EQ(sentinel, out);

    int count = 0;
    char** servers = nullptr;
    ASSERT_EQ(0, cui_dbus_get_dict_entry(&msg.iter, "Nameservers", CUI_DBUS_ARRAY, DBUS_TYPE_STRING, &count,
                                         &servers));
    ASSERT_EQ(1, count);
    EXPECT_STREQ("10.231.77.1", servers[0]);
    std::free(servers);
}

TEST(CuiDbusDict, AKeyWithAVariantReadsBack) {
    Built msg([](DBusMessageIter* it) {
        dbus_bool_t offline = TRUE;
        cui_dbus_append_basic(it, "OfflineMode", DBUS_TYPE_BOOLEAN, &offline);
    });
    const char* key = nullptr;
    ASSERT_EQ(0, cui_dbus_get_basic(&msg.iter, DBUS_TYPE_STRING, &key));
    EXPECT_STREQ("OfflineMode", key);
    dbus_message_iter_next(&msg.iter);
    dbus_bool_t offline = FALSE;
    EXPECT_EQ(-22, cui_dbus_get_basic_variant(&msg.iter, DBUS_TYPE_STRING, &offline));
    ASSERT_EQ(0, cui_dbus_get_basic_variant(&msg.iter, DBUS_TYPE_BOOLEAN, &offline));
    EXPECT_TRUE(offline);
    EXPECT_STREQ("v", map_basic_to_signature('a'));
    EXPECT_STREQ("o", map_basic_to_signature('o'));
}

}  // namespace
