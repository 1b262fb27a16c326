#pragma once
// The network manager's command lines: the only text the service runs for a
// client. A line is compared whole with the accepted forms and run by its
// argument vector; anything else is refused and runs nothing.
#include <string>

namespace storage {

// The tool's exit status (0..255, 127 when it cannot start), or -1 for a
// refused line or a length of 512 or more; the text is its first `len` bytes.
int systemCmd(const char* pCmd, int len);
// The tool's standard output, at most 1024 bytes, in `str`: their number, or -1 for a refused line.
int systemCmd(const char* pCmd, std::string& str);

}  // namespace storage
