// Byte forms of the parcel, reads past the end, and binder objects in parcels.
#include <binder/Binder.h>
#include <binder/Parcel.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace android;

namespace {

std::vector<uint8_t> bytesOf(const Parcel& p) {
    return std::vector<uint8_t>(p.data(), p.data() + p.dataSize());
}

struct FormCase {
    const char* name;
    std::function<void(Parcel&)> write;
    std::vector<uint8_t> bytes;
};

TEST(ParcelTest, ByteFormTable) {
    const FormCase cases[] = {
        {"int32", [](Parcel& p) { p.writeInt32(-2); }, {0xfe, 0xff, 0xff, 0xff}},
        {"uint32", [](Parcel& p) { p.writeUint32(0x01020304); }, {4, 3, 2, 1}},
        {"bool", [](Parcel& p) { p.writeBool(true); }, {1, 0, 0, 0}},
        {"char", [](Parcel& p) { p.writeChar(u'\u20ac'); }, {0xac, 0x20, 0, 0}},
        {"byte", [](Parcel& p) { p.writeByte(-1); }, {0xff, 0xff, 0xff, 0xff}},
        {"int64", [](Parcel& p) { p.writeInt64(0x0102030405060708LL); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float", [](Parcel& p) { p.writeFloat(1.0f); }, {0, 0, 0x80, 0x3f}},
        {"double", [](Parcel& p) { p.writeDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}},
        {"cstring padded", [](Parcel& p) { p.writeCString("abc"); }, {'a', 'b', 'c', 0}},
        {"cstring full word", [](Parcel& p) { p.writeCString("abcd"); }, {'a', 'b', 'c', 'd', 0, 0, 0, 0}},
        {"cstring empty", [](Parcel& p) { p.writeCString(""); }, {0, 0, 0, 0}},
        {"string8", [](Parcel& p) { p.writeString8(String8("hi")); }, {2, 0, 0, 0, 'h', 'i', 0, 0}},
        {"string16",
         [](Parcel& p) { p.writeString16(String16("ab")); },
         {2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}},
        {"string16 null", [](Parcel& p) { p.writeString16(nullptr, 0); }, {0xff, 0xff, 0xff, 0xff}},
        {"raw block", [](Parcel& p) { p.write("xyz12", 5); }, {'x', 'y', 'z', '1', '2', 0, 0, 0}},
        {"interface token",
         [](Parcel& p) { p.writeInterfaceToken(String16("a.B")); },
         {0, 0, 0, 0, 3, 0, 0, 0, 'a', 0, '.', 0, 'B', 0, 0, 0}},
    };
    for (const FormCase& c : cases) {
        Parcel p;
        c.write(p);
        EXPECT_EQ(bytesOf(p), c.bytes) << c.name;
        EXPECT_EQ(p.dataPosition(), p.dataSize()) << c.name;
    }
}

TEST(ParcelTest, ValuesRoundTrip) {
    Parcel p;
    p.writeInterfaceToken(String16("android.ITVBaseService"));
    p.writeInt32(0x2008);
    p.writeCString("name");
    p.writeString8(String8("{\"a\":1}"));
    p.writeString16(String16("gr\xc3\xbc\xc3\x9f \xf0\x9f\x93\xba"));  // non-ASCII and a surrogate pair
    p.writeDouble(2.5);
    p.writeInt64(-7);
    p.writeBool(false);
    p.writeChar(u'Z');
    p.write("\x01\x02\x03", 3);
    p.setDataPosition(0);

    EXPECT_TRUE(p.enforceInterface(String16("android.ITVBaseService")));
    EXPECT_EQ(p.readInt32(), 0x2008);
    EXPECT_STREQ(p.readCString(), "name");
    EXPECT_EQ(p.readString8(), String8("{\"a\":1}"));
    EXPECT_EQ(String8(p.readString16()), String8("gr\xc3\xbc\xc3\x9f \xf0\x9f\x93\xba"));
    EXPECT_EQ(p.readDouble(), 2.5);
    EXPECT_EQ(p.readInt64(), -7);
    EXPECT_FALSE(p.readBool());
    EXPECT_EQ(p.readChar(), u'Z');
    uint8_t raw[3];
    EXPECT_EQ(p.read(raw, 3), NO_ERROR);
    EXPECT_EQ(std::memcmp(raw, "\x01\x02\x03", 3), 0);
    EXPECT_EQ(p.dataAvail(), 0u);
}

TEST(ParcelTest, WrongInterfaceTokenIsRefused) {
    Parcel p;
    p.writeInterfaceToken(String16("android.IStorageService"));
    p.setDataPosition(0);
    EXPECT_FALSE(p.enforceInterface(String16("android.ITVBaseService")));
    Parcel tokenless;
    tokenless.writeInt32(0xF051);
    tokenless.setDataPosition(0);
    EXPECT_FALSE(tokenless.enforceInterface(String16("android.ITVBaseService")));
}

// Every read past the end gives zero or null, reports NOT_ENOUGH_DATA and
// leaves the position at the end, whatever is left of the buffer.
TEST(ParcelTest, ReadsPastTheEndGiveZeroOrNull) {
    for (size_t tail = 0; tail < 4; ++tail) {
        Parcel p;
        p.write("\x11\x22\x33", tail);  // 0..3 bytes, padded
        p.setDataSize(tail);            // drop the padding: a 1-3 byte tail
        p.setDataPosition(0);
        int32_t i32 = 5;
        EXPECT_EQ(p.readInt32(&i32), NOT_ENOUGH_DATA);
        EXPECT_EQ(i32, 0);
        EXPECT_EQ(p.dataPosition(), p.dataSize()) << tail;
        EXPECT_EQ(p.readInt32(), 0);
        EXPECT_EQ(p.readInt64(), 0);
        EXPECT_EQ(p.readDouble(), 0.0);
        EXPECT_FALSE(p.readBool());
        EXPECT_EQ(p.readCString(), nullptr);
        EXPECT_TRUE(p.readString8().isEmpty());
        EXPECT_TRUE(p.readString16().isEmpty());
        EXPECT_EQ(p.readStrongBinder(), nullptr);
        uint8_t buf[8];
        std::memset(buf, 0xaa, sizeof buf);
        EXPECT_EQ(p.read(buf, sizeof buf), NOT_ENOUGH_DATA);
        for (uint8_t b : buf) EXPECT_EQ(b, 0);
        EXPECT_EQ(p.readInplace(4), nullptr);
        EXPECT_EQ(p.dataPosition(), p.dataSize());
    }
}

TEST(ParcelTest, MalformedStringsReadAsNull) {
    Parcel noNul;
    noNul.write("abcd", 4);  // no terminator anywhere
    noNul.setDataPosition(0);
    EXPECT_EQ(noNul.readCString(), nullptr);
    EXPECT_EQ(noNul.dataAvail(), 0u);

    Parcel longLen;
    longLen.writeInt32(1000);  // claims more than there is
    longLen.writeCString("ab");
    longLen.setDataPosition(0);
    EXPECT_TRUE(longLen.readString8().isEmpty());
    EXPECT_EQ(longLen.dataAvail(), 0u);
    longLen.setDataPosition(0);
    size_t n = 99;
    EXPECT_EQ(longLen.readString16Inplace(&n), nullptr);
    EXPECT_EQ(n, 0u);

    Parcel negative;
    negative.writeInt32(-5);
    negative.setDataPosition(0);
    EXPECT_TRUE(negative.readString8().isEmpty());

    Parcel nullPtr;
    EXPECT_EQ(nullPtr.writeCString(nullptr), BAD_VALUE);
    EXPECT_EQ(nullPtr.dataSize(), 0u);
}

TEST(ParcelTest, CStringLastInBufferWithoutPadding) {
    // A sender that wrote its string's bytes without padding still reads.
    const uint8_t raw[] = {'o', 'k', 0};
    Parcel p;
    p.setData(raw, sizeof raw);
    EXPECT_STREQ(p.readCString(), "ok");
    EXPECT_EQ(p.dataAvail(), 0u);
}

TEST(ParcelTest, AppendFromCopiesRangeAndPositions) {
    Parcel src;
    src.writeInt32(1);
    src.writeInt32(2);
    src.writeInt32(3);
    Parcel dst;
    dst.writeInt32(9);
    EXPECT_EQ(dst.appendFrom(&src, 4, 8), NO_ERROR);
    EXPECT_EQ(dst.dataSize(), 12u);
    dst.setDataPosition(0);
    EXPECT_EQ(dst.readInt32(), 9);
    EXPECT_EQ(dst.readInt32(), 2);
    EXPECT_EQ(dst.readInt32(), 3);

    EXPECT_EQ(dst.appendFrom(&src, 8, 8), BAD_VALUE);
    EXPECT_EQ(dst.appendFrom(&src, 13, 0), BAD_VALUE);
    EXPECT_EQ(dst.appendFrom(nullptr, 0, 0), BAD_VALUE);
    EXPECT_EQ(dst.dataSize(), 12u);

    // Appending a parcel to itself.
    Parcel self;
    self.writeInt32(7);
    EXPECT_EQ(self.appendFrom(&self, 0, 4), NO_ERROR);
    self.setDataPosition(0);
    EXPECT_EQ(self.readInt32(), 7);
    EXPECT_EQ(self.readInt32(), 7);
}

TEST(ParcelTest, SetDataReplacesAndFreeDataEmpties) {
    Parcel p;
    p.writeInt32(1);
    const uint8_t raw[] = {5, 0, 0, 0, 6, 0, 0, 0};
    EXPECT_EQ(p.setData(raw, sizeof raw), NO_ERROR);
    EXPECT_EQ(p.dataPosition(), 0u);
    EXPECT_EQ(p.dataSize(), 8u);
    EXPECT_EQ(p.readInt32(), 5);
    p.setDataPosition(100);
    EXPECT_EQ(p.dataPosition(), 8u);
    p.setDataPosition(4);
    EXPECT_EQ(p.dataAvail(), 4u);
    EXPECT_EQ(p.readInt32(), 6);
    p.freeData();
    EXPECT_EQ(p.dataSize(), 0u);
    EXPECT_EQ(p.readInt32(), 0);
    EXPECT_EQ(p.setData(nullptr, 4), BAD_VALUE);
}

TEST(ParcelTest, WritesAtThePositionOverwrite) {
    Parcel p;
    p.writeInt32(1);
    p.writeInt32(2);
    p.setDataPosition(0);
    p.writeInt32(7);
    EXPECT_EQ(p.dataSize(), 8u);
    p.setDataPosition(0);
    EXPECT_EQ(p.readInt32(), 7);
    EXPECT_EQ(p.readInt32(), 2);
}

TEST(ParcelTest, StrongBindersTravelWithTheirObjects) {
    sp<IBinder> a = new BBinder();
    sp<IBinder> b = new BBinder();
    Parcel p;
    p.writeInt32(42);
    p.writeStrongBinder(a);
    p.writeStrongBinder(nullptr);
    p.writeStrongBinder(b);
    EXPECT_EQ(p.objectsCount(), 3u);

    Parcel copy;
    copy.appendFrom(&p, 0, p.dataSize());
    Parcel part;
    part.appendFrom(&p, 4, 24);  // exactly the first record
    for (Parcel* q : {&p, &copy}) {
        q->setDataPosition(0);
        EXPECT_EQ(q->readInt32(), 42);
        EXPECT_EQ(q->readStrongBinder(), a);
        EXPECT_EQ(q->readStrongBinder(), nullptr);
        EXPECT_EQ(q->readStrongBinder(), b);
    }
    part.setDataPosition(0);
    EXPECT_EQ(part.readStrongBinder(), a);

    // The same bytes as plain data are no binder: records cannot be forged.
    Parcel raw;
    raw.setData(p.data(), p.dataSize());
    raw.setDataPosition(4);
    EXPECT_EQ(raw.readStrongBinder(), nullptr);
    EXPECT_EQ(raw.objectsCount(), 0u);

    // An int read where a binder sits gives the record's bytes, not the object.
    p.setDataPosition(4);
    p.readInt32();
    EXPECT_EQ(p.readStrongBinder(), nullptr);
}

TEST(ParcelTest, OverwritingARecordDropsTheObject) {
    sp<IBinder> a = new BBinder();
    Parcel p;
    p.writeStrongBinder(a);
    p.setDataPosition(0);
    p.writeInt32(0);
    EXPECT_EQ(p.objectsCount(), 0u);
    p.setDataPosition(0);
    EXPECT_EQ(p.readStrongBinder(), nullptr);
    p.setDataSize(0);
    EXPECT_EQ(a->getStrongCount(), 1);
}

}  // namespace
