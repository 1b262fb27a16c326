#pragma once
// Client paths resolved beneath the allowed root that holds them, by
// descriptor: the folder of an entry is opened beneath the root once, and
// everything after that (create, write, delete, rename, copy, chmod) works
// relative to that descriptor. A peer that swaps a path element for a link
// between the check and the use cannot lead the service out of the root.
// Links inside a root are followed while they stay beneath it; the last
// element is followed only where a caller asks, and opens never wait on a
// FIFO or device: entries are reached as O_PATH descriptors and reopened only
// once they are seen to be regular files or folders.
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "vyrhost/unique_fd.h"

namespace storage {

struct ConfinedPath {
    vyrhost::UniqueFd dir;  // the folder holding the entry (O_PATH), beneath its root
    std::string name;       // the entry's one-element name in `dir`; "." for a root itself
    bool isRoot = false;
};

// Resolves an absolute client path (trailing slashes ignored) into the folder descriptor and the
// entry name; the entry itself need not exist. false with errno: EACCES for a path outside the
// allowed roots or with a "." or ".." element, else the error of opening its folder (EXDEV or
// ELOOP for a folder reached through a link out of the root).
bool ResolveClientPath(const std::string& path, ConfinedPath* out);

// `rel` (relative, "" for the root) opened beneath `rootFd` with openat2(RESOLVE_BENEATH |
// RESOLVE_NO_MAGICLINKS); where the kernel lacks openat2, element by element with O_NOFOLLOW
// (a link anywhere is then refused). The descriptor or -1 with errno.
int OpenBeneath(int rootFd, const std::string& rel, int flags, mode_t mode = 0);
// Test seam: true walks elements as on a kernel without openat2.
void SetWalkWithoutOpenat2(bool walk);

// The entry's own status (a link is not followed); 0 or -1 with errno.
int StatEntry(const ConfinedPath& p, struct stat* st);
// Opens the entry without following it and without waiting; only a regular file or a folder
// is kept (EINVAL for anything else). Set-id and sticky bits of `mode` are dropped.
int OpenEntry(const ConfinedPath& p, int flags, mode_t mode = 0);
// chmod of the entry itself, a link put in its place refused (ELOOP), never followed; 0 or
// the error number.
int ChmodEntry(const ConfinedPath& p, mode_t mode);
// `path` (absolute) opened as an O_PATH descriptor of the entry itself beneath the longest root
// that holds it, links followed while they stay beneath it, a last one only with `followLast`.
// Invalid with errno: EACCES for a path under no root or with a "." or ".." element, EXDEV or
// ELOOP for a way out of the root.
vyrhost::UniqueFd OpenClientPath(const std::string& path, bool followLast);
// A read-only, non-blocking descriptor of the file `pathFd` names, when it is a regular one.
vyrhost::UniqueFd ReopenRegular(int pathFd);
// A readable descriptor of the folder `pathFd` names.
vyrhost::UniqueFd ReopenDirectory(int pathFd);

// mkdir -p of `path` beneath its root with `mode`: each missing folder made relative to its
// parent's descriptor. 0 with the last folder, made by this call, opened read-only in `made`
// (a link put in its place is not followed); EEXIST when the last entry was there already
// (nothing opened); else the error number.
int MakeDirsBeneath(const std::string& path, mode_t mode, vyrhost::UniqueFd* made);

// True when both name the same existing file (device and inode).
bool SameEntry(const ConfinedPath& a, const ConfinedPath& b);

// A new, empty temporary file beside `name` in `dirFd` (mode 0600), its name in `tmpName`;
// invalid with errno on failure.
vyrhost::UniqueFd CreateTempBeside(int dirFd, const std::string& name, std::string* tmpName);

}  // namespace storage
