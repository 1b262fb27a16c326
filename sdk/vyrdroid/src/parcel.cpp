#include <binder/Parcel.h>

#include <algorithm>
#include <cstring>

#include <binder/IBinder.h>

#include "binder/wire_format.h"

namespace android {

namespace {
constexpr size_t pad4(size_t n) {
    return (n + 3) & ~static_cast<size_t>(3);
}
constexpr size_t kRecordSize = sizeof(detail::FlatBinder);
// Far above the frame cap, but keeps a size computation from wrapping.
constexpr size_t kMaxParcelSize = static_cast<size_t>(INT32_MAX);
}  // namespace

Parcel::Parcel() = default;
Parcel::~Parcel() = default;

const uint8_t* Parcel::data() const {
    return mData.data();
}
size_t Parcel::dataSize() const {
    return mData.size();
}
size_t Parcel::dataAvail() const {
    return mData.size() - mDataPos;
}
size_t Parcel::dataPosition() const {
    return mDataPos;
}
size_t Parcel::dataCapacity() const {
    return mData.capacity();
}
size_t Parcel::objectsCount() const {
    return mObjects.size();
}

status_t Parcel::setDataSize(size_t size) {
    if (size > kMaxParcelSize) {
        return BAD_VALUE;
    }
    if (size < mData.size()) {
        dropObjectsIn(size, mData.size());
    }
    mData.resize(size, 0);
    if (mDataPos > size) {
        mDataPos = size;
    }
    return NO_ERROR;
}

void Parcel::setDataPosition(size_t pos) const {
    mDataPos = std::min(pos, mData.size());
}

status_t Parcel::setDataCapacity(size_t size) {
    if (size > kMaxParcelSize) {
        return BAD_VALUE;
    }
    mData.reserve(size);
    return NO_ERROR;
}

status_t Parcel::setData(const uint8_t* buffer, size_t len) {
    if (len > kMaxParcelSize || (buffer == nullptr && len > 0)) {
        return BAD_VALUE;
    }
    freeData();
    if (len > 0) {
        mData.assign(buffer, buffer + len);
    }
    return NO_ERROR;
}

void Parcel::freeData() {
    mData.clear();
    mData.shrink_to_fit();
    mDataPos = 0;
    mObjects.clear();
    mObjectRefs.clear();
}

void Parcel::dropObjectsIn(size_t start, size_t end) {
    for (size_t i = mObjects.size(); i-- > 0;) {
        size_t off = mObjects[i];
        if (off < end && off + kRecordSize > start) {
            mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(i));
            mObjectRefs.erase(mObjectRefs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Parcel::addObject(size_t offset, const sp<IBinder>& binder) {
    auto it = std::lower_bound(mObjects.begin(), mObjects.end(), offset);
    auto idx = it - mObjects.begin();
    mObjects.insert(it, offset);
    mObjectRefs.insert(mObjectRefs.begin() + idx, binder);
}

uint8_t* Parcel::reserve(size_t padded) {
    if (padded > kMaxParcelSize - mDataPos) {
        return nullptr;
    }
    size_t end = mDataPos + padded;
    if (mDataPos < mData.size()) {
        // Overwriting: records in the overwritten range are no longer objects.
        dropObjectsIn(mDataPos, end);
    }
    if (end > mData.size()) {
        if (end > mData.capacity()) {
            mData.reserve(std::max(end, mData.capacity() * 2));
        }
        mData.resize(end, 0);
    }
    uint8_t* p = mData.data() + mDataPos;
    mDataPos = end;
    return p;
}

status_t Parcel::writeAligned(const void* p, size_t len) {
    size_t padded = pad4(len);
    uint8_t* dst = reserve(padded);
    if (dst == nullptr) {
        return NO_MEMORY;
    }
    if (len > 0) {
        std::memcpy(dst, p, len);
    }
    std::memset(dst + len, 0, padded - len);
    return NO_ERROR;
}

status_t Parcel::appendFrom(const Parcel* parcel, size_t start, size_t len) {
    if (parcel == nullptr || start > parcel->dataSize() || len > parcel->dataSize() - start) {
        return BAD_VALUE;
    }
    if (len == 0) {
        return NO_ERROR;
    }
    // Copy first: the source may be this parcel.
    std::vector<uint8_t> bytes(parcel->mData.begin() + static_cast<std::ptrdiff_t>(start),
                               parcel->mData.begin() + static_cast<std::ptrdiff_t>(start + len));
    std::vector<std::pair<size_t, sp<IBinder>>> objects;
    for (size_t i = 0; i < parcel->mObjects.size(); ++i) {
        size_t off = parcel->mObjects[i];
        if (off >= start && off + kRecordSize <= start + len) {
            objects.emplace_back(off - start, parcel->mObjectRefs[i]);
        }
    }
    size_t base = mDataPos;
    uint8_t* dst = reserve(len);
    if (dst == nullptr) {
        return NO_MEMORY;
    }
    std::memcpy(dst, bytes.data(), len);
    for (auto& o : objects) {
        addObject(base + o.first, o.second);
    }
    return NO_ERROR;
}

status_t Parcel::write(const void* data, size_t len) {
    if (data == nullptr && len > 0) {
        return BAD_VALUE;
    }
    return writeAligned(data, len);
}

void* Parcel::writeInplace(size_t len) {
    size_t padded = pad4(len);
    if (padded < len) {
        return nullptr;
    }
    uint8_t* dst = reserve(padded);
    if (dst != nullptr) {
        std::memset(dst, 0, padded);
    }
    return dst;
}

status_t Parcel::writeInt32(int32_t val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeUint32(uint32_t val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeInt64(int64_t val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeUint64(uint64_t val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeFloat(float val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeDouble(double val) {
    return writeAligned(&val, sizeof val);
}
status_t Parcel::writeBool(bool val) {
    return writeInt32(val ? 1 : 0);
}
status_t Parcel::writeChar(char16_t val) {
    return writeInt32(static_cast<int32_t>(val));
}
status_t Parcel::writeByte(int8_t val) {
    return writeInt32(static_cast<int32_t>(val));
}

status_t Parcel::writeCString(const char* str) {
    if (str == nullptr) {
        return BAD_VALUE;
    }
    return writeAligned(str, std::strlen(str) + 1);
}

status_t Parcel::writeString8(const char* str, size_t len) {
    if ((str == nullptr && len > 0) || len > kMaxParcelSize / 2) {
        return BAD_VALUE;
    }
    status_t err = writeInt32(static_cast<int32_t>(len));
    if (err != NO_ERROR) {
        return err;
    }
    uint8_t* dst = reserve(pad4(len + 1));
    if (dst == nullptr) {
        return NO_MEMORY;
    }
    if (len > 0) {
        std::memcpy(dst, str, len);
    }
    std::memset(dst + len, 0, pad4(len + 1) - len);
    return NO_ERROR;
}

status_t Parcel::writeString8(const String8& str) {
    return writeString8(str.c_str(), str.size());
}

status_t Parcel::writeString16(const char16_t* str, size_t len) {
    if (str == nullptr) {
        return writeInt32(-1);
    }
    if (len > kMaxParcelSize / 4) {
        return BAD_VALUE;
    }
    status_t err = writeInt32(static_cast<int32_t>(len));
    if (err != NO_ERROR) {
        return err;
    }
    size_t bytes = (len + 1) * sizeof(char16_t);
    uint8_t* dst = reserve(pad4(bytes));
    if (dst == nullptr) {
        return NO_MEMORY;
    }
    std::memcpy(dst, str, len * sizeof(char16_t));
    std::memset(dst + len * sizeof(char16_t), 0, pad4(bytes) - len * sizeof(char16_t));
    return NO_ERROR;
}

status_t Parcel::writeString16(const String16& str) {
    return writeString16(str.c_str(), str.size());
}

status_t Parcel::writeInterfaceToken(const String16& interface) {
    status_t err = writeInt32(0);
    return err == NO_ERROR ? writeString16(interface) : err;
}

status_t Parcel::writeStrongBinder(const sp<IBinder>& val) {
    size_t at = mDataPos;
    detail::FlatBinder rec{};
    rec.type = val != nullptr ? detail::kFlatBinder : detail::kFlatNull;
    // Endpoint and node are filled when the parcel leaves the process.
    status_t err = writeAligned(&rec, sizeof rec);
    if (err == NO_ERROR) {
        addObject(at, val);
    }
    return err;
}

const uint8_t* Parcel::take(size_t padded) const {
    if (padded > mData.size() - mDataPos) {
        mDataPos = mData.size();
        return nullptr;
    }
    const uint8_t* p = mData.data() + mDataPos;
    mDataPos += padded;
    return p;
}

status_t Parcel::readAligned(void* out, size_t len) const {
    const uint8_t* p = take(pad4(len));
    if (p == nullptr) {
        std::memset(out, 0, len);
        return NOT_ENOUGH_DATA;
    }
    std::memcpy(out, p, len);
    return NO_ERROR;
}

status_t Parcel::read(void* outData, size_t len) const {
    if (outData == nullptr && len > 0) {
        return BAD_VALUE;
    }
    if (pad4(len) < len) {
        return BAD_VALUE;
    }
    return readAligned(outData, len);
}

const void* Parcel::readInplace(size_t len) const {
    if (pad4(len) < len) {
        return nullptr;
    }
    return take(pad4(len));
}

namespace {
template <typename T>
T readValue(const Parcel& p, status_t (Parcel::*fn)(T*) const) {
    T v{};
    (p.*fn)(&v);
    return v;
}
}  // namespace

status_t Parcel::readInt32(int32_t* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
int32_t Parcel::readInt32() const {
    return readValue<int32_t>(*this, &Parcel::readInt32);
}
status_t Parcel::readUint32(uint32_t* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
uint32_t Parcel::readUint32() const {
    return readValue<uint32_t>(*this, &Parcel::readUint32);
}
status_t Parcel::readInt64(int64_t* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
int64_t Parcel::readInt64() const {
    return readValue<int64_t>(*this, &Parcel::readInt64);
}
status_t Parcel::readUint64(uint64_t* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
uint64_t Parcel::readUint64() const {
    return readValue<uint64_t>(*this, &Parcel::readUint64);
}
status_t Parcel::readFloat(float* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
float Parcel::readFloat() const {
    return readValue<float>(*this, &Parcel::readFloat);
}
status_t Parcel::readDouble(double* pArg) const {
    return readAligned(pArg, sizeof *pArg);
}
double Parcel::readDouble() const {
    return readValue<double>(*this, &Parcel::readDouble);
}

status_t Parcel::readBool(bool* pArg) const {
    int32_t v = 0;
    status_t err = readInt32(&v);
    *pArg = v != 0;
    return err;
}
bool Parcel::readBool() const {
    return readValue<bool>(*this, &Parcel::readBool);
}

status_t Parcel::readChar(char16_t* pArg) const {
    int32_t v = 0;
    status_t err = readInt32(&v);
    *pArg = static_cast<char16_t>(v);
    return err;
}
char16_t Parcel::readChar() const {
    return readValue<char16_t>(*this, &Parcel::readChar);
}

status_t Parcel::readByte(int8_t* pArg) const {
    int32_t v = 0;
    status_t err = readInt32(&v);
    *pArg = static_cast<int8_t>(v);
    return err;
}
int8_t Parcel::readByte() const {
    return readValue<int8_t>(*this, &Parcel::readByte);
}

const char* Parcel::readCString() const {
    size_t avail = dataAvail();
    const uint8_t* start = mData.data() + mDataPos;
    const void* nul = avail > 0 ? std::memchr(start, 0, avail) : nullptr;
    if (nul == nullptr) {
        mDataPos = mData.size();
        return nullptr;
    }
    size_t len = static_cast<size_t>(static_cast<const uint8_t*>(nul) - start);
    mDataPos += std::min(pad4(len + 1), avail);
    return reinterpret_cast<const char*>(start);
}

status_t Parcel::readString8(String8* pArg) const {
    int32_t len = 0;
    status_t err = readInt32(&len);
    pArg->clear();
    if (err != NO_ERROR) {
        return err;
    }
    if (len < 0) {
        mDataPos = mData.size();
        return BAD_VALUE;
    }
    size_t n = static_cast<size_t>(len);
    if (n + 1 > dataAvail()) {
        mDataPos = mData.size();
        return NOT_ENOUGH_DATA;
    }
    const uint8_t* p = mData.data() + mDataPos;
    if (p[n] != 0) {
        mDataPos = mData.size();
        return BAD_VALUE;
    }
    pArg->setTo(reinterpret_cast<const char*>(p), n);
    mDataPos += std::min(pad4(n + 1), dataAvail());
    return NO_ERROR;
}

String8 Parcel::readString8() const {
    String8 s;
    readString8(&s);
    return s;
}

const char16_t* Parcel::readString16Inplace(size_t* outLen) const {
    *outLen = 0;
    int32_t len = 0;
    if (readInt32(&len) != NO_ERROR || len < 0) {
        if (len < -1) {
            mDataPos = mData.size();
        }
        return nullptr;
    }
    size_t n = static_cast<size_t>(len);
    size_t bytes = (n + 1) * sizeof(char16_t);
    if (n > kMaxParcelSize / 4 || bytes > dataAvail()) {
        mDataPos = mData.size();
        return nullptr;
    }
    const uint8_t* p = mData.data() + mDataPos;
    char16_t last;
    std::memcpy(&last, p + n * sizeof(char16_t), sizeof last);
    if (last != 0) {
        mDataPos = mData.size();
        return nullptr;
    }
    mDataPos += std::min(pad4(bytes), dataAvail());
    *outLen = n;
    // The buffer is only 4-byte aligned at its start, which suffices for char16_t.
    return reinterpret_cast<const char16_t*>(p);
}

status_t Parcel::readString16(String16* pArg) const {
    size_t n = 0;
    size_t before = mDataPos;
    const char16_t* s = readString16Inplace(&n);
    if (s == nullptr) {
        *pArg = String16();
        return before + 4 <= mData.size() && mDataPos == before + 4 ? UNEXPECTED_NULL : NOT_ENOUGH_DATA;
    }
    *pArg = String16(s, n);
    return NO_ERROR;
}

String16 Parcel::readString16() const {
    String16 s;
    readString16(&s);
    return s;
}

bool Parcel::enforceInterface(const String16& interface, IPCThreadState*) const {
    int32_t policy = 0;
    if (readInt32(&policy) != NO_ERROR) {
        return false;
    }
    size_t n = 0;
    const char16_t* s = readString16Inplace(&n);
    return s != nullptr && n == interface.size() &&
           std::memcmp(s, interface.c_str(), n * sizeof(char16_t)) == 0;
}

bool Parcel::checkInterface(IBinder* binder) const {
    return binder != nullptr && enforceInterface(binder->getInterfaceDescriptor());
}

status_t Parcel::readStrongBinder(sp<IBinder>* val) const {
    val->clear();
    size_t at = mDataPos;
    const uint8_t* p = take(kRecordSize);
    if (p == nullptr) {
        return NOT_ENOUGH_DATA;
    }
    auto it = std::lower_bound(mObjects.begin(), mObjects.end(), at);
    if (it == mObjects.end() || *it != at) {
        // Plain bytes that happen to sit here are never taken for a binder.
        return BAD_TYPE;
    }
    size_t idx = static_cast<size_t>(it - mObjects.begin());
    if (mObjectRefs[idx] == nullptr) {
        detail::FlatBinder rec;
        std::memcpy(&rec, p, sizeof rec);
        if (rec.type != detail::kFlatBinder) {
            return rec.type == detail::kFlatNull ? NO_ERROR : BAD_TYPE;
        }
        mObjectRefs[idx] = detail::binderForRecord(rec.endpoint, rec.node);
    }
    *val = mObjectRefs[idx];
    return NO_ERROR;
}

sp<IBinder> Parcel::readStrongBinder() const {
    sp<IBinder> b;
    readStrongBinder(&b);
    return b;
}

namespace detail {

status_t ParcelWire::flatten(const Parcel& p, WireParcel* out, std::vector<sp<IBinder>>* localObjects) {
    status_t err = prepare(p, out, localObjects);
    if (err == NO_ERROR && out->borrowed != nullptr) {
        out->data = *out->borrowed;
        out->borrowed = nullptr;
    }
    return err;
}

status_t ParcelWire::prepare(const Parcel& p, WireParcel* out, std::vector<sp<IBinder>>* localObjects) {
    if (p.mData.size() + p.mObjects.size() * sizeof(uint32_t) > kMaxFrameData) {
        return BAD_VALUE;
    }
    out->offsets.clear();
    out->borrowed = &p.mData;
    for (size_t i = 0; i < p.mObjects.size(); ++i) {
        size_t off = p.mObjects[i];
        const sp<IBinder>& b = p.mObjectRefs[i];
        if (b != nullptr) {
            if (out->borrowed != nullptr) {
                out->data = p.mData;  // records to fill in: a copy of our own
                out->borrowed = nullptr;
            }
            FlatBinder rec{};
            rec.type = kFlatBinder;
            if (!recordForBinder(b, &rec.endpoint, &rec.node)) {
                return FAILED_TRANSACTION;
            }
            std::memcpy(out->data.data() + off, &rec, sizeof rec);
            if (b->localBinder() != nullptr && localObjects != nullptr) {
                localObjects->push_back(b);
            }
        }
        out->offsets.push_back(static_cast<uint32_t>(off));
    }
    return NO_ERROR;
}

bool ParcelWire::load(Parcel* p, ParcelBytes&& data, const std::vector<uint32_t>& offsets) {
    p->freeData();
    size_t prevEnd = 0;
    for (uint32_t off : offsets) {
        if (off % 4 != 0 || off < prevEnd || off > data.size() || data.size() - off < kRecordSize) {
            return false;
        }
        FlatBinder rec;
        std::memcpy(&rec, data.data() + off, sizeof rec);
        if (rec.type != kFlatBinder && rec.type != kFlatNull) {
            return false;
        }
        prevEnd = off + kRecordSize;
    }
    p->mData = std::move(data);
    for (uint32_t off : offsets) {
        p->mObjects.push_back(off);
        p->mObjectRefs.emplace_back();
    }
    return true;
}

}  // namespace detail
}  // namespace android
