#pragma once
// Parcel: a growable little-endian byte buffer with one data position that
// writes and reads share. Byte forms: int32, uint32, bool, char and byte take
// one 32-bit word; int64, uint64 and double 8 bytes; float 4 bytes; a C string
// its bytes, a NUL and zero padding to 4; String8 an int32 length, the bytes,
// a NUL and padding; String16 an int32 length in units (-1 for null), the
// UTF-16 units, a 16-bit NUL and padding; a raw block its bytes padded to 4;
// the interface token an int32 0 followed by the descriptor as String16; a
// binder a 24-byte object record. A read past the end gives 0 (null for
// strings and binders), returns NOT_ENOUGH_DATA and leaves the position at
// the end; nothing is ever read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <utils/Errors.h>
#include <utils/RefBase.h>
#include <utils/String16.h>
#include <utils/String8.h>

namespace android {

class IBinder;
class IPCThreadState;

namespace detail {
struct ParcelWire;

// Growing the byte buffer leaves the new bytes as they are: the parcel writes
// or zeroes every byte it adds, and the transport receives a frame straight
// into it, so clearing them first would be wasted work.
template <typename T>
struct UninitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <typename U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using ParcelBytes = std::vector<uint8_t, UninitAllocator<uint8_t>>;
}  // namespace detail

class Parcel {
public:
    Parcel();
    ~Parcel();
    Parcel(const Parcel&) = delete;
    Parcel& operator=(const Parcel&) = delete;

    const uint8_t* data() const;
    size_t dataSize() const;
    size_t dataAvail() const;
    size_t dataPosition() const;
    size_t dataCapacity() const;

    status_t setDataSize(size_t size);
    // Clamped to the data size.
    void setDataPosition(size_t pos) const;
    status_t setDataCapacity(size_t size);

    // Replaces the contents with a copy of the bytes; position 0. Binder
    // records inside plain bytes are not objects and read as null.
    status_t setData(const uint8_t* buffer, size_t len);
    // Copies bytes [start, start + len) of `parcel`, with the binder objects
    // lying wholly inside, to the data position.
    status_t appendFrom(const Parcel* parcel, size_t start, size_t len);
    void freeData();
    size_t objectsCount() const;

    status_t writeInterfaceToken(const String16& interface);
    // Reads the token at the position and compares its descriptor.
    bool enforceInterface(const String16& interface, IPCThreadState* threadState = nullptr) const;
    // enforceInterface with the binder's own descriptor.
    bool checkInterface(IBinder* binder) const;

    status_t write(const void* data, size_t len);
    // Reserves `len` bytes (padded) at the position and returns them, or null.
    void* writeInplace(size_t len);
    status_t writeInt32(int32_t val);
    status_t writeUint32(uint32_t val);
    status_t writeInt64(int64_t val);
    status_t writeUint64(uint64_t val);
    status_t writeFloat(float val);
    status_t writeDouble(double val);
    status_t writeBool(bool val);
    status_t writeChar(char16_t val);
    status_t writeByte(int8_t val);
    // BAD_VALUE and nothing written for a null pointer.
    status_t writeCString(const char* str);
    status_t writeString8(const String8& str);
    status_t writeString8(const char* str, size_t len);
    status_t writeString16(const String16& str);
    status_t writeString16(const char16_t* str, size_t len);
    status_t writeStrongBinder(const sp<IBinder>& val);

    // Zero-fills `outData` when fewer than `len` bytes remain.
    status_t read(void* outData, size_t len) const;
    const void* readInplace(size_t len) const;
    int32_t readInt32() const;
    status_t readInt32(int32_t* pArg) const;
    uint32_t readUint32() const;
    status_t readUint32(uint32_t* pArg) const;
    int64_t readInt64() const;
    status_t readInt64(int64_t* pArg) const;
    uint64_t readUint64() const;
    status_t readUint64(uint64_t* pArg) const;
    float readFloat() const;
    status_t readFloat(float* pArg) const;
    double readDouble() const;
    status_t readDouble(double* pArg) const;
    bool readBool() const;
    status_t readBool(bool* pArg) const;
    char16_t readChar() const;
    status_t readChar(char16_t* pArg) const;
    int8_t readByte() const;
    status_t readByte(int8_t* pArg) const;
    // Points into the parcel; null when no NUL lies within the remaining data.
    const char* readCString() const;
    String8 readString8() const;
    status_t readString8(String8* pArg) const;
    String16 readString16() const;
    status_t readString16(String16* pArg) const;
    // Points into the parcel; null for a null or malformed string.
    const char16_t* readString16Inplace(size_t* outLen) const;
    sp<IBinder> readStrongBinder() const;
    status_t readStrongBinder(sp<IBinder>* val) const;

private:
    friend struct detail::ParcelWire;

    status_t writeAligned(const void* p, size_t len);
    uint8_t* reserve(size_t padded);
    void dropObjectsIn(size_t start, size_t end);
    status_t readAligned(void* out, size_t len) const;
    const uint8_t* take(size_t padded) const;
    void addObject(size_t offset, const sp<IBinder>& binder);

    detail::ParcelBytes mData;
    mutable size_t mDataPos = 0;
    // Offsets of binder records (ascending) and the binder each one stands for
    // (null until a received record is resolved).
    std::vector<size_t> mObjects;
    mutable std::vector<sp<IBinder>> mObjectRefs;
};

}  // namespace android
