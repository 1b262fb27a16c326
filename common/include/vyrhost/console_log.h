#pragma once
// Console log lines of the form "[MODULE][Level][func:line]message" (or
// "[MODULE][Level][file][func:line]message" where a program names its source
// file). Each subsystem wraps this in its own macros.
#include <cstdarg>
#include <cstdio>

namespace vyrhost {

// Writes one line to `out`: "[" module "][" level "]" ["[" file "]"] "[" func ":" line "]" then
// the formatted message as given (callers supply their own trailing newline).
// `file` may be null. Thread-safe: the whole line is written at once.
void consoleLog(FILE* out, const char* module, const char* level, const char* file, const char* func,
                int line, const char* fmt, ...) __attribute__((format(printf, 7, 8)));
void consoleLogV(FILE* out, const char* module, const char* level, const char* file, const char* func,
                 int line, const char* fmt, va_list ap);

// Base name of a source path ("a/b/c.cpp" -> "c.cpp").
const char* baseName(const char* path);

}  // namespace vyrhost
