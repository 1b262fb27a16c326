#pragma once
// The directory listing for the media browser: entries with size, date and
// time, name and the audio tags TagLib reads, in chunks of at most 49,900
// bytes of the send buffer. The listing keeps no state between requests; its
// chunks go to the caller, which raises them.
#include <cstdint>
#include <dirent.h>
#include <functional>
#include <string>

namespace storage {

// The tags of one entry, cleared before each one.
struct file_tag {
    std::string title, artist, album, genre, httpLink;
    uint32_t track = 0, year = 0, duration = 0, bitrate = 0;  // duration in s, bit rate in kb/s
    bool valid = false;  // a media file was opened and TagLib called it valid
};

// A listing filter: non-zero keeps the entry; `dirFd` is the listed directory, for
// the entry's own status.
typedef int (*filter_fn_t)(int dirFd, const struct dirent* entry);
int hide_none(int dirFd, const struct dirent* entry);
int hide_idx(int dirFd, const struct dirent* entry);
int hide_desc(int dirFd, const struct dirent* entry);
int hide_meta(int dirFd, const struct dirent* entry);
int hide_system(int dirFd, const struct dirent* entry);
int hide_files(int dirFd, const struct dirent* entry);
int hide_idx_and_desc(int dirFd, const struct dirent* entry);
int hide_idx_and_desc_and_system(int dirFd, const struct dirent* entry);
int hide_idx_and_desc_and_system_and_files(int dirFd, const struct dirent* entry);
// The filters by flags & 7.
extern const filter_fn_t filter_fn_table[8];

// Chunk size limit, counted from the command id in front of the chunk.
constexpr size_t kListingChunkMax = 49900;
// Longest tag text sent (cut at a UTF-8 character boundary), so a record always fits a chunk.
constexpr size_t kListingTagMax = 1024;
// Framework clock units after which a chunk goes out before it is full.
constexpr unsigned long long kListingSendAfter = 10000000ull;

// True when the file system of `type` keeps its times in UTC ("ext*", "fuseblk").
bool FsTypeUsesUtc(const std::string& type);
// The same for the device mount under the mount root that holds `path`.
bool fs_uses_utc_for_timestamp(const std::string& path);
// `text` cut to at most `max` bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t max);

using ChunkSink = std::function<void(const std::string& chunk)>;

// The one chunk of a listing that could not be made.
std::string EmptyListingChunk();
// Entries are opened for tags only when they are regular files (links only while they stay
// under the allowed roots), never blocking; FIFOs, sockets and devices are listed by name only.
// `request` holds the path, its terminator and an optional flags byte (counted when `len`
// holds it too). Each chunk goes to `sink`; false (after the one chunk 00 00 FF FF) when the
// path is not usable or cannot be read.
bool ReadDirAdvanced(const std::string& request, int len, uint16_t aCmdID, const ChunkSink& sink);

}  // namespace storage
