// The lyric file beside a music file, handed back as UTF-8.
#include "lyric_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <glib.h>

#include "mediaplayer.h"
#include "mp_log.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace {

// a/b.mp3 -> a/b.lrc; only the file's own name counts, so a dotted folder
// never truncates the path. A name without "." is used as it is.
std::string lyricPath(const std::string& music) {
    std::string::size_type slash = music.rfind('/');
    std::string::size_type dot = music.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return music;
    }
    return music.substr(0, dot) + ".lrc";
}

// The file sits on a stick: a lyric is a few KiB, anything past this is not one.
constexpr size_t kMaxLyricBytes = 1024 * 1024;

// A copy the caller releases with free().
char* mallocCopy(const char* data, size_t len) {
    char* out = static_cast<char*>(std::malloc(len + 1));
    if (out != nullptr) {
        std::memcpy(out, data, len);
        out[len] = '\0';
    }
    return out;
}

}  // namespace

TXT_CodeMode getTxtCodingMode(const unsigned char* text) {
    if (text == nullptr || text[0] == '\0') {
        return ANSI;
    }
    if (text[0] == 0xFF && text[1] == 0xFE) {
        return Unicode;
    }
    if (text[0] == 0xFE && text[1] == 0xFF) {
        return Unicode_BigEndian;
    }
    if (text[0] == 0xEF && text[1] == 0xBB) {
        return UTF_8;
    }
    return ANSI;
}

int MediaPlayer::getMuscicAllRawLyric(VYR_MUSIC_LYRIC_INFO_S* pMusicLyric) {
    if (pMusicLyric == nullptr) {
        return -1;
    }
    pMusicLyric->psLyric_all = nullptr;
    if (pMusicLyric->psUrl == nullptr) {
        return 0;
    }
    std::string path = vyrhost::rootPath(lyricPath(pMusicLyric->psUrl));
    std::string text;
    if (!vyrhost::readOutsideFile(path, &text, kMaxLyricBytes)) {
        MP_DEBUG("no lyric file %s (%s)\n", path.c_str(), std::strerror(errno));
        return 0;
    }
    unsigned char head[3] = {0, 0, 0};
    std::memcpy(head, text.data(), std::min<size_t>(2, text.size()));
    TXT_CodeMode mode = getTxtCodingMode(head);
    // Text is taken line by line, each line ending in "\n"; UTF-16 stays whole,
    // joining its "lines" with single bytes would corrupt it.
    if (mode != Unicode && mode != Unicode_BigEndian && !text.empty() && text.back() != '\n') {
        text += '\n';
    }
    if (text.empty()) {
        return 0;
    }
    if (mode == UTF_8) {
        pMusicLyric->psLyric_all = mallocCopy(text.data(), text.size());
        if (pMusicLyric->psLyric_all == nullptr) {
            MP_ERROR("malloc fail\n");
        }
        return 0;
    }
    const char* from = "GBK";
    if (mode != ANSI) {
        MP_DEBUG("convert Unicode(GB2312) to utf-8\n");
        from = mode == Unicode ? "UTF-16LE" : "UTF-16BE";
    }
    GError* err = nullptr;
    gsize written = 0;
    gchar* converted =
        g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", from, nullptr, &written, &err);
    if (err != nullptr || converted == nullptr) {
        MP_ERROR("convert error:%s\n", err ? err->message : "unknown");
        g_clear_error(&err);
        g_free(converted);
        return -1;
    }
    pMusicLyric->psLyric_all = mallocCopy(converted, written);
    g_free(converted);
    if (pMusicLyric->psLyric_all == nullptr) {
        MP_ERROR("malloc fail\n");
    }
    return 0;
}
