#pragma once
// File helpers of the framework. Paths are taken as given (callers apply
// the root prefix).
#include <string>

namespace utils {
namespace file {

// Removes a file or an empty directory; 0 or -1 with errno.
int remove(const std::string& path);
// Stops swapping on a swap file; 0 or -1 with errno.
int swapoff(const std::string& path);
bool isFileExisting(const std::string& path);
// Creates an empty file (kept when it exists); true on success. A link is not followed, and
// a name held by anything but a regular file gives false without opening it.
bool createFile(const std::string& path);

}  // namespace file
}  // namespace utils
