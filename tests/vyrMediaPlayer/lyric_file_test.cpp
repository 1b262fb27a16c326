// Lyric files beside music files, converted to UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lyric_file.h"
#include "mediaplayer.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

namespace {

struct LyricCase {
    const char* name;
    const char* music;  // device path handed to the player
    const char* lyric;  // device path of the lyric file written, or null
    std::string bytes;  // its content
    int result;
    const char* expected;  // lyric text, or null for none
};

const std::string kNiHaoUtf8 = "\xE4\xBD\xA0\xE5\xA5\xBD";
const std::string kBom = "\xEF\xBB\xBF";

// UTF-16 text of "你好\n" with its byte-order mark.
const std::string kUtf16Le("\xFF\xFE\x60\x4F\x7D\x59\x0A\x00", 8);
const std::string kUtf16Be("\xFE\xFF\x4F\x60\x59\x7D\x00\x0A", 8);

const LyricCase kCases[] = {
    {"GbkWithoutMark", "/music/a.mp3", "/music/a.lrc", "\xC4\xE3\xBA\xC3\n[00:01]ok", 0,
     "\xE4\xBD\xA0\xE5\xA5\xBD\n[00:01]ok\n"},
    {"Utf8WithMarkUnchanged", "/music/b.flac", "/music/b.lrc", kBom + "[ti:x]\r\nline two", 0,
     "\xEF\xBB\xBF[ti:x]\r\nline two\n"},
    {"Utf16LittleEndian", "/music/c.mp3", "/music/c.lrc", kUtf16Le, 0,
     "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD\n"},
    {"Utf16BigEndian", "/music/d.mp3", "/music/d.lrc", kUtf16Be, 0, "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD\n"},
    {"NameWithoutDot", "/music/song", "/music/song", "plain\n", 0, "plain\n"},
    {"DotInFolderOnly", "/music/v1.0/song", "/music/v1.0/song", "folder\n", 0, "folder\n"},
    {"OnlyTheLastDotCounts", "/music/a.b.mp3", "/music/a.b.lrc", "x", 0, "x\n"},
    {"InvalidGbk", "/music/e.mp3", "/music/e.lrc", "ab\x81 \n", -1, nullptr},
    {"Utf16OddLength", "/music/f.mp3", "/music/f.lrc", std::string("\xFF\xFE\x60\x4F\x7D", 5), -1, nullptr},
    {"EmptyFile", "/music/g.mp3", "/music/g.lrc", "", 0, nullptr},
    {"NoLyricFile", "/music/h.mp3", nullptr, "", 0, nullptr},
};

class LyricTest : public testing::TestWithParam<LyricCase> {};

}  // namespace

TEST_P(LyricTest, ReadsTheLyricBesideTheMusic) {
    const LyricCase& c = GetParam();
    vyrtest::TempRoot root;
    root.mkdir("/music");
    if (c.lyric != nullptr) {
        root.write(c.lyric, c.bytes);
    }
    std::string music = c.music;
    VYR_MUSIC_LYRIC_INFO_S info = {&music[0], reinterpret_cast<char*>(0x1)};
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(c.result, MediaPlayer::Instance()->getMuscicAllRawLyric(&info));
    std::string log = out.finish();
    if (c.expected == nullptr) {
        EXPECT_EQ(nullptr, info.psLyric_all);
    } else {
        ASSERT_NE(nullptr, info.psLyric_all);
        EXPECT_EQ(std::string(c.expected), std::string(info.psLyric_all));
    }
    if (c.result == -1) {
        EXPECT_NE(std::string::npos, log.find("]convert error:")) << log;
    }
    if (c.bytes.size() >= 2 && (c.bytes[0] == '\xFF' || c.bytes[0] == '\xFE')) {
        EXPECT_NE(std::string::npos, log.find("convert Unicode(GB2312) to utf-8")) << log;
    }
    std::free(info.psLyric_all);
}

INSTANTIATE_TEST_SUITE_P(Files, LyricTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LyricCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LyricFile, WithoutMusicFileThereIsNoLyric) {
    VYR_MUSIC_LYRIC_INFO_S info = {nullptr, reinterpret_cast<char*>(0x1)};
    EXPECT_EQ(0, MediaPlayer::Instance()->getMuscicAllRawLyric(&info));
    EXPECT_EQ(nullptr, info.psLyric_all);
}

TEST(LyricFile, CodingFromTheFirstTwoBytes) {
    const struct {
        const char* text;
        TXT_CodeMode mode;
    } cases[] = {
        {"\xFF\xFE", Unicode},   {"\xFE\xFF", Unicode_BigEndian},
        {"\xEF\xBB\xBF", UTF_8}, {"\xEF\xBB", UTF_8},
        {"\xEF\xBC", ANSI},      {"ab", ANSI},
        {"\xFF", ANSI},          {"", ANSI},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mode, getTxtCodingMode(reinterpret_cast<const unsigned char*>(c.text))) << c.text;
    }
}
