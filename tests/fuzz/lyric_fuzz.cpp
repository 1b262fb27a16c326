// Lyric files beside a music file, any bytes (GBK, UTF-16 either way, UTF-8):
// read and converted to UTF-8 as the player hands them out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "mediaplayer.h"
#include "scratch_file.h"
#include "vyrhost/atomic_file.h"

namespace {

const std::string& lyricFile() {
    static const std::string path = [] {
        std::string root = scratchDir("lyric", true);
        vyrhost::makeDirs(root + "/music", 0700);
        return root + "/music/song.lrc";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeScratch(lyricFile(), std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    std::string music = "/music/song.mp3";
    VYR_MUSIC_LYRIC_INFO_S info = {&music[0], nullptr};
    MediaPlayer::Instance()->getMuscicAllRawLyric(&info);
    std::free(info.psLyric_all);
    return 0;
}
