#pragma once
// Every absolute path the system opens goes through rootPath(): with VYR_ROOT
// set, it lands under that folder, so a test or the run command owns a whole
// fake device root. /proc is the kernel's own view and is never prefixed.
#include <string>

namespace vyrhost {

// The prefixed form of `path`. Relative paths and /proc paths come back as they are.
std::string rootPath(const std::string& path);

// The current root ("" when VYR_ROOT is unset or empty).
std::string rootPrefix();

}  // namespace vyrhost

// Convenience for C-style callers: a temporary std::string's c_str().
#define VYR_PATH(p) (::vyrhost::rootPath(p).c_str())
