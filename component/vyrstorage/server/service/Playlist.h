#pragma once
// Playlist extraction for the listing: an M3U file becomes a folder of empty
// stub files, one per entry, whose modification times encode the entry order.
// The stub folder is the service's own ("/tmp/m3u/" under the root prefix):
// cleared without following links and made again 0700 by every extraction.
#include <map>
#include <string>

namespace storage {

// The stub folder, with its final "/".
std::string PlaylistStubDir();

// Fills stub name -> real target (a URL or a path) and stub name -> title. True when the
// end of the list was reached; false when the playlist cannot be read, the path has no
// folder, or a stub cannot be made.
bool ExtractPlaylistToTempDir(const std::string& aFilePath, std::map<std::string, std::string>& aHttpLinkMap,
                              std::map<std::string, std::string>& aTitleMap);

}  // namespace storage
