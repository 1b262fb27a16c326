// Lookups of the ini dictionary; keys are compared in lower case.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "iniparser_text.h"
#include "vyrhal_iniparser.h"

namespace vyrhalini {

void lowerCopy(const char* in, char* out, size_t maxChars) {
    size_t i = 0;
    for (; in[i] != 0 && i < maxChars; ++i) {
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(in[i])));
    }
    out[i] = 0;
}

char* strip(char* s) {
    char* start = s;
    while (*start != 0 && std::isspace(static_cast<unsigned char>(*start))) {
        ++start;
    }
    size_t len = std::strlen(start);
    while (len > 0 && std::isspace(static_cast<unsigned char>(start[len - 1]))) {
        --len;
    }
    std::memmove(s, start, len);
    s[len] = 0;
    return s;
}

}  // namespace vyrhalini

using vyrhalini::lowerCopy;

namespace {

// Marks "absent" apart from a present key without value.
const char kInvalidKey[] = "\x01invalid-key";

std::string lowered(const char* key, size_t maxChars) {
    std::string out(maxChars + 1, '\0');
    lowerCopy(key, &out[0], maxChars);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Value text of a key; null when absent or without value.
const char* valueText(const dictionary* d, const char* key) {
    const char* v = vyrhalxx_iniparser_getstring(d, key, kInvalidKey);
    return v == kInvalidKey ? nullptr : v;
}

// Keys "<section>:..." in slot order, given the lower-cased section prefix.
template <typename Fn>
void forSectionKeys(const dictionary* d, const std::string& prefix, Fn fn) {
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr && std::strncmp(d->key[i], prefix.c_str(), prefix.size()) == 0) {
            fn(i);
        }
    }
}

}  // namespace

extern "C" int vyrhalxx_iniparser_getnsec(const dictionary* d) {
    if (d == nullptr) {
        return -1;
    }
    int count = 0;
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr && std::strchr(d->key[i], ':') == nullptr) {
            ++count;
        }
    }
    return count;
}

extern "C" const char* vyrhalxx_iniparser_getsecname(const dictionary* d, int n) {
    if (d == nullptr || n < 0) {
        return nullptr;
    }
    int found = 0;
    for (ssize_t i = 0; i < d->size; ++i) {
        if (d->key[i] != nullptr && std::strchr(d->key[i], ':') == nullptr) {
            if (found == n) {
                return d->key[i];
            }
            ++found;
        }
    }
    return nullptr;
}

extern "C" int vyrhalxx_iniparser_getsecnkeys(const dictionary* d, const char* s) {
    if (d == nullptr || s == nullptr || !vyrhalxx_iniparser_find_entry(d, s)) {
        return 0;
    }
    int count = 0;
    forSectionKeys(d, lowered(s, vyrhalini::kGetterKeyChars) + ":", [&count](ssize_t) { ++count; });
    return count;
}

extern "C" const char** vyrhalxx_iniparser_getseckeys(const dictionary* d, const char* s, const char** keys) {
    if (d == nullptr || s == nullptr || keys == nullptr || !vyrhalxx_iniparser_find_entry(d, s)) {
        return nullptr;
    }
    int j = 0;
    forSectionKeys(d, lowered(s, vyrhalini::kGetterKeyChars) + ":",
                   [&](ssize_t i) { keys[j++] = d->key[i]; });
    return keys;
}

extern "C" const char* vyrhalxx_iniparser_getstring(const dictionary* d, const char* key, const char* def) {
    if (d == nullptr || key == nullptr) {
        return def;
    }
    char lc[vyrhalini::kWorkBuf];
    lowerCopy(key, lc, vyrhalini::kGetterKeyChars);
    return vyrhalxx_dictionary_get(d, lc, def);
}

// A key that exists without a value (a section name) gives the default, as absent keys do.
extern "C" long int vyrhalxx_iniparser_getlongint(const dictionary* d, const char* key, long int notfound) {
    const char* v = valueText(d, key);
    return v != nullptr ? std::strtol(v, nullptr, 0) : notfound;
}

extern "C" int vyrhalxx_iniparser_getint(const dictionary* d, const char* key, int notfound) {
    const char* v = valueText(d, key);
    return v != nullptr ? static_cast<int>(std::strtol(v, nullptr, 0)) : notfound;
}

extern "C" double vyrhalxx_iniparser_getdouble(const dictionary* d, const char* key, double notfound) {
    const char* v = valueText(d, key);
    return v != nullptr ? std::strtod(v, nullptr) : notfound;
}

extern "C" int vyrhalxx_iniparser_getboolean(const dictionary* d, const char* key, int notfound) {
    const char* v = valueText(d, key);
    if (v == nullptr) {
        return notfound;
    }
    switch (v[0]) {
        case '1':
        case 'y':
        case 'Y':
        case 't':
        case 'T':
            return 1;
        case '0':
        case 'n':
        case 'N':
        case 'f':
        case 'F':
            return 0;
        default:
            return notfound;
    }
}

extern "C" int vyrhalxx_iniparser_find_entry(const dictionary* d, const char* entry) {
    return vyrhalxx_iniparser_getstring(d, entry, kInvalidKey) != kInvalidKey ? 1 : 0;
}

extern "C" int vyrhalxx_iniparser_set(dictionary* d, const char* entry, const char* val) {
    if (entry == nullptr) {
        return -1;
    }
    char lc[vyrhalini::kWorkBuf];
    lowerCopy(entry, lc, vyrhalini::kSetKeyChars);
    return vyrhalxx_dictionary_set(d, lc, val);
}

extern "C" void vyrhalxx_iniparser_unset(dictionary* d, const char* entry) {
    if (entry == nullptr) {
        return;
    }
    char lc[vyrhalini::kWorkBuf];
    lowerCopy(entry, lc, vyrhalini::kSetKeyChars);
    vyrhalxx_dictionary_unset(d, lc);
}
