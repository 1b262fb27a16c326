#pragma once
// Console lines of the store and its device layer (standard output, flushed)
// and the fatal report sent to the console device.

namespace vyrflasheep {

void print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Formats the report into a zeroed 512-byte buffer (at most 510 characters)
// and hands it to fatalToConsole.
void fatalReport(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vyrflasheep
