#ifndef VYRHAL_REPORT_H
#define VYRHAL_REPORT_H
// Console reports of the hardware layer, on standard output. Each report is
// written whole and flushed, so lines of concurrent threads never interleave
// and a caller's output keeps its order against the Android log on stderr.
#include <cstdarg>

#include "vyr_type.h"

namespace vyrhal {

// printf to standard output, written at once and flushed.
void printLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "[I:ATVMW@<tag>]function: <func> ,line <line>\n\n"
void reportDefault(const char* tag, const char* func, int line);
// The default line, then -2 (not supported): the answer of a default operation.
S32 defaultAnswer(const char* tag, const char* func, int line);

// "\033[31m File:<file>,Func:<func>,Line:<line>:" <message> "\033[0m"
void reportNullPtr(const char* file, const char* func, int line);
void reportAssertFail(const char* file, const char* func, int line, const char* condition);
void reportInvalidSource(const char* file, const char* func, int line);

}  // namespace vyrhal

// Body of a default operation: log under the area's tag and answer -2.
#define VYRHAL_DEFAULT_ANSWER(tag) ::vyrhal::defaultAnswer((tag), __func__, __LINE__)

// A null output pointer: red null-pointer report, then -1.
#define VYRHAL_CHECK_PTR(ptr)                                      \
    do {                                                           \
        if ((ptr) == nullptr) {                                    \
            ::vyrhal::reportNullPtr(__FILE__, __func__, __LINE__); \
            return -1;                                             \
        }                                                          \
    } while (0)

// A refused argument: red report naming the failed condition, then -1.
#define VYRHAL_REFUSE_IF(badCondition)                                               \
    do {                                                                             \
        if (badCondition) {                                                          \
            ::vyrhal::reportAssertFail(__FILE__, __func__, __LINE__, #badCondition); \
            return -1;                                                               \
        }                                                                            \
    } while (0)

#endif  // VYRHAL_REPORT_H
