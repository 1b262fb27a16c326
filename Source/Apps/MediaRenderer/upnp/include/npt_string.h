#pragma once
// The text type the renderer's UPnP layer hands around (URIs, action arguments).
#include <string>
#include <vector>

class NPT_String {
public:
    NPT_String() = default;
    NPT_String(const char* text) : m_text(text != nullptr ? text : "") {}
    NPT_String(const char* text, unsigned int length)
        : m_text(text != nullptr ? text : "", text ? length : 0) {}
    NPT_String(const std::string& text) : m_text(text) {}

    const char* GetChars() const { return m_text.c_str(); }
    unsigned int GetLength() const { return static_cast<unsigned int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    operator const char*() const { return m_text.c_str(); }

    // Up to `length` characters from `first`; empty when `first` is past the end.
    NPT_String SubString(unsigned int first, unsigned int length) const;
    NPT_String SubString(unsigned int first) const;
    NPT_String Left(unsigned int length) const { return SubString(0, length); }

    // The parts between separators, empty parts included ("a::b" gives "a", "", "b").
    std::vector<NPT_String> Split(const char* separator) const;

    // <0, 0 or >0 like strcmp; ASCII letters compared without case when asked.
    int Compare(const char* other, bool ignoreCase = false) const;
    bool StartsWith(const char* prefix, bool ignoreCase = false) const;
    // Index of the first `text` at or after `start`, or -1.
    int Find(const char* text, unsigned int start = 0, bool ignoreCase = false) const;

    bool operator==(const char* other) const { return Compare(other) == 0; }
    bool operator!=(const char* other) const { return Compare(other) != 0; }
    bool operator==(const NPT_String& other) const { return m_text == other.m_text; }
    bool operator!=(const NPT_String& other) const { return m_text != other.m_text; }
    NPT_String& operator+=(const char* text);

private:
    std::string m_text;
};
