#pragma once
// File operations on client paths, carried out in this process (no shell):
// delete, rename, move, write, protect, copy and the directory walker. They
// keep no state besides the file system and return the status the service
// raises. Every client path must lie under the allowed roots and must not end
// in a symbolic link; a refused path changes nothing on disk. Paths are
// resolved once beneath their root (ConfinedPath.h) and used through the
// descriptors so resolved; new content goes to a temporary file beside its
// target, renamed into place, so a failure leaves the old file or nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace storage {

// Status bytes of the file operations.
constexpr uint8_t kFileOk = 0;
constexpr uint8_t kFileBadRequest = 1;  // too short, invalid, or a path outside the roots
constexpr uint8_t kFileProtected = 2;   // protected, or the permission change failed
constexpr uint8_t kFileFailed = 3;      // removal, rename or write failed
// CopyFile: the destination is protected.
constexpr uint8_t kCopyProtected = 13;

// The licence store "/etc/kadrotv/database/licenses/" under the root prefix, with its final "/".
std::string LicenceStore();

// An allowed client path whose last element is no symbolic link.
bool IsClientPathUsable(const std::string& path);
// The owner's write permission is missing (the entry's own status; a missing file is not protected).
bool is_protected(const std::string& path);
// The text after the last "/" (the whole text when there is none).
std::string get_filename_from_path(const std::string& path);
inline std::string FileNameOf(const std::string& path) {
    return get_filename_from_path(path);
}

// `request` is the real buffer (path, its terminator, optional bytes after it); `len` the
// length the client claims. Flags are read only within both.
uint8_t DeleteFileRequest(const std::string& request, int len);
uint8_t DeleteDirRequest(const std::string& request, int mode, int len);
// Byte 0 the recording flag, then source and destination with their terminators. Source and
// destination that are one file (device and inode) are refused with status 3, nothing removed.
uint8_t RenameRequest(const std::string& request);
uint8_t MoveRequest(const std::string& request);
// The path with its terminator, then the data.
uint8_t WriteRequest(const std::string& request);
// Byte 0 the mode (1 writable, 2 write-protected), then the path.
uint8_t SetProtectedRequest(const std::string& request);

// 0, kCopyProtected, 1 for a refused path or a destination that is the source itself, else the
// error number (28 for a full disk). Mode, owner and times are kept; a failed copy leaves the
// destination as it was.
uint8_t CopyFile(const std::string& src, const std::string& dst);
// 0; -1 for a refused or unreadable source or a destination that cannot be made (also
// when it exists or would lie inside the source); else the error number of the first entry
// that could not be copied (the walk goes by descriptor, with no path length limit). A set `cancel` stops the
// walk with 1; `onEntry` (a test seam) sees each entry before it is copied.
int CopyDir(const std::string& src, const std::string& dst, const std::atomic<bool>* cancel = nullptr,
            const std::function<void(const std::string&)>& onEntry = nullptr);
// CopyDir's walker callback (its context the copy's source, destination and cancel flag): a
// file copied, a folder made, 1 when the copy is cancelled.
int copy_file_callback(void* context, const std::string& path, const struct stat& st);

// The walker: `dir` ends in "/"; entries whose full path would reach `bufSize` - 2 bytes
// are skipped with an error line, a folder past 128 levels ends the walk with ELOOP. The callback (path, own
// status) returns 0 to go on. `recurseFirst` calls it after descending. Returns 0, the callback's result, or
// an error number.
using FileCallback = std::function<int(const std::string& path, const struct stat& st)>;
int BrowseDir(const std::string& dir, size_t bufSize, bool recurseFirst, const FileCallback& callback);

// Removes a tree (or a single entry) of the service's own folders without following links;
// 0 or an error number.
int RemoveTree(const std::string& path);

}  // namespace storage
