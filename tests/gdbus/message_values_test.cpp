// Deep copies of received values: a descriptor value copies without keeping
// a duplicate behind, and one that cannot be copied fails the copy instead of
// leaving a corrupt message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include <dbus/dbus.h>

#include "object_data.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/process.h"

namespace {

struct Message {
    explicit Message(DBusMessage* m) : msg(m) {}
    ~Message() {
        if (msg != nullptr) {
            dbus_message_unref(msg);
        }
    }
    DBusMessage* msg;
};

DBusMessage* reply() {
    DBusMessage* m = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    dbus_message_set_serial(m, 2);
    dbus_message_set_reply_serial(m, 1);
    return m;
}

}  // namespace

TEST(MessageValues, DescriptorCopiesWithoutKeepingADuplicate) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    vyrhost::UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
    Message source(reply());
    int fd = readEnd.get();
    ASSERT_TRUE(dbus_message_append_args(source.msg, DBUS_TYPE_UNIX_FD, &fd, DBUS_TYPE_INVALID));
    const long before = vyrtest::openFdCount(::getpid());
    {
        Message copy(reply());
        DBusMessageIter in, out;
        ASSERT_TRUE(dbus_message_iter_init(source.msg, &in));
        dbus_message_iter_init_append(copy.msg, &out);
        EXPECT_TRUE(gdbus::append_iter_copy(&out, &in));
        // The copy holds one descriptor of its own, nothing more stays open.
        EXPECT_EQ(vyrtest::openFdCount(::getpid()), before + 1);
    }
    EXPECT_EQ(vyrtest::openFdCount(::getpid()), before);
}

TEST(MessageValues, DescriptorThatIsNotThereFailsTheCopy) {
    // As received from a peer without the descriptor: a variant of type 'h'
    // whose index refers to nothing.
    Message built(reply());
    DBusMessageIter append, variant;
    dbus_message_iter_init_append(built.msg, &append);
    ASSERT_TRUE(dbus_message_iter_open_container(&append, DBUS_TYPE_VARIANT, "u", &variant));
    dbus_uint32_t index = 0;
    ASSERT_TRUE(dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &index));
    ASSERT_TRUE(dbus_message_iter_close_container(&append, &variant));
    char* bytes = nullptr;
    int length = 0;
    ASSERT_TRUE(dbus_message_marshal(built.msg, &bytes, &length));
    std::string wire(bytes, static_cast<size_t>(length));
    dbus_free(bytes);
    // The body (after the header, whose reply serial is a "u" variant too) is
    // the variant's signature, padding and the number.
    const size_t sig = wire.size() - 8;
    ASSERT_EQ(wire.compare(sig, 3, std::string("\x01u\x00", 3)), 0);
    wire[sig + 1] = 'h';
    DBusError error;
    dbus_error_init(&error);
    Message received(dbus_message_demarshal(wire.data(), static_cast<int>(wire.size()), &error));
    dbus_error_free(&error);
    ASSERT_NE(received.msg, nullptr);

    Message copy(reply());
    DBusMessageIter in, out;
    ASSERT_TRUE(dbus_message_iter_init(received.msg, &in));
    dbus_message_iter_init_append(copy.msg, &out);
    EXPECT_FALSE(gdbus::append_iter_copy(&out, &in));
}
