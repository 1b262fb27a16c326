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
    String16(const std::u16string& s) : mStr(s) {}
    explicit String16(const String8& s);

    const char16_t* c_str() const { return mStr.c_str(); }
    const char16_t* string() const { return mStr.c_str(); }
    size_t size() const { return mStr.size(); }
    size_t length() const { return mStr.size(); }
    bool isEmpty() const { return mStr.empty(); }
    const std::u16string& stdString() const { return mStr; }

    void setTo(const String16& o) { mStr = o.mStr; }
    void setTo(const char16_t* s, size_t len) { mStr.assign(s ? s : u"", s ? len : 0); }
    String16& append(const String16& o) {
        mStr += o.mStr;
        return *this;
    }
    String16& operator+=(const String16& o) { return append(o); }

    bool startsWith(const String16& prefix) const { return mStr.compare(0, prefix.size(), prefix.mStr) == 0; }
    int compare(const String16& o) const { return mStr.compare(o.mStr); }
    bool operator==(const String16& o) const { return mStr == o.mStr; }
    bool operator!=(const String16& o) const { return mStr != o.mStr; }
    bool operator<(const String16& o) const { return mStr < o.mStr; }

private:
    std::u16string mStr;
};

}  // namespace android
