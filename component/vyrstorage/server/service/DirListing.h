#pragma once
// The directory listing for the media browser: entries with size, date and
// time, name and the audio tags TagLib reads, in chunks of at most 49,900
// bytes of the send buffer. The listing keeps no state between requests; its
// chunks go to the caller, which raises them.
#include <cstdint>
#include <functional>
#include <string>

namespace storage {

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
// `request` holds the path, its terminator and an optional flags byte (counted when `len`
// holds it too). Each chunk goes to `sink`; false (after the one chunk 00 00 FF FF) when the
// path is not usable or cannot be read.
bool ReadDirAdvanced(const std::string& request, int len, uint16_t aCmdID, const ChunkSink& sink);

}  // namespace storage
