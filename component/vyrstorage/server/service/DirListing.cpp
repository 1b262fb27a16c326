#define LOG_TAG "Storage@Listing"
#include "DirListing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tiostream.h>
#include <unistd.h>
#include <vector>

#include "FileOps.h"
#include "KadroApp.h"
#include "MountTable.h"
#include "Playlist.h"
#include "ConfinedPath.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
// What tag reading may read of one file: tags and the first frames of a real
// song, its cover art included, fit well within it.
constexpr size_t kTagReadBudget = 16u << 20;
constexpr uint16_t kNotRead = 0xFFFF;

bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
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

// A read-only stream over an opened descriptor that reads at most kTagReadBudget
// bytes in all: past it every read comes back empty, as at the end of the file,
// so a file of zeros or a tag header claiming a huge size costs little.
class BoundedFdStream : public TagLib::IOStream {
public:
    BoundedFdStream(int fd, std::string name, long size) : m_fd(fd), m_name(std::move(name)), m_size(size) {}
    TagLib::FileName name() const override { return m_name.c_str(); }
    TagLib::ByteVector readBlock(unsigned long length) override {
        long want = static_cast<long>(std::min<unsigned long>(length, static_cast<unsigned long>(m_size)));
        want = std::max(0L, std::min(want, m_size - m_pos));
        size_t n = std::min(static_cast<size_t>(want), m_budget);
        if (n == 0) {
            m_pos = std::min(m_size, m_pos + want);  // loops that step by position still end
            return TagLib::ByteVector();
        }
        TagLib::ByteVector data(static_cast<unsigned int>(n), '\0');
        ssize_t got = pread(m_fd, data.data(), n, m_pos);
        if (got <= 0) {
            m_budget = 0;
            return TagLib::ByteVector();
        }
        data.resize(static_cast<unsigned int>(got));
        m_budget -= static_cast<size_t>(got);
        m_pos += got;
        return data;
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position p) override {
        long base = p == Beginning ? 0 : p == Current ? m_pos : m_size;
        m_pos = std::max(0L, std::min(m_size, base + offset));
    }
    long tell() const override { return m_pos; }
    long length() override { return m_size; }
    void truncate(long) override {}

private:
    int m_fd;
    std::string m_name;
    long m_size;
    long m_pos = 0;
    size_t m_budget = kTagReadBudget;
};

// Tags of the opened regular file `fd`, its type picked by `typeName`'s ending.
void readTags(int fd, const std::string& typeName, file_tag* tag) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > static_cast<off_t>(std::numeric_limits<long>::max())) {
        return;
    }
    BoundedFdStream stream(fd, typeName, static_cast<long>(st.st_size));
    TagLib::FileRef file(&stream);
    if (file.isNull()) {
        return;
    }
    TagLib::Tag* t = file.tag();
    const TagLib::AudioProperties* props = file.audioProperties();
    if (t != nullptr) {
        std::string title = CutUtf8(t->title().to8Bit(true), kListingTagMax);
        if (!title.empty()) {
            tag->title = title;
        }
        tag->artist = CutUtf8(t->artist().to8Bit(true), kListingTagMax);
        tag->album = CutUtf8(t->album().to8Bit(true), kListingTagMax);
        tag->genre = CutUtf8(t->genre().to8Bit(true), kListingTagMax);
        if (props != nullptr) {
            tag->year = t->year();
            tag->track = t->track();
            tag->duration = static_cast<uint32_t>(props->lengthInSeconds());
            tag->bitrate = static_cast<uint32_t>(props->bitrate());
        }
    }
    tag->valid = true;
}

// The ending of `name` from its last "." when it is a plain one, else "".
std::string typeEnding(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot > 12) {
        return "";
    }
    for (size_t i = dot + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
            return "";
        }
    }
    return name.substr(dot);
}

// Tags of the regular file `pathFd` (an O_PATH descriptor) names, typed by `name`;
// anything else is never opened.
void readTagsOf(const vyrhost::UniqueFd& pathFd, const std::string& name, file_tag* tag) {
    std::string ending = typeEnding(name);
    vyrhost::UniqueFd fd = pathFd && !ending.empty() ? ReopenRegular(pathFd.get()) : vyrhost::UniqueFd();
    if (fd) {
        readTags(fd.get(), "f" + ending, tag);
    }
}

// The link map as one text for the log, cut short.
std::string mapText(const std::map<std::string, std::string>& map) {
    std::string text;
    for (const auto& kv : map) {
        text += (text.empty() ? "" : ", ") + kv.first + " -> " + kv.second;
        if (text.size() > 400) {
            return text.substr(0, 400) + "...";
        }
    }
    return text;
}

struct Entry {
    std::string name;
    time_t mtime = 0;
};

// The entries `filter` keeps (-1: the old filter), by name or, for playlist stubs, by time.
bool scan(int dirFd, int filter, bool byTime, std::vector<Entry>* out) {
    vyrhost::UniqueFd fd(fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    DIR* d = fd ? fdopendir(fd.get()) : nullptr;
    if (d == nullptr) {
        return false;
    }
    fd.release();
    while (struct dirent* e = readdir(d)) {
        if (filter < 0 ? !filter_old(e) : !filter_fn_table[filter](dirFd, e)) {
            continue;
        }
        Entry entry;
        entry.name = e->d_name;
        struct stat st;
        if (byTime) {
            if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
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

int hide_none(int, const struct dirent*) {
    return 1;
}

int hide_idx(int, const struct dirent* e) {
    return !endsWith(e->d_name, ".idx");
}

int hide_desc(int, const struct dirent* e) {
    return !endsWith(e->d_name, ".desc");
}

int hide_meta(int, const struct dirent* e) {
    return !endsWith(e->d_name, ".xml");
}

int hide_system(int, const struct dirent* e) {
    return e->d_name[0] != '.';
}

int hide_files(int dirFd, const struct dirent* e) {
    struct stat st;
    return !(fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode));
}

int hide_idx_and_desc(int dirFd, const struct dirent* e) {
    return hide_idx(dirFd, e) && hide_desc(dirFd, e);
}

int hide_idx_and_desc_and_system(int dirFd, const struct dirent* e) {
    return hide_idx_and_desc(dirFd, e) && hide_meta(dirFd, e) && hide_system(dirFd, e);
}

int hide_idx_and_desc_and_system_and_files(int dirFd, const struct dirent* e) {
    return hide_idx_and_desc_and_system(dirFd, e) && hide_files(dirFd, e);
}

const filter_fn_t filter_fn_table[8] = {hide_none,
                                        hide_system,
                                        hide_idx_and_desc,
                                        hide_idx_and_desc_and_system,
                                        hide_idx_and_desc_and_system_and_files,
                                        hide_idx_and_desc_and_system_and_files,
                                        hide_idx_and_desc_and_system_and_files,
                                        hide_idx_and_desc_and_system_and_files};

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

std::string EmptyListingChunk() {
    return chunkHeader(0, kNotRead);
}

bool ReadDirAdvanced(const std::string& request, int len, uint16_t /*aCmdID*/, const ChunkSink& sink) {
    std::string chunk = EmptyListingChunk();
    KadroTime lastSend = time_now();
    std::string raw = request.substr(0, request.find('\0'));
    std::string path = raw;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    if (path.empty() || path[0] != '/' || path.size() >= PATH_MAX) {
        STORAGE_LOGE("not a folder path to list: '%.64s'... (%zu bytes)\n", raw.c_str(), raw.size());
        sink(chunk);
        return false;
    }
    if (!IsClientPathUsable(path)) {
        sink(chunk);
        return false;
    }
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
    std::map<std::string, std::string> httpLinkMap, titles;
    bool playlist = false;
    std::string dir = path;
    if (!skipTags && is_playlist_file(path.c_str()) && ExtractPlaylistToTempDir(path, httpLinkMap, titles)) {
        playlist = true;
        dir = PlaylistStubDir();
    }
    // The folder by descriptor: client folders beneath their root, the stub folder as our own.
    vyrhost::UniqueFd dirPath =
        playlist ? vyrhost::UniqueFd(open(dir.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
                 : OpenClientPath(path, true);
    vyrhost::UniqueFd dirFd = dirPath ? ReopenDirectory(dirPath.get()) : vyrhost::UniqueFd();
    std::vector<Entry> entries;
    if (!dirFd || !scan(dirFd.get(), filter, playlist, &entries)) {
        STORAGE_LOGE("scandir returned %d\n", -1);
        sink(chunk);
        return false;
    }
    const size_t total = entries.size();
    chunk = chunkHeader(0, total);
    size_t sent = 0;
    for (const Entry& e : entries) {
        file_tag tag;
        std::string info(10, '\0');
        std::string name = e.name;
        std::string full = dir + e.name;
        struct stat st;
        if (fstatat(dirFd.get(), e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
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
                // Listed by name, never opened: a FIFO or a device could block or act.
                STORAGE_LOGW("%s: not a file nor directory, st_mode = %08x\n", e.name.c_str(), st.st_mode);
            } else {
                if (!skipTags && !playlist) {
                    if (is_playlist_file(e.name.c_str())) {
                        name += "/";
                    } else if (S_ISREG(st.st_mode)) {
                        STORAGE_LOGD(
                            "CFilesystemDrv::ReadDirAdvanced(): vor taglib_file_new(): fileName='%s'\n",
                            e.name.c_str());
                        vyrhost::UniqueFd entry(
                            openat(dirFd.get(), e.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
                        readTagsOf(entry, e.name, &tag);
                    } else {
                        readTagsOf(OpenClientPath(full, true), e.name, &tag);
                    }
                } else if (!skipTags) {
                    auto link = httpLinkMap.find(e.name);
                    if (link == httpLinkMap.end()) {
                        STORAGE_LOGE(
                            "CFilesystemDrv::ReadDirAdvanced(): fileName=%s / keyStr='%s' / httpLinkMap='%s' "
                            "/ "
                            "httpLinkMap.size=%d \n",
                            e.name.c_str(), e.name.c_str(), mapText(httpLinkMap).c_str(),
                            static_cast<int>(httpLinkMap.size()));
                        for (const auto& kv : httpLinkMap) {
                            STORAGE_LOGE("CFilesystemDrv::ReadDirAdvanced(): first= %s / second= %s\n",
                                         kv.first.c_str(), kv.second.c_str());
                        }
                    } else {
                        STORAGE_LOGD(
                            "CFilesystemDrv::ReadDirAdvanced(): fileName=%s / keyStr='%s' / httpLinkMap='%s' "
                            "/ "
                            "httpLinkMap.size=%d \n",
                            e.name.c_str(), e.name.c_str(), mapText(httpLinkMap).c_str(),
                            static_cast<int>(httpLinkMap.size()));
                        tag.httpLink = CutUtf8(link->second, kListingTagMax);
                        STORAGE_LOGD("CFilesystemDrv::ReadDirAdvanced(): tag.httpLink.c_str() = %s\n",
                                     tag.httpLink.c_str());
                        auto title = titles.find(e.name);
                        if (title != titles.end()) {
                            tag.title = CutUtf8(title->second, kListingTagMax);
                        }
                        name = FileNameOf(link->second);
                        // Tags only of files under the roots: a playlist cannot send the service elsewhere.
                        if (link->second.compare(0, 7, "http://") != 0) {
                            readTagsOf(OpenClientPath(link->second, true), name, &tag);
                        }
                    }
                }
            }
        }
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
