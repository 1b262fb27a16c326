#pragma once
// Byte forms shared by the parcel and the socket transport.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <utils/Errors.h>
#include <binder/Parcel.h>
#include <utils/RefBase.h>

namespace android {

class IBinder;
class Parcel;

namespace detail {

// A binder inside parcel data: the endpoint (process) that owns the object
// and the object's node id there.
struct FlatBinder {
    uint32_t type;
    uint32_t flags;
    uint64_t endpoint;
    uint64_t node;
};
static_assert(sizeof(FlatBinder) == 24, "record size is part of the byte form");

constexpr uint32_t kFlatNull = 0;
constexpr uint32_t kFlatBinder = 0x42594e44;  // "DNYB"

// One frame on a connection: this header, `dataLen` data bytes, then
// `objCount` uint32 offsets of binder records in the data.
struct FrameHeader {
    uint32_t magic;
    uint16_t version;
    uint16_t type;
    uint32_t flags;
    int32_t code;  // transaction code, or the status of a reply
    uint64_t node;
    uint32_t dataLen;
    uint32_t objCount;
};
static_assert(sizeof(FrameHeader) == 32, "header size is part of the byte form");

constexpr uint32_t kFrameMagic = 0x42525956;  // "VYRB"
constexpr uint16_t kFrameVersion = 1;

enum FrameType : uint16_t {
    kFrameTransaction = 1,
    kFrameReply = 2,
    kFramePing = 3,
    kFramePong = 4,
};

inline FrameHeader makeHeader(FrameType type) {
    FrameHeader h{};
    h.magic = kFrameMagic;
    h.version = kFrameVersion;
    h.type = type;
    return h;
}

// A transaction's data (with its object table) may not be larger than this;
// a bigger frame closes the connection.
constexpr size_t kMaxFrameData = 1u << 20;
constexpr size_t kMaxFrameObjects = kMaxFrameData / sizeof(FlatBinder);

// Parcel contents in the form a frame carries them. A parcel without binder
// objects to fill in is sent from its own bytes (`borrowed`), not copied.
struct WireParcel {
    ParcelBytes data;
    std::vector<uint32_t> offsets;
    const ParcelBytes* borrowed = nullptr;

    const ParcelBytes& bytes() const { return borrowed != nullptr ? *borrowed : data; }
};

// Access to a parcel's insides for the transport.
struct ParcelWire {
    // Copies the data, turning every binder object into a filled record (local
    // objects are exported on the way). BAD_VALUE when the parcel is too big.
    static status_t flatten(const Parcel& p, WireParcel* out, std::vector<sp<IBinder>>* localObjects);
    // The same for sending at once: with no record to fill in, the data is
    // borrowed from the parcel (`borrowed`), which must then outlive `out` unchanged.
    static status_t prepare(const Parcel& p, WireParcel* out, std::vector<sp<IBinder>>* localObjects);
    // Loads received data; false when the object table is malformed.
    static bool load(Parcel* p, ParcelBytes&& data, const std::vector<uint32_t>& offsets);
};

// Provided by the transport.
sp<IBinder> binderForRecord(uint64_t endpoint, uint64_t node);
// Fills the record fields for an object; local objects are exported.
bool recordForBinder(const sp<IBinder>& binder, uint64_t* endpoint, uint64_t* node);

}  // namespace detail
}  // namespace android
