#include "vyrhost/console_log.h"

#include <cstring>
#include <string>

namespace vyrhost {

const char* baseName(const char* path) {
    if (path == nullptr) {
        return "";
    }
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void consoleLogV(FILE* out, const char* module, const char* level, const char* file, const char* func,
                 int line, const char* fmt, va_list ap) {
    char prefix[512];
    if (file != nullptr) {
        std::snprintf(prefix, sizeof prefix, "[%s][%s][%s][%s:%d]", module, level, baseName(file), func,
                      line);
    } else {
        std::snprintf(prefix, sizeof prefix, "[%s][%s][%s:%d]", module, level, func, line);
    }
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string msg(prefix);
    if (n > 0) {
        std::string body(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&body[0], body.size(), fmt, ap);
        body.resize(static_cast<size_t>(n));
        msg += body;
    }
    std::fwrite(msg.data(), 1, msg.size(), out);
    std::fflush(out);
}

void consoleLog(FILE* out, const char* module, const char* level, const char* file, const char* func,
                int line, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    consoleLogV(out, module, level, file, func, line, fmt, ap);
    va_end(ap);
}

}  // namespace vyrhost
