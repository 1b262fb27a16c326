#define LOG_TAG "Storage@Listing"
#include "DirListing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <taglib/tag_c.h>
#include <unistd.h>
#include <vector>

#include "FileOps.h"
#include "KadroApp.h"
#include "MountTable.h"
#include "Playlist.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
// The path buffer of a listing: directory and name must stay below 258 characters.
constexpr size_t kPathBuf = 260;
constexpr uint16_t kNotRead = 0xFFFF;

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool isRegularEntry(int dirFd, const char* name) {
    struct stat st;
    return fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// The filters by index (flags & 7); non-zero keeps the entry.
int keepEntry(int index, const struct dirent* e, int dirFd) {
    std::string n = e->d_name;
    bool system = !n.empty() && n[0] == '.';
    bool companion = endsWith(n, ".idx") || endsWith(n, ".desc");
    switch (index) {
        case -1:
            return filter_old(e);
        case 0:
            return 1;
        case 1:
            return !system;
        case 2:
            return !companion;
        case 3:
            return !companion && !endsWith(n, ".xml") && !system;
        default:
            return !companion && !endsWith(n, ".xml") && !system && !isRegularEntry(dirFd, e->d_name);
    }
}

void put(std::string* out, uint32_t v, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out->push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

std::string chunkHeader(size_t index, size_t total) {
    std::string h;
    put(&h, static_cast<uint32_t>(std::min<size_t>(index, kNotRead)), 2);
    put(&h, static_cast<uint32_t>(std::min<size_t>(total, kNotRead)), 2);
    return h;
}

struct Tags {
    std::string title, artist, album, genre, httpLink;
    uint32_t year = 0, track = 0, duration = 0, bitrate = 0;
    bool valid = false;
};

// Reads the tags of a media file; false when TagLib cannot open it as one.
void readTags(const std::string& path, Tags* tag) {
    TagLib_File* file = taglib_file_new(path.c_str());
    if (file == nullptr) {
        return;
    }
    if (taglib_file_is_valid(file)) {
        TagLib_Tag* t = taglib_file_tag(file);
        const TagLib_AudioProperties* props = taglib_file_audioproperties(file);
        if (t != nullptr) {
            std::string title = CutUtf8(taglib_tag_title(t), kListingTagMax);
            if (!title.empty()) {
                tag->title = title;
            }
            tag->artist = CutUtf8(taglib_tag_artist(t), kListingTagMax);
            tag->album = CutUtf8(taglib_tag_album(t), kListingTagMax);
            tag->genre = CutUtf8(taglib_tag_genre(t), kListingTagMax);
            if (props != nullptr) {
                tag->year = taglib_tag_year(t);
                tag->track = taglib_tag_track(t);
                tag->duration = static_cast<uint32_t>(taglib_audioproperties_length(props));
                tag->bitrate = static_cast<uint32_t>(taglib_audioproperties_bitrate(props));
            }
        }
        tag->valid = true;
        taglib_tag_free_strings();
    }
    taglib_file_free(file);
}

struct Entry {
    std::string name;
    time_t mtime = 0;
};

bool scan(const std::string& dir, int filter, bool byTime, std::vector<Entry>* out) {
    vyrhost::UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* d = fd ? fdopendir(fd.get()) : nullptr;
    if (d == nullptr) {
        return false;
    }
    int dirFd = fd.release();
    while (struct dirent* e = readdir(d)) {
        if (!keepEntry(filter, e, dirFd)) {
            continue;
        }
        Entry entry;
        entry.name = e->d_name;
        struct stat st;
        if (byTime) {
            if (fstatat(dirFd, e->d_name, &st, 0) == 0) {
                entry.mtime = st.st_mtime;
            } else {
                STORAGE_LOGE("stat() failed\n");
            }
        }
        out->push_back(entry);
    }
    closedir(d);
    if (byTime) {
        std::stable_sort(out->begin(), out->end(),
                         [](const Entry& a, const Entry& b) { return a.mtime < b.mtime; });
    } else {
        std::sort(out->begin(), out->end(),
                  [](const Entry& a, const Entry& b) { return strcoll(a.name.c_str(), b.name.c_str()) < 0; });
    }
    return true;
}
}  // namespace

bool FsTypeUsesUtc(const std::string& type) {
    if (type == "fuseblk" || type.compare(0, 3, "ext") == 0) {
        return true;
    }
    if (type != "vfat" && type != "mptpfs") {
        STORAGE_LOGW("unrecognized file system: '%s'\n", type.c_str());
    }
    return false;
}

bool fs_uses_utc_for_timestamp(const std::string& path) {
    // The device mount under the mount root that holds the path.
    std::string root = MountRoot() + "/";
    if (path.compare(0, root.size(), root) != 0) {
        return false;
    }
    size_t end = path.find('/', root.size());
    std::string mount = path.substr(0, end);
    if (mount.size() <= root.size()) {
        return false;
    }
    std::string type = PartitionFsType(mount, 32);
    STORAGE_LOGD("mount: %s, type: %s\n", mount.c_str(), type.c_str());
    return FsTypeUsesUtc(type);
}

std::string CutUtf8(const std::string& text, size_t max) {
    if (text.size() <= max) {
        return text;
    }
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;  // text[n] continues a sequence: cut before its lead byte
    }
    return text.substr(0, n);
}

bool ReadDirAdvanced(const std::string& request, int len, uint16_t /*aCmdID*/, const ChunkSink& sink) {
    std::string chunk = chunkHeader(0, kNotRead);
    KadroTime lastSend = time_now();
    std::string raw = request.substr(0, request.find('\0'));
    char pathBuf[kPathBuf];
    if (!copy_dir_name(pathBuf, sizeof(pathBuf), raw.c_str()) || !IsClientPathUsable(pathBuf)) {
        sink(chunk);
        return false;
    }
    std::string path = pathBuf;
    int offset = fs_uses_utc_for_timestamp(path) ? theRTC.GetLto() * 60 : 0;
    STORAGE_LOGD("path (%s): LTO=%d\n", path.c_str(), offset);
    int filter = -1;
    bool skipTags = false;
    if (raw.size() + 1 < request.size() && len > static_cast<int>(raw.size()) + 1) {
        uint8_t flags = static_cast<uint8_t>(request[raw.size() + 1]);
        filter = flags & 7;
        skipTags = (flags & 8) != 0;
        STORAGE_LOGD("path (%s): flags=%d\n", path.c_str(), flags);
    }
    std::map<std::string, std::string> links, titles;
    bool playlist = false;
    std::string dir = path;
    if (!skipTags && is_playlist_file(path.c_str()) && ExtractPlaylistToTempDir(path, links, titles)) {
        playlist = true;
        dir = PlaylistStubDir();
    }
    std::vector<Entry> entries;
    if (!scan(dir, filter, playlist, &entries)) {
        STORAGE_LOGE("scandir returned %d\n", -1);
        sink(chunk);
        return false;
    }
    const size_t total = entries.size();
    chunk = chunkHeader(0, total);
    size_t sent = 0;
    for (const Entry& e : entries) {
        Tags tag;
        std::string info(10, '\0');
        std::string name = e.name;
        std::string full = dir + e.name;
        bool opened = false;
        struct stat st;
        if (full.size() >= kPathBuf - 2) {
            STORAGE_LOGE("full path for '%s' too long\n", e.name.c_str());
        } else if (lstat(full.c_str(), &st) != 0) {
            STORAGE_LOGE("lstat64 failed: %s(%d)\n", strerror(errno), errno);
        } else {
            info.clear();
            info.push_back((st.st_mode & S_IWUSR) ? 0 : 1);
            int32_t t = static_cast<int32_t>(st.st_mtime + offset);
            int32_t minutesOfDay = (t % 86400) / 60;
            bool file = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
            put(&info, file ? static_cast<uint32_t>(st.st_size >> 10) : 0, 4);
            put(&info, static_cast<uint32_t>(t / 86400 + 40587), 3);
            info.push_back(static_cast<char>(minutesOfDay / 60));
            info.push_back(static_cast<char>(minutesOfDay % 60));
            if (S_ISDIR(st.st_mode)) {
                if (name != "." && name != "..") {
                    name += "/";
                }
            } else if (!file) {
                STORAGE_LOGW("%s: not a file nor directory, st_mode = %08x\n", e.name.c_str(), st.st_mode);
                continue;
            } else if (!skipTags && !playlist) {
                if (is_playlist_file(e.name.c_str())) {
                    name += "/";
                } else {
                    readTags(full, &tag);
                    opened = true;
                }
            } else if (!skipTags) {
                auto link = links.find(e.name);
                if (link == links.end()) {
                    STORAGE_LOGE(
                        "CFilesystemDrv::ReadDirAdvanced(): fileName=%s / keyStr='%s' / httpLinkMap.size=%d "
                        "\n",
                        e.name.c_str(), e.name.c_str(), static_cast<int>(links.size()));
                } else {
                    tag.httpLink = CutUtf8(link->second, kListingTagMax);
                    auto title = titles.find(e.name);
                    if (title != titles.end()) {
                        tag.title = CutUtf8(title->second, kListingTagMax);
                    }
                    name = FileNameOf(link->second);
                    // Tags only of files under the roots: a playlist cannot send the service elsewhere.
                    if (link->second.compare(0, 7, "http://") != 0 && IsAllowedClientPath(link->second)) {
                        readTags(link->second, &tag);
                        opened = true;
                    }
                }
            }
        }
        (void)opened;
        std::string rec = info;
        rec += CutUtf8(name, kListingTagMax) + '\0';
        for (const std::string* s : {&tag.title, &tag.artist, &tag.album, &tag.genre, &tag.httpLink}) {
            rec += *s + '\0';
        }
        rec.push_back('\0');
        put(&rec, tag.valid ? tag.year : 0, 2);
        put(&rec, tag.valid ? tag.track : 0, 2);
        put(&rec, tag.valid ? tag.duration : 0, 4);
        put(&rec, tag.valid ? tag.bitrate : 0, 4);
        put(&rec, 0, 4);
        rec.push_back('\0');
        rec.push_back(tag.valid ? 1 : 0);
        KadroTime now = time_now();
        if (2 + chunk.size() + rec.size() > kListingChunkMax ||
            time_minus(now, lastSend) > kListingSendAfter) {
            sink(chunk);
            chunk = chunkHeader(sent, total);
            lastSend = now;
        }
        chunk += rec;
        ++sent;
    }
    sink(chunk);
    return true;
}

}  // namespace storage
