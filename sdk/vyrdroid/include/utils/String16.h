#pragma once
// 16-bit (UTF-16) string of the binder port: service names and interface tokens.
#include <cstddef>
#include <string>

namespace android {

class String8;

class String16 {
public:
    String16() = default;
    // Implicit on purpose: callers pass literals where a String16 is expected.
    String16(const char* utf8);
    String16(const char* utf8, size_t len);
    String16(const char16_t* s);
    String16(const char16_t* s, size_t len);
    String16(const std::u16string& s) : m_str(s) {}
    explicit String16(const String8& s);

    const char16_t* c_str() const { return m_str.c_str(); }
    const char16_t* string() const { return m_str.c_str(); }
    size_t size() const { return m_str.size(); }
    size_t length() const { return m_str.size(); }
    bool isEmpty() const { return m_str.empty(); }
    const std::u16string& stdString() const { return m_str; }

    void setTo(const String16& o) { m_str = o.m_str; }
    void setTo(const char16_t* s, size_t len) { m_str.assign(s ? s : u"", s ? len : 0); }
    String16& append(const String16& o) {
        m_str += o.m_str;
        return *this;
    }
    String16& operator+=(const String16& o) { return append(o); }

    bool startsWith(const String16& prefix) const {
        return m_str.compare(0, prefix.size(), prefix.m_str) == 0;
    }
    int compare(const String16& o) const { return m_str.compare(o.m_str); }
    bool operator==(const String16& o) const { return m_str == o.m_str; }
    bool operator!=(const String16& o) const { return m_str != o.m_str; }
    bool operator<(const String16& o) const { return m_str < o.m_str; }

private:
    std::u16string m_str;
};

}  // namespace android
