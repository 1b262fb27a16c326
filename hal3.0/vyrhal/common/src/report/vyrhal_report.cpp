#include "vyrhal_report.h"

#include <cstdio>
#include <string>

namespace vyrhal {
namespace {

void writeOut(const std::string& text) {
    fwrite(text.data(), 1, text.size(), stdout);
    fflush(stdout);
}

std::string formatV(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    char small[512];
    int n = vsnprintf(small, sizeof(small), fmt, copy);
    va_end(copy);
    if (n < 0) {
        return std::string();
    }
    if (static_cast<size_t>(n) < sizeof(small)) {
        return std::string(small, static_cast<size_t>(n));
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&big[0], big.size(), fmt, ap);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = formatV(fmt, ap);
    va_end(ap);
    return text;
}

void reportArgument(const char* file, const char* func, int line, const std::string& message) {
    writeOut(format("\033[31m File:%s,Func:%s,Line:%d:", file, func, line) + message + "\033[0m");
}

}  // namespace

void printLine(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = formatV(fmt, ap);
    va_end(ap);
    writeOut(text);
}

void reportDefault(const char* tag, const char* func, int line) {
    writeOut(format("[I:ATVMW@%s]function: %s ,line %d\n\n", tag, func, line));
}

S32 defaultAnswer(const char* tag, const char* func, int line) {
    reportDefault(tag, func, line);
    return -2;
}

void reportNullPtr(const char* file, const char* func, int line) {
    reportArgument(file, func, line, format("[%s,%d] null ptr!", func, line));
}

void reportAssertFail(const char* file, const char* func, int line, const char* condition) {
    reportArgument(file, func, line, format("[%s,%d]%s assert fail!", func, line, condition));
}

void reportInvalidSource(const char* file, const char* func, int line) {
    reportArgument(file, func, line, "invalid source");
}

}  // namespace vyrhal
