#include "VyrParamEncoder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// An integer literal (decimal, 0x hex, leading-0 octal) that fits 32 bits.
bool toInt32(const std::string& word, int32_t* out) {
    if (word.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) {
        return false;
    }
    *out = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

template <typename T>
bool toFloating(const std::string& word, T (*conv)(const char*, char**), T* out) {
    if (word.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    T v = conv(word.c_str(), &end);
    if (errno == ERANGE || *end != '\0') {
        return false;
    }
    *out = v;
    return true;
}

}  // namespace

int encodeParams(const std::string& format, const std::string& words, android::Parcel& request) {
    std::istringstream in(words);
    std::vector<std::string> list;
    for (std::string w; in >> w;) {
        list.push_back(w);
    }
    size_t next = 0;
    auto word = [&](std::string* w) {
        if (next >= list.size()) {
            return false;
        }
        *w = list[next++];
        return true;
    };
    for (char letter : format) {
        std::string w;
        switch (letter) {
            case 'd':
            case 'D': {
                int32_t v;
                if (!word(&w) || !toInt32(w, &v)) {
                    return VYR_PARAM_PARSE_ERR;
                }
                if (letter == 'd') {
                    request.writeInt32(v);
                } else {
                    request.writeInt64(static_cast<int64_t>(v));
                }
                break;
            }
            case 'f': {
                float v;
                if (!word(&w) || !toFloating<float>(w, std::strtof, &v)) {
                    return VYR_PARAM_PARSE_ERR;
                }
                request.writeFloat(v);
                break;
            }
            case 'F': {
                double v;
                if (!word(&w) || !toFloating<double>(w, std::strtod, &v)) {
                    return VYR_PARAM_PARSE_ERR;
                }
                request.writeDouble(v);
                break;
            }
            case 's':
                if (!word(&w)) {
                    return VYR_PARAM_PARSE_ERR;
                }
                request.writeCString(w.c_str());
                break;
            case 'S':
                break;
            case 'A': {
                int32_t address, count;
                if (!word(&w) || !toInt32(w, &address) || !word(&w) || !toInt32(w, &count) || count < 0 ||
                    static_cast<size_t>(count) > list.size() - next) {
                    return VYR_PARAM_PARSE_ERR;
                }
                std::vector<int32_t> values(count);
                for (int32_t i = 0; i < count; ++i) {
                    if (!word(&w) || !toInt32(w, &values[i])) {
                        return VYR_PARAM_PARSE_ERR;
                    }
                }
                request.writeInt32(address);
                request.writeInt32(count);
                for (int32_t v : values) {
                    request.writeInt32(v);
                }
                return VYR_PARAM_OK;  // a complete array ends the argument list
            }
            default:
                return VYR_PARAM_FORMAT_ERR;
        }
    }
    return VYR_PARAM_OK;
}
