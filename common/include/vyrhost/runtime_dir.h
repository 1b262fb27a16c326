#pragma once
// The private runtime directory of the IPC stand-ins (binder registry, JSON IPC
// sockets). Taken from VYR_RUNTIME_DIR, else $XDG_RUNTIME_DIR/vyr, else
// /tmp/vyr-<uid>. VYR_RUNTIME_DIR is read at every lookup; without it the
// folder is derived at the first lookup of the process and kept. It is created
// 0700 and must be a real directory (not a symlink) owned by this user with no
// group or other access.
#include <string>

namespace vyrhost {

// Fills `dir` with the checked directory; on failure returns false and puts one
// clear reason into `error`.
bool runtimeDir(std::string* dir, std::string* error);

// Like runtimeDir, then makes (0700, same checks) the sub-folder `name` in it.
bool runtimeSubdir(const std::string& name, std::string* dir, std::string* error);

// Checks an existing or new directory the same way (creating it 0700 when missing).
bool ensurePrivateDir(const std::string& dir, std::string* error);

// True when `name` can be a single file name: not empty, no '/', not "." or "..",
// no control characters, at most `maxLen` bytes.
bool isSafeFileName(const std::string& name, size_t maxLen = 200);

}  // namespace vyrhost
