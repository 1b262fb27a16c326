// The storage readers of stick files (listing with tags, playlists, covers)
// against a stick a hostile user filled. Root only, as in CI.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "DirListing.h"
#include "StorageConfig.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/hostile_stick.h"
#include "vyrtest/media_fixtures.h"
#include "vyrtest/temp_root.h"

namespace {

// Far below what reading any of the big entries whole would take.
constexpr long kRssBoundKb = 64 * 1024;

class StickStorage : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for the stick's mount (CI runs as root)";
        }
        m_stick = std::make_unique<vyrtest::HostileStick>(storage::MountRoot() + "/usb1");
        ASSERT_TRUE(m_stick->mounted());
        std::string error;
        ASSERT_TRUE(
            vyrtest::media::makeFixture(vyrtest::media::Fixture::TaggedMp3, m_root.path("/song.mp3"), &error))
            << error;
        ASSERT_TRUE(vyrhost::readFile(m_root.path("/song.mp3"), &m_song));
    }
    void TearDown() override { m_stick.reset(); }

    // One listing, its chunks joined; false when it did not return in time.
    bool list(const std::string& request, std::string* chunks, bool* ok) {
        chunks->clear();
        auto step = [&] {
            *ok = storage::ReadDirAdvanced(request, static_cast<int>(request.size()), 7,
                                           [&](const std::string& c) { *chunks += c; });
        };
        return m_stick->returnsWithin(step);
    }

    vyrtest::TempRoot m_root;
    std::unique_ptr<vyrtest::HostileStick> m_stick;
    std::string m_song;
};

}  // namespace

// A 300 MB sparse ".mp3" once kept the listing's tag reading busy for more than 20 s.
TEST_F(StickStorage, ListingNamesEveryEntryAndTagsOnlyTheRealSongs) {
    std::vector<vyrtest::StickItem> items = m_stick->populate(".mp3", m_song, "music");
    ASSERT_GE(items.size(), 12u);
    ASSERT_EQ(0, vyrhost::writeFileAtomic(m_stick->dir() + "/music/song.mp3", m_song));
    vyrtest::resetPeakRss();
    long base = vyrtest::currentRssKb();
    std::string chunks;
    bool ok = false;
    ASSERT_TRUE(list(m_stick->dir() + "/music/" + '\0' + '\0', &chunks, &ok)) << "the listing blocked";
    EXPECT_TRUE(ok);
    for (const vyrtest::StickItem& item : items) {
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        // A record's title follows its name.
        size_t at = chunks.find(item.name + '\0');
        ASSERT_NE(std::string::npos, at);
        bool tagged = chunks.compare(at + item.name.size() + 1, 13, "Fixture Title") == 0;
        EXPECT_EQ(item.real, tagged);
    }
    EXPECT_LT(vyrtest::peakRssKb() - base, kRssBoundKb);
    EXPECT_TRUE(m_stick->outsideUntouched());
}

// A playlist with a 255-byte name once failed to list: its path did not fit a fixed buffer.
TEST_F(StickStorage, PlaylistsOfEveryKindReturnAndTheRealOnesList) {
    std::vector<vyrtest::StickItem> items = m_stick->populate(".m3u", "song.mp3\n", "lists");
    ASSERT_GE(items.size(), 12u);
    ASSERT_EQ(0, vyrhost::writeFileAtomic(m_stick->dir() + "/lists/song.mp3", m_song));
    vyrtest::resetPeakRss();
    long base = vyrtest::currentRssKb();
    for (const vyrtest::StickItem& item : items) {
        if (item.kind == vyrtest::StickEntry::DirLoop) {
            continue;
        }
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        std::string chunks;
        bool ok = false;
        ASSERT_TRUE(list(m_stick->dir() + "/lists/" + item.name + "/" + '\0', &chunks, &ok)) << "blocked";
        if (item.real) {
            EXPECT_TRUE(ok);
            EXPECT_NE(std::string::npos, chunks.find("song.mp3")) << "the real playlist lists its song";
        } else if (item.kind != vyrtest::StickEntry::LinkOutside) {
            EXPECT_EQ(std::string::npos, chunks.find("song.mp3"));
        }
    }
    EXPECT_LT(vyrtest::peakRssKb() - base, kRssBoundKb);
    EXPECT_TRUE(m_stick->outsideUntouched());
}

TEST_F(StickStorage, CoversOfEveryEntryReturnAndTheRealSongGetsItsCover) {
    StorageEventRecorder events;
    ASSERT_TRUE(events.ok);
    std::vector<vyrtest::StickItem> items = m_stick->populate(".mp3", m_song, "covers");
    std::string error;
    ASSERT_TRUE(vyrtest::media::makeFixture(vyrtest::media::Fixture::Jpeg,
                                            m_stick->dir() + "/covers/cover.jpg", &error))
        << error;
    vyrtest::resetPeakRss();
    long base = vyrtest::currentRssKb();
    size_t asked = 0;
    for (const vyrtest::StickItem& item : items) {
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        auto step = [&] { theStorageManagerService.ExtractCover(m_stick->dir() + "/covers/", item.name); };
        ASSERT_TRUE(m_stick->returnsWithin(step)) << "blocked";
        ++asked;
    }
    // Every request is answered, none by hanging the service.
    EXPECT_TRUE(events.WaitFor(VYR_TV_EVT_STORAGE_EXTRACT_COVER, asked));
    EXPECT_LT(vyrtest::peakRssKb() - base, kRssBoundKb);
    EXPECT_TRUE(m_stick->outsideUntouched());
}
