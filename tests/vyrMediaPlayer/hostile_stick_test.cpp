// The media player's readers of stick files against a stick a hostile user filled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "jpegplayer.h"
#include "lyric_file.h"
#include "player_fixture.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/hostile_stick.h"

namespace {

const std::string kLyric = "\xEF\xBB\xBF[00:01]la la\n";
// Far below what reading any of the big entries whole would take.
constexpr long kRssBoundKb = 64 * 1024;

class StickReaders : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        stick.reset(new vyrtest::HostileStick(root.path("/mnt/usb")));
    }
    void TearDown() override {
        stick.reset();
        PlayerTest::TearDown();
    }
    std::unique_ptr<vyrtest::HostileStick> stick;
};

// The lyric the player hands back for the music file `music` (device path); -2 when it hung.
int lyricOf(vyrtest::HostileStick& stick, const std::string& music, std::string* text) {
    int rc = -2;
    text->clear();
    bool back = stick.returnsWithin([&] {
        std::string url = music;
        VYR_MUSIC_LYRIC_INFO_S info = {&url[0], nullptr};
        rc = MediaPlayer::Instance()->getMuscicAllRawLyric(&info);
        if (info.psLyric_all != nullptr) {
            *text = info.psLyric_all;
            std::free(info.psLyric_all);
        }
    });
    return back ? rc : -2;
}

// Entries no player may open: each is refused before the playbin opens it.
bool refusedKind(vyrtest::StickEntry kind) {
    using vyrtest::StickEntry;
    return kind == StickEntry::Fifo || kind == StickEntry::Socket || kind == StickEntry::Device ||
           kind == StickEntry::LinkToDevZero;
}

std::string fileBytes(const std::string& path) {
    std::string data;
    EXPECT_TRUE(vyrhost::readFile(path, &data)) << path;
    return data;
}

}  // namespace

TEST_F(StickReaders, LyricFilesOfEveryHostileKindGiveNoLyricAndTheSongPlays) {
    std::string error;
    ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Mp3, stick->dir() + "/song.mp3", &error))
        << error;
    ASSERT_TRUE(vyrhost::writeFileAtomic(stick->dir() + "/song.lrc", kLyric) == 0);
    std::vector<vyrtest::StickItem> items = stick->populate(".lrc", kLyric);
    ASSERT_GE(items.size(), stick->mounted() ? 12u : 11u);

    vyrtest::resetPeakRss();
    long base = vyrtest::currentRssKb();
    for (const vyrtest::StickItem& item : items) {
        if (item.kind == vyrtest::StickEntry::DirLoop) {
            continue;
        }
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        std::string stem = item.name.substr(0, item.name.size() - 4);
        std::string text;
        EXPECT_EQ(0, lyricOf(*stick, "/mnt/usb/" + stem + ".mp3", &text));
        EXPECT_EQ(item.real ? kLyric : "", text.substr(0, 64)) << text.size() << " bytes";
    }
    EXPECT_LT(vyrtest::peakRssKb() - base, kRssBoundKb);
    EXPECT_TRUE(stick->outsideUntouched());

    std::string text;
    EXPECT_EQ(0, lyricOf(*stick, "/mnt/usb/song.mp3", &text));
    EXPECT_EQ(kLyric, text);
    playAndWait("/mnt/usb/song.mp3");
}

TEST_F(StickReaders, LyricPastTheCapIsNone) {
    std::string big(1024 * 1024 + 1, 'a');
    ASSERT_EQ(0, vyrhost::writeFileAtomic(stick->dir() + "/big.lrc", big));
    std::string text;
    EXPECT_EQ(0, lyricOf(*stick, "/mnt/usb/big.mp3", &text));
    EXPECT_TRUE(text.empty()) << text.size() << " bytes";
}

// Every entry handed to both players: each prepare and reset returns, what is
// no regular file is refused with the failure code, the real files prepare.
TEST_F(StickReaders, PlayersRefuseWhatIsNoFileAndShowTheRealOnes) {
    std::string error;
    std::string jpegPath = root.path("/media/a.jpg");
    std::string mp3Path = root.path("/media/a.mp3");
    ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Jpeg, jpegPath, &error)) << error;
    ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Mp3, mp3Path, &error)) << error;
    std::vector<vyrtest::StickItem> images = stick->populate(".jpg", fileBytes(jpegPath), "photos");
    std::vector<vyrtest::StickItem> songs = stick->populate(".mp3", fileBytes(mp3Path), "music");
    ASSERT_GE(images.size(), 11u);

    JpegPlayer* jp = JpegPlayer::Instance();
    ASSERT_EQ(0, jp->initJpeg());
    vyrtest::resetPeakRss();
    long base = vyrtest::currentRssKb();
    const struct {
        const char* folder;
        const std::vector<vyrtest::StickItem>* items;
        bool jpeg;
    } runs[] = {{"photos", &images, true}, {"music", &songs, false}};
    for (const auto& run : runs) {
        for (const vyrtest::StickItem& item : *run.items) {
            if (item.kind == vyrtest::StickEntry::DirLoop) {
                continue;
            }
            SCOPED_TRACE(std::string(run.folder) + " " + vyrtest::stickEntryName(item.kind));
            std::string path = std::string("/mnt/usb/") + run.folder + "/" + item.name;
            int rc = -2;
            auto attempt = [&] {
                if (run.jpeg) {
                    EXPECT_EQ(0, jp->setDataSource(path.c_str()));
                    rc = jp->prepare();
                    EXPECT_EQ(0, jp->reset());
                } else {
                    EXPECT_EQ(0, mp->setDataSource(path.c_str(), nullptr));
                    rc = mp->prepare();
                    EXPECT_EQ(0, mp->reset());
                }
            };
            EXPECT_TRUE(stick->returnsWithin(attempt)) << "still waiting";
            if (refusedKind(item.kind)) {
                EXPECT_EQ(E_VYR_MEDIA_PLAYER_ERROR_UNKOWN, rc);
            } else if (item.real) {
                EXPECT_TRUE(rc == 0 || rc == E_VYR_MEDIA_PLAYER_ERROR_ASYNC) << rc;
            }
        }
    }
    EXPECT_LT(vyrtest::peakRssKb() - base, kRssBoundKb);
    EXPECT_EQ(0, jp->release());
    EXPECT_TRUE(stick->outsideUntouched());
}
