#define LOG_TAG "Storage@Playlist"
#include "Playlist.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "FileOps.h"
#include "ConfinedPath.h"
#include "StorageCmdUtils.h"
#include "StorageLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace storage {
namespace {
// The single-byte code page of playlists that are not UTF-8.
constexpr const char* kSingleByteCodePage = "WINDOWS-1252";

// A listing holds at most 0xFFFF entries; a playlist file is read up to its first 4 MiB.
constexpr long kMaxPlaylistEntries = 0xFFFF;
constexpr size_t kMaxPlaylistBytes = 4u << 20;
constexpr size_t kMaxLineBytes = PATH_MAX + 2;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// A fresh, private stub folder: anything planted there (a link included) goes first.
bool makeStubDir(const std::string& dir) {
    std::string d = dir.substr(0, dir.size() - 1);
    RemoveTree(d);
    vyrhost::makeDirs(d.substr(0, d.rfind('/')), 0755);
    if (mkdir(d.c_str(), 0700) != 0) {
        return false;
    }
    struct stat st;
    return lstat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 0777) == 0700;
}

// A line of the file within `*budget` bytes still to read (taken from it). A line
// longer than any path is read past and comes back as one that names nothing ("#").
bool readLine(FILE* f, std::string* line, size_t* budget) {
    line->clear();
    bool tooLong = false;
    bool any = false;
    int c;
    while (*budget > 0 && (c = std::fgetc(f)) != EOF) {
        --*budget;
        any = true;
        if (!tooLong && line->size() == kMaxLineBytes) {
            tooLong = true;
            STORAGE_LOGE("a playlist line of more than %zu bytes skipped\n", kMaxLineBytes);
        }
        if (!tooLong) {
            line->push_back(static_cast<char>(c));
        }
        if (c == '\n') {
            break;
        }
    }
    if (tooLong) {
        *line = "#\n";
    }
    return any;
}

std::string fromSingleByte(const std::string& text) {
    iconv_t cd = iconv_open("UTF-8", kSingleByteCodePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return text;
    }
    std::string out(text.size() * 3 + 1, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* o = &out[0];
    size_t outLeft = 511;  // at most 511 bytes of UTF-8
    size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) {
        return text;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

// Cuts `path` (ending in "/") back to just after its second-to-last "/".
void oneUp(std::string* path) {
    if (path->size() < 2) {
        return;
    }
    size_t last = path->rfind('/', path->size() - 2);
    if (last != std::string::npos) {
        path->resize(last + 1);
    }
}

bool stamp(int fd, int year, int hours, int minutes) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = hours;
    t.tm_min = minutes;
    t.tm_isdst = -1;
    time_t when = mktime(&t);
    struct timespec times[2] = {{when, 0}, {when, 0}};
    return futimens(fd, times) == 0;
}
}  // namespace

std::string PlaylistStubDir() {
    return vyrhost::rootPath("/tmp/m3u/");
}

bool ExtractPlaylistToTempDir(const std::string& aFilePath, std::map<std::string, std::string>& aHttpLinkMap,
                              std::map<std::string, std::string>& aTitleMap) {
    STORAGE_LOGI("CFilesystemDrv::ExtractPlaylistToTempDir(): filePath='%s' \n", aFilePath.c_str());
    const std::string stubDir = PlaylistStubDir();
    if (!makeStubDir(stubDir)) {
        STORAGE_LOGE("cannot make the stub folder %s\n", stubDir.c_str());
        return false;
    }
    if (aFilePath.size() < 2) {
        return false;
    }
    std::string path = aFilePath;
    if (path.back() == '/') {
        path.pop_back();
    }
    // A regular file beneath its root only: a FIFO or a device in its place is not opened.
    vyrhost::UniqueFd fd = ReopenRegular(OpenClientPath(path, false).get());
    std::unique_ptr<FILE, FileCloser> f(fd ? fdopen(fd.get(), "r") : nullptr);
    if (!f) {
        return false;
    }
    fd.release();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    const std::string pathOfPlayList = path.substr(0, slash + 1);

    vyrhost::UniqueFd stubDirFd(open(stubDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat dirSt;
    if (!stubDirFd || fstat(stubDirFd.get(), &dirSt) != 0 || dirSt.st_uid != geteuid() ||
        (dirSt.st_mode & 0777) != 0700) {
        STORAGE_LOGE("cannot open the stub folder %s: %s\n", stubDir.c_str(), strerror(errno));
        return false;
    }

    std::string line;
    size_t budget = kMaxPlaylistBytes;
    bool bIsExtM3uFile = readLine(f.get(), &line, &budget) && line.find("#EXTM3U") != std::string::npos;
    if (!bIsExtM3uFile) {
        std::rewind(f.get());
        budget = kMaxPlaylistBytes;
    }
    STORAGE_LOGI("CFilesystemDrv::ExtractPlaylistToTempDir(): bIsExtM3uFile=%d \n", bIsExtM3uFile ? 1 : 0);

    bool fileEncodingChecked = false;
    bool isUTF8 = true;
    int year = 1902, hours = 0, minutes = 0;
    long nrFiles = 0;
    long made = 0;
    for (;;) {
        if (nrFiles == kMaxPlaylistEntries || budget == 0) {
            if (readLine(f.get(), &line, &budget) || budget == 0) {
                STORAGE_LOGE("%s: more than %ld entries or %zu bytes, the rest ignored\n", path.c_str(),
                             kMaxPlaylistEntries, kMaxPlaylistBytes);
            }
            break;
        }
        if (!readLine(f.get(), &line, &budget)) {
            break;
        }
        if (bIsExtM3uFile && line.find("#EXTINF") != std::string::npos &&
            !readLine(f.get(), &line, &budget)) {
            break;
        }
        if (line.empty() || line == "\n") {
            break;  // an empty line ends the list
        }
        if (line[0] == '#') {
            continue;
        }
        if (!fileEncodingChecked) {
            fileEncodingChecked = true;
            if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
                line.erase(0, 3);
                STORAGE_LOGI(
                    "CFilesystemDrv::ExtractPlaylistToTempDir(): Assuming this file is encoded in UTF-8\n");
            } else if (is_valid_utf8(line.c_str())) {
                STORAGE_LOGI(
                    "CFilesystemDrv::ExtractPlaylistToTempDir(): Assuming this file is encoded in UTF-8 "
                    "(without "
                    "BOM)\n");
            } else {
                isUTF8 = false;
                STORAGE_LOGI(
                    "CFilesystemDrv::ExtractPlaylistToTempDir(): Assuming this file is encoded in ASCI \n");
            }
        }
        for (char& c : line) {
            if (c == '\\') {
                c = '/';
            }
        }
        size_t cr = line.rfind('\r');
        if (cr != std::string::npos) {
            line.erase(cr, 1);
        }
        size_t lf = line.rfind('\n');
        if (lf != std::string::npos) {
            line.erase(lf, 1);
        }
        if (!isUTF8) {
            line = fromSingleByte(line);
        }
        std::string reduced = pathOfPlayList;
        std::string relative;
        std::string fileName = line;
        if (line.compare(0, 7, "http://") == 0) {
            reduced.clear();
        } else {
            size_t last = line.rfind('/');
            if (last != std::string::npos) {
                relative = line.substr(0, last + 1);
                fileName = line.substr(last + 1);
            }
            size_t up;
            while ((up = relative.find("../")) != std::string::npos && reduced.size() >= 3) {
                relative.erase(0, up + 3);
                oneUp(&reduced);
            }
        }
        STORAGE_LOGD("CFilesystemDrv::ExtractPlaylistToTempDir(): filePath = %s\n", fileName.c_str());
        char yearText[24], hourMinute[24];
        std::snprintf(yearText, sizeof(yearText), "%d", year);
        std::snprintf(hourMinute, sizeof(hourMinute), "%02d%02d", hours, minutes);
        STORAGE_LOGD("CFilesystemDrv::ExtractPlaylistToTempDir(): timeStampYearString = %s\n", yearText);
        STORAGE_LOGD("CFilesystemDrv::ExtractPlaylistToTempDir(): timeStampHourMinuteString = %s\n",
                     hourMinute);

        // The stub folder is fresh and private: one name per entry, made beside it by descriptor.
        char stubName[24];
        std::snprintf(stubName, sizeof(stubName), "s%05lx", made++);
        vyrhost::UniqueFd stubFd(
            openat(stubDirFd.get(), stubName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!stubFd) {
            STORAGE_LOGE("CFilesystemDrv::ExtractPlaylistToTempDir(): OpenTempFile failed\n");
            return false;
        }
        std::string filePathTmp = stubName;
        if (stamp(stubFd.get(), year, hours, minutes)) {
            aHttpLinkMap[filePathTmp] = reduced + relative + fileName;
            aTitleMap[filePathTmp] = fileName;
            ++nrFiles;
            STORAGE_LOGD("CFilesystemDrv::ExtractPlaylistToTempDir(): filePathTmp = %s\n",
                         filePathTmp.c_str());
            STORAGE_LOGD("CFilesystemDrv::ExtractPlaylistToTempDir(): aHttpLinkMap[filePathTmp] = %s\n",
                         aHttpLinkMap[filePathTmp].c_str());
        }
        if (++minutes == 60) {
            minutes = 0;
            if (++hours == 24) {
                hours = 0;
                ++year;
            }
        }
    }
    STORAGE_LOGI("CFilesystemDrv::ExtractPlaylistToTempDir(): nrFiles=%ld \n", nrFiles);
    return true;
}

}  // namespace storage
