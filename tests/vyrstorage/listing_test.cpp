// Playlist extraction and the directory listing on tmpfs and ext4 mounts
// under the mount root, with real tags read by TagLib from generated media.
// Root only, as in CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <taglib/tag_c.h>
#include <thread>
#include <unistd.h>

#include "ConfinedPath.h"
#include "DirListing.h"
#include "FileOps.h"
#include "KadroApp.h"
#include "LoopDisk.h"
#include "Playlist.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "TmpfsMount.h"
#include "vyrtest/media_fixtures.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"
#include "vyrhost/unique_fd.h"

namespace {
using Maps = std::map<std::string, std::string>;
using vyrtest::media::Fixture;

uint32_t be(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    }
    return v;
}

struct Record {
    uint8_t readOnly = 0;
    uint32_t sizeKiB = 0, mjd = 0;
    int hour = 0, minute = 0;
    std::string name, title, artist, album, genre, httpLink;
    uint32_t year = 0, track = 0, duration = 0, bitrate = 0;
    bool valid = false;
};

struct Chunk {
    uint32_t index = 0, total = 0;
    size_t bytes = 0;
    std::vector<Record> records;
};

std::string text(const std::string& s, size_t* at) {
    size_t end = s.find('\0', *at);
    std::string t = s.substr(*at, end - *at);
    *at = end + 1;
    return t;
}

Chunk parse(const std::string& c) {
    Chunk out;
    out.bytes = c.size();
    out.index = be(c, 0, 2);
    out.total = be(c, 2, 2);
    size_t at = 4;
    while (at < c.size()) {
        Record r;
        r.readOnly = static_cast<uint8_t>(c[at]);
        r.sizeKiB = be(c, at + 1, 4);
        r.mjd = be(c, at + 5, 3);
        r.hour = static_cast<unsigned char>(c[at + 8]);
        r.minute = static_cast<unsigned char>(c[at + 9]);
        at += 10;
        r.name = text(c, &at);
        r.title = text(c, &at);
        r.artist = text(c, &at);
        r.album = text(c, &at);
        r.genre = text(c, &at);
        r.httpLink = text(c, &at);
        at += 1;
        r.year = be(c, at, 2);
        r.track = be(c, at + 2, 2);
        r.duration = be(c, at + 4, 4);
        r.bitrate = be(c, at + 8, 4);
        r.valid = c[at + 17] == 1;
        at += 18;
        out.records.push_back(r);
    }
    return out;
}

class ListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for mounts (CI runs as root)";
        }
        umask(022);
        m_disk = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usb1", "64m");
        ASSERT_TRUE(m_disk->ok()) << m_disk->error();
    }
    std::string D(const std::string& rel) const { return m_disk->dir() + "/" + rel; }
    void Write(const std::string& path, const std::string& content = "x") {
        ASSERT_EQ(0, vyrhost::makeDirs(path.substr(0, path.rfind('/'))));
        ASSERT_EQ(0, vyrhost::writeFileAtomic(path, content, 0644)) << path;
    }
    void Media(Fixture f, const std::string& path) {
        std::string err;
        ASSERT_EQ(0, vyrhost::makeDirs(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(vyrtest::media::makeFixture(f, path, &err)) << err;
    }
    std::vector<Chunk> List(const std::string& request, int len = -1, bool* ok = nullptr) {
        std::vector<Chunk> chunks;
        bool r = storage::ReadDirAdvanced(request, len < 0 ? static_cast<int>(request.size()) : len, 7,
                                          [&](const std::string& c) { chunks.push_back(parse(c)); });
        if (ok != nullptr) {
            *ok = r;
        }
        return chunks;
    }
    static std::vector<std::string> Names(const std::vector<Chunk>& chunks) {
        std::vector<std::string> names;
        for (const Chunk& c : chunks) {
            for (const Record& r : c.records) {
                names.push_back(r.name);
            }
        }
        return names;
    }
    // A listing on its own thread, waited for with a bound: a listing that blocks on an
    // entry fails the test instead of hanging it (its thread is then left behind).
    bool ListBounded(const std::string& request, std::vector<Chunk>* chunks, bool* ok) {
        auto done = std::make_shared<vyrtest::Gate>();
        auto out = std::make_shared<std::vector<Chunk>>();
        auto result = std::make_shared<bool>(false);
        std::thread t([=] {
            *result = storage::ReadDirAdvanced(request, static_cast<int>(request.size()), 7,
                                               [&](const std::string& c) { out->push_back(parse(c)); });
            done->open();
        });
        if (!done->wait(30000)) {
            t.detach();
            return false;
        }
        t.join();
        *chunks = *out;
        *ok = *result;
        return true;
    }
    static const Record* Find(const std::vector<Chunk>& chunks, const std::string& name) {
        for (const Chunk& c : chunks) {
            for (const Record& r : c.records) {
                if (r.name == name) {
                    return &r;
                }
            }
        }
        return nullptr;
    }
    // The value of the map entry whose key is the stub stamped with `when`.
    static std::string StubAt(const Maps& links, time_t when) {
        for (const auto& kv : links) {
            struct stat st;
            if (stat((storage::PlaylistStubDir() + kv.first).c_str(), &st) == 0 && st.st_mtime == when) {
                return kv.second;
            }
        }
        return "<none>";
    }

    vyrtest::TempRoot m_root;
    std::unique_ptr<TmpfsMount> m_disk;
};

time_t localTime(int year, int hour, int minute) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mday = 1;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return mktime(&t);
}
}  // namespace

TEST_F(ListingTest, PlaylistEntriesBecomeStubsInTheirOrder) {
    Write(D("a/b/list.m3u"),
          "#EXTM3U\r\n#EXTINF:10,One\r\n..\\c\\song.mp3\r\n#EXTINF:20,Two\r\nhttp://radio.example/live\r\n"
          "#comment\r\n/abs/x.mp3\r\n\r\nlast.mp3\r\n\nafter-empty.mp3\n");
    Maps links, titles;
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("a/b/list.m3u/"), links, titles));
    std::vector<std::string> targets;
    for (int i = 0; i < 5; ++i) {
        targets.push_back(StubAt(links, localTime(1902, 0, i)));
    }
    EXPECT_EQ((std::vector<std::string>{D("a/c/song.mp3"), "http://radio.example/live", D("a/b//abs/x.mp3"),
                                        D("a/b/"), D("a/b/last.mp3")}),
              targets);
    EXPECT_EQ(5u, links.size());  // the empty line ends the list
    std::vector<std::string> titleList;
    for (const auto& kv : titles) {
        titleList.push_back(kv.second);
    }
    std::sort(titleList.begin(), titleList.end());
    EXPECT_EQ((std::vector<std::string>{"", "http://radio.example/live", "last.mp3", "song.mp3", "x.mp3"}),
              titleList);

    // A new extraction starts from an empty folder.
    Write(D("a/b/bom.m3u"),
          "\xEF\xBB\xBF"
          "first.mp3\nzweite.mp3\n");
    links.clear();
    titles.clear();
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("a/b/bom.m3u"), links, titles));
    EXPECT_EQ(D("a/b/first.mp3"), StubAt(links, localTime(1902, 0, 0)));
    EXPECT_EQ(2u, links.size());
    DIR* d = opendir(storage::PlaylistStubDir().c_str());
    ASSERT_NE(nullptr, d);
    int files = 0;
    while (struct dirent* e = readdir(d)) {
        files += e->d_name[0] != '.' ? 1 : 0;
    }
    closedir(d);
    EXPECT_EQ(2, files);

    Write(D("a/b/latin.m3u"), "caf\xE9.mp3\n");
    links.clear();
    titles.clear();
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("a/b/latin.m3u"), links, titles));
    ASSERT_EQ(1u, titles.size());
    EXPECT_EQ("caf\xC3\xA9.mp3", titles.begin()->second);

    EXPECT_FALSE(storage::ExtractPlaylistToTempDir(D("a/b/missing.m3u"), links, titles));
    EXPECT_FALSE(storage::ExtractPlaylistToTempDir("x", links, titles));
}

TEST_F(ListingTest, StubsCountMinutesHoursAndYears) {
    std::string list;
    for (int i = 1; i <= 1441; ++i) {
        list += "e" + std::to_string(i) + "\n";
    }
    Write(D("long.m3u"), list);
    Maps links, titles;
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("long.m3u"), links, titles));
    EXPECT_EQ(1441u, links.size());
    EXPECT_EQ(D("e1"), StubAt(links, localTime(1902, 0, 0)));
    EXPECT_EQ(D("e61"), StubAt(links, localTime(1902, 1, 0)));
    EXPECT_EQ(D("e1441"), StubAt(links, localTime(1903, 0, 0)));
}

TEST_F(ListingTest, ALineLongerThanAnyPathIsSkippedAndTheNextOneKept) {
    Write(D("wide.m3u"), std::string(1 << 20, 'a') + "\nsong.mp3\n");
    Maps links, titles;
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("wide.m3u"), links, titles));
    ASSERT_EQ(1u, links.size());
    EXPECT_EQ(D("song.mp3"), links.begin()->second);
}

TEST_F(ListingTest, APlaylistIsReadUpToTheListingLimit) {
    std::string list;
    for (int i = 1; i <= 300000; ++i) {
        list += "e" + std::to_string(i) + "\n";
    }
    Write(D("huge.m3u"), list);
    Maps links, titles;
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("huge.m3u"), links, titles));
    EXPECT_EQ(0xFFFFu, links.size());
    EXPECT_EQ(D("e1"), StubAt(links, localTime(1902, 0, 0)));
    size_t stubs = 0;
    DIR* d = opendir(storage::PlaylistStubDir().c_str());
    ASSERT_NE(nullptr, d);
    while (struct dirent* e = readdir(d)) {
        stubs += e->d_name[0] != '.';
    }
    closedir(d);
    EXPECT_EQ(0xFFFFu, stubs);
    std::vector<std::string> kept;
    for (const auto& kv : links) {
        kept.push_back(kv.second);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), D("e65535")));
    EXPECT_FALSE(std::binary_search(kept.begin(), kept.end(), D("e65536")));
}

TEST_F(ListingTest, APlantedLinkInPlaceOfTheStubFolderIsRemovedNotFollowed) {
    std::string victim = m_root.mkdir("/victim");
    Write(victim + "/keep", "keep");
    std::string stubs = storage::PlaylistStubDir();
    stubs.pop_back();
    ASSERT_EQ(0, vyrhost::makeDirs(stubs.substr(0, stubs.rfind('/'))));
    ASSERT_EQ(0, symlink(victim.c_str(), stubs.c_str()));
    Write(D("p.m3u"), "one.mp3\n");
    Maps links, titles;
    ASSERT_TRUE(storage::ExtractPlaylistToTempDir(D("p.m3u"), links, titles));
    EXPECT_EQ("keep", m_root.read("/victim/keep"));
    struct stat st;
    ASSERT_EQ(0, lstat(stubs.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(0700u, st.st_mode & 0777);
}

TEST_F(ListingTest, EntriesInNameOrderWithTagsSizesAndFilters) {
    Media(Fixture::TaggedMp3, D("dir/a.mp3"));
    ASSERT_EQ(0, mkdir(D("dir/B").c_str(), 0755));
    Write(D("dir/c.m3u"), "a.mp3\n");
    Write(D("dir/d.bin"), std::string(1536, 'd'));
    Write(D("dir/.hidden"));
    Write(D("dir/.archive"));
    Write(D("dir/rec.idx"));
    ASSERT_EQ(0, symlink("a.mp3", D("dir/link").c_str()));
    ASSERT_EQ(0, chmod(D("dir/d.bin").c_str(), 0444));
    struct timespec when[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, D("dir/d.bin").c_str(), when, 0));

    std::string path = D("dir/");
    auto chunks = List(path + '\0' + '\0');  // filter 0, tags read
    ASSERT_EQ(1u, chunks.size());
    EXPECT_EQ(0u, chunks[0].index);
    EXPECT_EQ(10u, chunks[0].total);
    EXPECT_EQ((std::vector<std::string>{".", "..", ".archive", ".hidden", "B/", "a.mp3", "c.m3u/", "d.bin",
                                        "link", "rec.idx"}),
              Names(chunks));
    const Record& mp3 = chunks[0].records[5];
    EXPECT_TRUE(mp3.valid);
    EXPECT_EQ("Fixture Title", mp3.title);
    EXPECT_EQ("Fixture Artist", mp3.artist);
    EXPECT_EQ("Fixture Album", mp3.album);
    EXPECT_GT(mp3.bitrate, 0u);
    const Record& m3u = chunks[0].records[6];
    EXPECT_FALSE(m3u.valid);
    EXPECT_EQ("", m3u.title);
    const Record& bin = chunks[0].records[7];
    EXPECT_EQ(1u, bin.sizeKiB);
    EXPECT_EQ(1, bin.readOnly);
    // tmpfs keeps no UTC mark: no offset.
    EXPECT_EQ(1700000000u / 86400 + 40587, bin.mjd);
    EXPECT_EQ(22, bin.hour);
    EXPECT_EQ(13, bin.minute);
    EXPECT_FALSE(bin.valid);
    EXPECT_EQ(0u, chunks[0].records[4].sizeKiB);  // B/

    // No flags byte, or one the length does not hold: the old filter.
    EXPECT_EQ((std::vector<std::string>{".archive", "B/", "a.mp3", "c.m3u/", "d.bin", "link", "rec.idx"}),
              Names(List(path + '\0')));
    EXPECT_EQ(Names(List(path + '\0')), Names(List(path + '\0' + '\4', static_cast<int>(path.size()) + 1)));
    // Index 4: no regular files; the link is judged by its own status. Bit 3: no tags.
    EXPECT_EQ((std::vector<std::string>{"B/", "link"}), Names(List(path + '\0' + '\4')));
    EXPECT_EQ((std::vector<std::string>{"B/", "a.mp3", "c.m3u", "d.bin", "link"}),
              Names(List(path + '\0' + '\x0b')));
    auto noTags = List(path + '\0' + '\x0b');
    EXPECT_FALSE(noTags[0].records[1].valid);
}

TEST_F(ListingTest, PathsThatCannotBeListedGiveTheEmptyChunk) {
    std::string outside = m_root.mkdir("/outside");
    ASSERT_EQ(0, symlink(outside.c_str(), D("out").c_str()));
    for (const std::string& p :
         {std::string("relative/"), outside + "/", D("out/"), D("missing/"), D("../")}) {
        bool ok = true;
        std::vector<std::string> raw;
        storage::ReadDirAdvanced(p + '\0', 100, 1, [&](const std::string& c) { raw.push_back(c); });
        ASSERT_EQ(1u, raw.size()) << p;
        EXPECT_EQ(std::string("\x00\x00\xff\xff", 4), raw[0]) << p;
        List(p + '\0', -1, &ok);
        EXPECT_FALSE(ok) << p;
    }
}

TEST_F(ListingTest, APlaylistListsItsSongsInPlaylistOrderWithTheirTags) {
    Media(Fixture::TaggedOgg, D("music/z.ogg"));
    Media(Fixture::TaggedMp3, D("music/sub/a.mp3"));
    Write(D("music/list.m3u"),
          "#EXTM3U\n#EXTINF:1,Z\nz.ogg\nsub\\a.mp3\nhttp://radio.example/s\n../../../../x.mp3\n");
    auto chunks = List(D("music/list.m3u/") + '\0');
    ASSERT_EQ(1u, chunks.size());
    ASSERT_EQ(4u, chunks[0].records.size());
    const auto& r = chunks[0].records;
    EXPECT_EQ("z.ogg", r[0].name);
    EXPECT_EQ("a.mp3", r[1].name);
    EXPECT_EQ("s", r[2].name);
    EXPECT_EQ("Fixture Title", r[0].title);
    EXPECT_TRUE(r[0].valid);
    EXPECT_TRUE(r[1].valid);
    EXPECT_EQ(D("music/sub/a.mp3"), r[1].httpLink);
    EXPECT_EQ("http://radio.example/s", r[2].title);
    EXPECT_FALSE(r[2].valid);
    EXPECT_FALSE(r[3].valid);  // outside the roots: not opened
}

TEST_F(ListingTest, LargeListingsComeInChunksAndTagsAreCapped) {
    for (int i = 0; i < 1000; ++i) {
        char name[256];
        std::snprintf(name, sizeof(name), "%04d-%s", i, std::string(200, 'n').c_str());
        Write(D("many/") + name);
    }
    auto chunks = List(D("many/") + '\0' + '\x08');
    ASSERT_GT(chunks.size(), 3u);
    size_t before = 0;
    for (const Chunk& c : chunks) {
        EXPECT_EQ(before, c.index);
        EXPECT_EQ(1002u, c.total);
        EXPECT_LE(c.bytes + 2, storage::kListingChunkMax);
        before += c.records.size();
    }
    EXPECT_EQ(1002u, before);

    // A title far over the cap, in two-byte characters.
    std::string song = D("big/song.mp3");
    Media(Fixture::TaggedMp3, song);
    std::string title;
    for (int i = 0; i < 40000; ++i) {
        title += "\xC3\xA9";
    }
    TagLib_File* f = taglib_file_new(song.c_str());
    ASSERT_NE(nullptr, f);
    taglib_tag_set_title(taglib_file_tag(f), title.c_str());
    taglib_tag_set_artist(taglib_file_tag(f), title.c_str());
    ASSERT_TRUE(taglib_file_save(f));
    taglib_file_free(f);
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(0, link(song.c_str(), (D("big/") + std::to_string(i) + ".mp3").c_str()));
    }
    auto big = List(D("big/") + '\0' + '\0');
    size_t n = 0;
    for (const Chunk& c : big) {
        EXPECT_LE(c.bytes + 2, storage::kListingChunkMax);
        for (const Record& r : c.records) {
            if (r.valid) {
                ++n;
                EXPECT_EQ(storage::kListingTagMax, r.title.size());
                EXPECT_TRUE(storage::is_valid_utf8(r.title.c_str()));
                EXPECT_EQ(r.title, r.artist);
            }
        }
    }
    EXPECT_EQ(61u, n);
    EXPECT_EQ("ab", storage::CutUtf8("ab\xC3\xA9", 3));
}

TEST_F(ListingTest, TimeBaseFollowsTheMountType) {
    struct {
        const char* type;
        bool utc;
    } cases[] = {{"ext4", true},    {"ext2", true},   {"fuseblk", true}, {"vfat", false},
                 {"mptpfs", false}, {"tmpfs", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.utc, storage::FsTypeUsesUtc(c.type)) << c.type;
    }
    setenv("TZ", "VYR-2", 1);  // two hours east of UTC
    tzset();
    ASSERT_EQ(120, theRTC.GetLto());
    vyrtest::TempDir images;
    LoopDisk disk(images.dir(), "ext.img", 16);
    ASSERT_FALSE(disk.name().empty());
    ASSERT_TRUE(disk.Format({"mkfs.ext4", "-q", "-F"}));
    std::string mnt = storage::MountRoot() + "/" + disk.name();
    ASSERT_EQ(0, vyrhost::makeDirs(mnt));
    ASSERT_EQ(0, mount(disk.device().c_str(), mnt.c_str(), "ext4", 0, nullptr)) << strerror(errno);
    Write(mnt + "/late.ts", "x");
    struct timespec when[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, (mnt + "/late.ts").c_str(), when, 0));
    EXPECT_TRUE(storage::fs_uses_utc_for_timestamp(mnt + "/"));
    auto chunks = List(mnt + "/" + '\0' + '\x0b');
    umount2(mnt.c_str(), MNT_DETACH);
    ASSERT_EQ(1u, chunks.size());
    Record r;
    for (const Record& each : chunks[0].records) {
        if (each.name == "late.ts") {
            r = each;
        }
    }
    ASSERT_EQ("late.ts", r.name);
    int32_t t = 1700000000 + 7200;  // 2023-11-15 00:13 in the local zone
    EXPECT_EQ(static_cast<uint32_t>(t / 86400 + 40587), r.mjd);
    EXPECT_EQ(0, r.hour);
    EXPECT_EQ(13, r.minute);
    unsetenv("TZ");
    tzset();
}

TEST_F(ListingTest, FifosSocketsAndDevicesAreListedByNameAndNeverOpened) {
    ASSERT_EQ(0, vyrhost::makeDirs(D("dir")));
    ASSERT_EQ(0, mkfifo(D("dir/pipe").c_str(), 0644));
    ASSERT_EQ(0, mkfifo(D("dir/t").c_str(), 0644));
    ASSERT_EQ(0, symlink("t", D("dir/a.mp3").c_str()));
    ASSERT_EQ(0, mknod(D("dir/dev").c_str(), S_IFCHR | 0644, makedev(1, 3)));
    vyrhost::UniqueFd sock(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    struct sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", D("dir/sock").c_str());
    ASSERT_EQ(0, bind(sock.get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr))) << strerror(errno);
    Write(D("dir/list.m3u"), "t\npipe\n");
    ASSERT_EQ(0, mkfifo(D("dir/x.m3u").c_str(), 0644));
    vyrhost::UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    for (const char* n : {"dir/pipe", "dir/t", "dir/dev", "dir/x.m3u"}) {
        ASSERT_GE(inotify_add_watch(watch.get(), D(n).c_str(), IN_OPEN), 0) << n;
    }

    std::vector<Chunk> chunks;
    bool ok = false;
    ASSERT_TRUE(ListBounded(D("dir/") + '\0' + '\0', &chunks, &ok)) << "the listing blocked";
    EXPECT_TRUE(ok);
    EXPECT_EQ(
        (std::vector<std::string>{".", "..", "a.mp3", "dev", "list.m3u/", "pipe", "sock", "t", "x.m3u"}),
        Names(chunks));
    ASSERT_EQ(1u, chunks.size());
    EXPECT_EQ(9u, chunks[0].total);
    for (const char* n : {"a.mp3", "dev", "pipe", "sock", "t"}) {
        const Record* r = Find(chunks, n);
        ASSERT_NE(nullptr, r) << n;
        EXPECT_FALSE(r->valid) << n;
        EXPECT_EQ("", r->title) << n;
    }
    EXPECT_EQ(0u, Find(chunks, "pipe")->sizeKiB);
    EXPECT_NE(0u, Find(chunks, "dev")->mjd);  // its own date is sent

    // A playlist naming FIFOs, and a FIFO named like a playlist.
    ASSERT_TRUE(ListBounded(D("dir/list.m3u/") + '\0', &chunks, &ok)) << "the playlist listing blocked";
    EXPECT_TRUE(ok);
    EXPECT_EQ((std::vector<std::string>{"t", "pipe"}), Names(chunks));
    ASSERT_TRUE(ListBounded(D("dir/x.m3u/") + '\0', &chunks, &ok)) << "the FIFO playlist blocked";
    EXPECT_FALSE(ok);

    char events[4096];
    EXPECT_EQ(-1, read(watch.get(), events, sizeof(events))) << "an entry was opened";
    EXPECT_EQ(EAGAIN, errno);
}

TEST_F(ListingTest, LinksGiveTagsOnlyWhileTheyStayUnderTheRoots) {
    std::string outside = m_root.mkdir("/outside");
    Media(Fixture::TaggedMp3, outside + "/song.mp3");
    Media(Fixture::TaggedMp3, D("dir/in/song.mp3"));
    ASSERT_EQ(0, symlink((outside + "/song.mp3").c_str(), D("dir/abs.mp3").c_str()));
    std::string up;
    const std::string dir = D("dir");
    for (size_t n = std::count(dir.begin(), dir.end(), '/'); n > 0; --n) {
        up += "../";
    }
    ASSERT_EQ(0, symlink((up + outside.substr(1) + "/song.mp3").c_str(), D("dir/rel.mp3").c_str()));
    ASSERT_EQ(0, symlink(outside.c_str(), D("dir/outdir").c_str()));
    ASSERT_EQ(0, symlink("outdir/song.mp3", D("dir/via.mp3").c_str()));
    ASSERT_EQ(0, symlink("in/song.mp3", D("dir/inside.mp3").c_str()));
    ASSERT_EQ(0, symlink("../dir/in/song.mp3", D("dir/around.mp3").c_str()));
    Write(D("dir/out.m3u"), outside + "/song.mp3\n../dir/outdir/song.mp3\nin/song.mp3\n");

    // Without openat2 the walk follows no link at all: links inside give no tags either.
    for (bool walk : {false, true}) {
        storage::SetWalkWithoutOpenat2(walk);
        auto chunks = List(D("dir/") + '\0' + '\0');
        for (const char* n : {"abs.mp3", "rel.mp3", "via.mp3"}) {
            const Record* r = Find(chunks, n);
            ASSERT_NE(nullptr, r) << n << walk;
            EXPECT_FALSE(r->valid) << n << walk;
            EXPECT_EQ("", r->title) << n << walk;
            EXPECT_EQ("", r->artist) << n << walk;
        }
        for (const char* n : {"inside.mp3", "around.mp3"}) {
            const Record* r = Find(chunks, n);
            ASSERT_NE(nullptr, r) << n << walk;
            EXPECT_EQ(!walk, r->valid) << n << walk;
            EXPECT_EQ(walk ? "" : "Fixture Artist", r->artist) << n << walk;
        }
        auto songs = List(D("dir/out.m3u/") + '\0');
        ASSERT_EQ(1u, songs.size()) << walk;
        ASSERT_EQ(3u, songs[0].records.size()) << walk;
        EXPECT_FALSE(songs[0].records[0].valid) << walk;
        EXPECT_EQ("", songs[0].records[0].artist) << walk;
        EXPECT_FALSE(songs[0].records[1].valid) << walk;
        EXPECT_EQ("", songs[0].records[1].artist) << walk;
        EXPECT_TRUE(songs[0].records[2].valid) << walk;
    }
    storage::SetWalkWithoutOpenat2(false);
}

TEST_F(ListingTest, YearTrackDurationAndBitRateComeFromTheAudioFile) {
    std::string song = D("cd/song.mp3");
    ASSERT_EQ(0, vyrhost::makeDirs(D("cd")));
    std::string err;
    // 200 buffers of 1024 samples at 44.1 kHz: 4.6 s at a constant 128 kb/s.
    ASSERT_TRUE(
        vyrtest::media::runToFile("audiotestsrc num-buffers=200 ! audioconvert ! "
                                  "lamemp3enc target=bitrate bitrate=128 cbr=true ! id3v2mux ! "
                                  "filesink name=out",
                                  song, &err))
        << err;
    TagLib_File* f = taglib_file_new(song.c_str());
    ASSERT_NE(nullptr, f);
    taglib_tag_set_title(taglib_file_tag(f), "Track Seven");
    taglib_tag_set_year(taglib_file_tag(f), 1987);
    taglib_tag_set_track(taglib_file_tag(f), 7);
    ASSERT_TRUE(taglib_file_save(f));
    taglib_file_free(f);
    Media(Fixture::TaggedOgg, D("cd/untagged-year.ogg"));

    auto chunks = List(D("cd/") + '\0');
    const Record* r = Find(chunks, "song.mp3");
    ASSERT_NE(nullptr, r);
    EXPECT_TRUE(r->valid);
    EXPECT_EQ("Track Seven", r->title);
    EXPECT_EQ(1987u, r->year);
    EXPECT_EQ(7u, r->track);
    EXPECT_EQ(4u, r->duration);
    EXPECT_EQ(128u, r->bitrate);
    const Record* ogg = Find(chunks, "untagged-year.ogg");
    ASSERT_NE(nullptr, ogg);
    EXPECT_TRUE(ogg->valid);
    EXPECT_EQ(0u, ogg->year);
    EXPECT_EQ(0u, ogg->track);
    EXPECT_EQ("Fixture Title", ogg->title);
}

// The cover request reads no picture: files with and without one get the same
// link to the shared cover file, and neither is opened.
TEST_F(ListingTest, ExtractCoverLinksTheSharedCoverFileWithoutOpeningTheSong) {
    StorageEventRecorder events;
    ASSERT_TRUE(events.ok);
    Media(Fixture::TaggedMp3, D("covers/with.mp3"));
    Media(Fixture::Jpeg, D("covers/cover.jpg"));  // its folder's picture
    Media(Fixture::TaggedOgg, D("bare/without.ogg"));
    vyrhost::UniqueFd watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    for (const char* n : {"covers/with.mp3", "covers/cover.jpg", "bare/without.ogg"}) {
        ASSERT_GE(inotify_add_watch(watch.get(), D(n).c_str(), IN_OPEN), 0) << n;
    }
    struct {
        std::string folder, name;
    } cases[] = {{D("covers/"), "with.mp3"}, {D("bare/"), "without.ogg"}};
    size_t n = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(0, theStorageManagerService.ExtractCover(c.folder, c.name));
        ASSERT_TRUE(events.WaitFor(VYR_TV_EVT_STORAGE_EXTRACT_COVER, ++n)) << c.name;
        std::string link = m_root.path("/tmp/share/" + c.name + ".");
        std::string rec = events.Of(VYR_TV_EVT_STORAGE_EXTRACT_COVER)[n - 1].data;
        ASSERT_GE(rec.size(), link.size() + 2) << c.name;
        EXPECT_EQ('\0', rec[0]);
        EXPECT_EQ(link, std::string(rec.c_str() + 1)) << c.name;
        char target[512] = {};
        ASSERT_GT(readlink(link.c_str(), target, sizeof(target) - 1), 0) << c.name;
        EXPECT_EQ(m_root.path("/tmp/share/cover-file"), target);
    }
    char buf[4096];
    EXPECT_EQ(-1, read(watch.get(), buf, sizeof(buf))) << "a file was opened";
}
