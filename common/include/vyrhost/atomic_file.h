#pragma once
// Files the system writes for the user are written whole: a temporary file
// beside the target, fsync, rename, then fsync of the folder. A crash leaves
// either the old or the new content, never a torn file.
#include <cstddef>
#include <string>

namespace vyrhost {

// Writes `data` to `path` (already root-prefixed by the caller) with the given mode.
// Returns 0, or -1 with errno set; the old file is untouched on failure.
// Temporary files a killed writer of `path` left behind are removed first.
// Writes every byte to a file, retrying short writes and EINTR; false with
// errno set (ENOSPC when the file takes nothing more).
bool writeFull(int fd, const void* data, size_t len);

int writeFileAtomic(const std::string& path, const std::string& data, unsigned mode = 0644);

// The mode a plain open(path, O_CREAT | O_TRUNC, 0666) leaves the file with:
// an existing regular file keeps its own, anything else gets 0666 under the
// process umask (read without changing it).
unsigned plainOpenMode(const std::string& path);

// Removes the temporary files of `path` that no live writer holds (for a store
// opening its file); returns how many went.
int removeStaleTemps(const std::string& path);

// mkdir -p with `mode` for the folders it makes; 0 or -1 with errno set.
int makeDirs(const std::string& path, unsigned mode = 0755);

// True when the existing folder `folder` is the folder `tree` or lies inside
// it, judged by device and inode up its parents (not by the spelling of the
// paths). Also true when either cannot be examined: a copy of `tree` into
// `folder` is then not safe to start.
bool folderInsideTree(const std::string& folder, const std::string& tree);

// Reads a whole file; false when it cannot be opened or read.
bool readFile(const std::string& path, std::string* data);

// The same for a file of a shared folder: a link is not followed, the open
// never waits (a FIFO put in its place is refused at once) and only a regular
// file is read; `mode` (when given) gets its permission bits.
bool readRegularFile(const std::string& path, std::string* data, unsigned* mode = nullptr);

// A file only we write: as readRegularFile, and it must be ours and at most
// maxBytes long (false otherwise, data left empty).
bool readOwnFile(const std::string& path, std::string* data, size_t maxBytes);

// A file a stick, a download or a peer may have placed: the open never waits
// (O_NONBLOCK), a link is followed only when `followLinks`, and only a regular
// file of at most maxBytes is read. False otherwise with data left empty and
// errno set (EINVAL: not a regular file, EFBIG: past the cap).
bool readOutsideFile(const std::string& path, std::string* data, size_t maxBytes, bool followLinks = false);

// The same through a descriptor the caller opened (by openat, say): fstat says
// regular, at most maxBytes are read whatever the file grows to meanwhile.
bool readBoundedFd(int fd, std::string* data, size_t maxBytes);

}  // namespace vyrhost
