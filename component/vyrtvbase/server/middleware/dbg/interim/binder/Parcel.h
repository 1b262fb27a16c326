#pragma once
// Interim byte codec with the Parcel calls the shell uses, until the binder
// port lands in sdk/vyrdroid (then this folder goes away).
#include <cstdint>
#include <cstring>
#include <vector>

namespace android {

class Parcel {
public:
    const uint8_t* data() const { return m_data.data(); }
    size_t dataSize() const { return m_data.size(); }
    size_t dataAvail() const { return m_data.size() - m_pos; }
    size_t dataPosition() const { return m_pos; }
    int setData(const uint8_t* buffer, size_t len) {
        m_data.assign(buffer, buffer + len);
        m_pos = 0;
        return 0;
    }
    int writeInt32(int32_t v) { return put(&v, 4); }
    int writeInt64(int64_t v) { return put(&v, 8); }
    int writeFloat(float v) { return put(&v, 4); }
    int writeDouble(double v) { return put(&v, 8); }
    int writeCString(const char* s) { return put(s, std::strlen(s) + 1); }
    int32_t readInt32() const { int32_t v = 0; get(&v, 4); return v; }
    int64_t readInt64() const { int64_t v = 0; get(&v, 8); return v; }
    float readFloat() const { float v = 0; get(&v, 4); return v; }
    double readDouble() const { double v = 0; get(&v, 8); return v; }
    const char* readCString() const {
        const uint8_t* p = m_data.data() + m_pos;
        const void* nul = std::memchr(p, 0, dataAvail());
        if (nul == nullptr) {
            return nullptr;
        }
        size_t len = static_cast<const uint8_t*>(nul) - p + 1;
        m_pos += pad(len);
        if (m_pos > m_data.size()) {
            m_pos = m_data.size();
        }
        return reinterpret_cast<const char*>(p);
    }

private:
    static size_t pad(size_t n) { return (n + 3) & ~size_t(3); }
    int put(const void* p, size_t n) {
        size_t at = m_data.size();
        m_data.resize(at + pad(n), 0);
        std::memcpy(&m_data[at], p, n);
        return 0;
    }
    void get(void* out, size_t n) const {
        if (dataAvail() < n) {
            return;
        }
        std::memcpy(out, &m_data[m_pos], n);
        m_pos += pad(n);
    }
    std::vector<uint8_t> m_data;
    mutable size_t m_pos = 0;
};

}  // namespace android
