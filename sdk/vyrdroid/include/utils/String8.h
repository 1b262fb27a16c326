#pragma once
// 8-bit (UTF-8) string of the binder port.
#include <cstdarg>
#include <cstddef>
#include <sys/types.h>
#include <string>

namespace android {

class String16;

class String8 {
public:
    String8() = default;
    String8(const char* s) : m_str(s ? s : "") {}
    String8(const char* s, size_t len) : m_str(s ? std::string(s, len) : std::string()) {}
    String8(const std::string& s) : m_str(s) {}
    explicit String8(const String16& s);
    explicit String8(const char16_t* s);
    String8(const char16_t* s, size_t len);

    static String8 format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static String8 formatV(const char* fmt, va_list args);

    const char* c_str() const { return m_str.c_str(); }
    const char* string() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    size_t size() const { return m_str.size(); }
    size_t length() const { return m_str.size(); }
    size_t bytes() const { return m_str.size(); }
    bool isEmpty() const { return m_str.empty(); }
    const std::string& stdString() const { return m_str; }

    void clear() { m_str.clear(); }
    void setTo(const char* s) { m_str = s ? s : ""; }
    void setTo(const char* s, size_t len) { m_str.assign(s ? s : "", s ? len : 0); }
    void setTo(const String8& s) { m_str = s.m_str; }
    void append(const char* s) { m_str += s ? s : ""; }
    void append(const char* s, size_t len) {
        if (s) m_str.append(s, len);
    }
    void append(const String8& s) { m_str += s.m_str; }
    int appendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    int appendFormatV(const char* fmt, va_list args);

    String8& operator+=(const String8& o) {
        m_str += o.m_str;
        return *this;
    }
    String8& operator+=(const char* o) {
        append(o);
        return *this;
    }
    String8 operator+(const String8& o) const { return String8(m_str + o.m_str); }

    int compare(const String8& o) const { return m_str.compare(o.m_str); }
    bool operator==(const String8& o) const { return m_str == o.m_str; }
    bool operator!=(const String8& o) const { return m_str != o.m_str; }
    bool operator<(const String8& o) const { return m_str < o.m_str; }
    bool operator==(const char* o) const { return m_str == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }

    ssize_t find(const char* other, size_t start = 0) const;

private:
    std::string m_str;
};

}  // namespace android
