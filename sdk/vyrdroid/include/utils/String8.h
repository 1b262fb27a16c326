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
    String8(const char* s) : mStr(s ? s : "") {}
    String8(const char* s, size_t len) : mStr(s ? std::string(s, len) : std::string()) {}
    String8(const std::string& s) : mStr(s) {}
    explicit String8(const String16& s);
    explicit String8(const char16_t* s);
    String8(const char16_t* s, size_t len);

    static String8 format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static String8 formatV(const char* fmt, va_list args);

    const char* c_str() const { return mStr.c_str(); }
    const char* string() const { return mStr.c_str(); }
    operator const char*() const { return mStr.c_str(); }
    size_t size() const { return mStr.size(); }
    size_t length() const { return mStr.size(); }
    size_t bytes() const { return mStr.size(); }
    bool isEmpty() const { return mStr.empty(); }
    const std::string& stdString() const { return mStr; }

    void clear() { mStr.clear(); }
    void setTo(const char* s) { mStr = s ? s : ""; }
    void setTo(const char* s, size_t len) { mStr.assign(s ? s : "", s ? len : 0); }
    void setTo(const String8& s) { mStr = s.mStr; }
    void append(const char* s) { mStr += s ? s : ""; }
    void append(const char* s, size_t len) {
        if (s) mStr.append(s, len);
    }
    void append(const String8& s) { mStr += s.mStr; }
    int appendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    int appendFormatV(const char* fmt, va_list args);

    String8& operator+=(const String8& o) {
        mStr += o.mStr;
        return *this;
    }
    String8& operator+=(const char* o) {
        append(o);
        return *this;
    }
    String8 operator+(const String8& o) const { return String8(mStr + o.mStr); }

    int compare(const String8& o) const { return mStr.compare(o.mStr); }
    bool operator==(const String8& o) const { return mStr == o.mStr; }
    bool operator!=(const String8& o) const { return mStr != o.mStr; }
    bool operator<(const String8& o) const { return mStr < o.mStr; }
    bool operator==(const char* o) const { return mStr == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }

    ssize_t find(const char* other, size_t start = 0) const;

private:
    std::string mStr;
};

}  // namespace android
