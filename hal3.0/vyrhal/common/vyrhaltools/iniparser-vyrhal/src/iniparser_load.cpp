// Line-oriented loader: sections, key = value lines, comments, continuation lines.
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "iniparser_text.h"
#include "vyrhost/root_path.h"
#include "vyrhal_iniparser.h"

using vyrhalini::kLineChars;
using vyrhalini::kWorkBuf;
using vyrhalini::lowerCopy;
using vyrhalini::strip;

namespace {

int default_error_callback(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    int n = std::vfprintf(stderr, format, ap);
    va_end(ap);
    return n;
}

int (*g_errorCallback)(const char*, ...) = default_error_callback;

enum LineKind { kEmpty, kComment, kSection, kValue, kError };

// The sscanf patterns are bounded by the work buffers; a joined line never exceeds them.
#define VYR_INI_FIELD "3096"

LineKind classify(const char* input, char* section, char* key, char* value) {
    std::vector<char> copy(input, input + std::strlen(input) + 1);
    char* line = strip(copy.data());
    size_t len = std::strlen(line);
    if (len < 1) {
        return kEmpty;
    }
    if (line[0] == '#' || line[0] == ';') {
        return kComment;
    }
    if (line[0] == '[' && line[len - 1] == ']') {
        section[0] = 0;
        std::sscanf(line, "[%" VYR_INI_FIELD "[^]]", section);
        strip(section);
        lowerCopy(section, section, kWorkBuf - 1);
        return kSection;
    }
    if (std::sscanf(line, "%" VYR_INI_FIELD "[^=] = \"%" VYR_INI_FIELD "[^\"]\"", key, value) == 2 ||
        std::sscanf(line, "%" VYR_INI_FIELD "[^=] = '%" VYR_INI_FIELD "[^']'", key, value) == 2) {
        // Quoted values keep their blanks and comment characters.
        strip(key);
        lowerCopy(key, key, kWorkBuf - 1);
        return kValue;
    }
    if (std::sscanf(line, "%" VYR_INI_FIELD "[^=] = %" VYR_INI_FIELD "[^;#]", key, value) == 2) {
        strip(key);
        lowerCopy(key, key, kWorkBuf - 1);
        strip(value);
        if (std::strcmp(value, "\"\"") == 0 || std::strcmp(value, "''") == 0) {
            value[0] = 0;
        }
        return kValue;
    }
    if (std::sscanf(line, "%" VYR_INI_FIELD "[^=] = %" VYR_INI_FIELD "[;#]", key, value) == 2 ||
        std::sscanf(line, "%" VYR_INI_FIELD "[^=] %" VYR_INI_FIELD "[=]", key, value) == 2) {
        // "key =", "key = ;comment", "key = #comment": an empty value.
        strip(key);
        lowerCopy(key, key, kWorkBuf - 1);
        value[0] = 0;
        return kValue;
    }
    return kError;
}

}  // namespace

extern "C" void vyrhalxx_iniparser_set_error_callback(int (*errback)(const char*, ...)) {
    g_errorCallback = errback != nullptr ? errback : default_error_callback;
}

extern "C" void vyrhalxx_iniparser_freedict(dictionary* d) {
    vyrhalxx_dictionary_del(d);
}

extern "C" dictionary* vyrhalxx_iniparser_load(const char* ininame) {
    FILE* in = ininame != nullptr ? std::fopen(VYR_PATH(ininame), "re") : nullptr;
    if (in == nullptr) {
        g_errorCallback("iniparser: cannot open %s\n", ininame ? ininame : "(null)");
        return nullptr;
    }
    dictionary* dict = vyrhalxx_dictionary_new(0);
    if (dict == nullptr) {
        std::fclose(in);
        return nullptr;
    }
    std::vector<char> line(kWorkBuf, 0), section(kWorkBuf, 0), key(kWorkBuf, 0), value(kWorkBuf, 0);
    std::vector<char> entry(2 * kWorkBuf, 0);
    int lineno = 0;
    int errs = 0;
    bool memFail = false;
    size_t last = 0;
    while (std::fgets(line.data() + last, static_cast<int>(kLineChars + 1 - last), in) != nullptr) {
        ++lineno;
        // Length without the newline; a lone character without one counts as empty too.
        long len = static_cast<long>(std::strlen(line.data())) - 1;
        if (len <= 0) {
            continue;
        }
        if (line[len] != '\n' && !std::feof(in)) {
            g_errorCallback("iniparser: input line too long in %s (%d)\n", ininame, lineno);
            vyrhalxx_dictionary_del(dict);
            std::fclose(in);
            return nullptr;
        }
        while (len >= 0 && (line[len] == '\n' || std::isspace(static_cast<unsigned char>(line[len])))) {
            line[len] = 0;
            --len;
        }
        if (len < 0) {
            len = 0;
        }
        if (line[len] == '\\') {
            // Continuation: the next line overwrites the backslash.
            last = static_cast<size_t>(len);
            continue;
        }
        last = 0;
        switch (classify(line.data(), section.data(), key.data(), value.data())) {
            case kEmpty:
            case kComment:
                break;
            case kSection:
                memFail = vyrhalxx_dictionary_set(dict, section.data(), nullptr) != 0;
                break;
            case kValue:
                std::snprintf(entry.data(), entry.size(), "%s:%s", section.data(), key.data());
                memFail = vyrhalxx_dictionary_set(dict, entry.data(), value.data()) != 0;
                break;
            case kError:
                g_errorCallback("iniparser: syntax error in %s (%d):\n-> %s\n", ininame, lineno, line.data());
                ++errs;
                break;
        }
        std::memset(line.data(), 0, kLineChars);
        if (memFail) {
            g_errorCallback("iniparser: memory allocation failure\n");
            break;
        }
    }
    std::fclose(in);
    // A half-loaded file is no configuration: any error gives no dictionary.
    if (errs > 0 || memFail) {
        vyrhalxx_dictionary_del(dict);
        return nullptr;
    }
    return dict;
}
