#include "npt_string.h"

#include <cstring>

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

NPT_String NPT_String::SubString(unsigned int first, unsigned int length) const {
    if (first >= m_text.size()) {
        return NPT_String();
    }
    return NPT_String(m_text.substr(first, length));
}

NPT_String NPT_String::SubString(unsigned int first) const {
    return SubString(first, GetLength());
}

std::vector<NPT_String> NPT_String::Split(const char* separator) const {
    std::vector<NPT_String> parts;
    size_t sepLen = separator != nullptr ? std::strlen(separator) : 0;
    if (sepLen == 0) {
        parts.push_back(*this);
        return parts;
    }
    size_t from = 0;
    for (;;) {
        size_t at = m_text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(NPT_String(m_text.substr(from)));
            return parts;
        }
        parts.push_back(NPT_String(m_text.substr(from, at - from)));
        from = at + sepLen;
    }
}

int NPT_String::Compare(const char* other, bool ignoreCase) const {
    const char* a = m_text.c_str();
    const char* b = other != nullptr ? other : "";
    for (;; ++a, ++b) {
        char x = ignoreCase ? lower(*a) : *a;
        char y = ignoreCase ? lower(*b) : *b;
        if (x != y || x == '\0') {
            return static_cast<unsigned char>(x) - static_cast<unsigned char>(y);
        }
    }
}

bool NPT_String::StartsWith(const char* prefix, bool ignoreCase) const {
    size_t n = prefix != nullptr ? std::strlen(prefix) : 0;
    if (n > m_text.size()) {
        return false;
    }
    return NPT_String(m_text.substr(0, n)).Compare(prefix, ignoreCase) == 0;
}

int NPT_String::Find(const char* text, unsigned int start, bool ignoreCase) const {
    size_t n = text != nullptr ? std::strlen(text) : 0;
    for (size_t i = start; i + n <= m_text.size(); ++i) {
        if (NPT_String(m_text.substr(i, n)).Compare(text, ignoreCase) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

NPT_String& NPT_String::operator+=(const char* text) {
    if (text != nullptr) {
        m_text += text;
    }
    return *this;
}
