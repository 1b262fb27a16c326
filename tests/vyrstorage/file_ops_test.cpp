// File operations of the storage service on tmpfs sandboxes under the mount
// root (two mounts, so renames and moves cross a real file-system border),
// with a licence store beside them. Root only, as in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

#include "ConfinedPath.h"
#include "CopyJob.h"
#include "FileOps.h"
#include "FilePrimitives.h"
#include "StorageConfig.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "TmpfsMount.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"
#include "vyrtest/temp_root.h"

namespace {
std::string fileRequest(const std::string& path, int flag = -1) {
    std::string r = path + '\0';
    if (flag >= 0) {
        r.push_back(static_cast<char>(flag));
    }
    return r;
}

std::string dirRequest(const std::string& path, int flag = -1) {
    std::string r = path + '\0' + '\0';
    if (flag >= 0) {
        r.push_back(static_cast<char>(flag));
    }
    return r;
}

std::string pairRequest(bool isPvrRec, const std::string& src, const std::string& dst) {
    std::string r(1, isPvrRec ? 1 : 0);
    r += src + '\0' + dst + '\0';
    r.resize(std::max<size_t>(r.size(), 512), '\0');
    return r;
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string readAll(const std::string& path) {
    std::string s;
    return vyrhost::readFile(path, &s) ? s : "<missing>";
}

// Every entry under `dir` with its type, mode and content: the state that must not change.
void snapshot(const std::string& dir, const std::string& rel, std::map<std::string, std::string>* out) {
    DIR* d = opendir((dir + rel).c_str());
    if (d == nullptr) {
        return;
    }
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        std::string path = dir + rel + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            continue;
        }
        (*out)[rel + "/" + name] =
            std::to_string(st.st_mode) + ":" + (S_ISREG(st.st_mode) ? readAll(path) : "");
        if (S_ISDIR(st.st_mode)) {
            snapshot(dir, rel + "/" + name, out);
        }
    }
    closedir(d);
}

std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    snapshot(dir, "", &out);
    return out;
}

// The names in a folder (temporary files would show here).
std::vector<std::string> namesIn(const std::string& dir) {
    std::map<std::string, std::string> all = snapshot(dir);
    std::vector<std::string> names;
    for (const auto& e : all) {
        if (e.first.find('/', 1) == std::string::npos) {
            names.push_back(e.first.substr(1));
        }
    }
    return names;
}

storage::CopyRequest copyRequest(int type, const std::string& src, const std::string& dst) {
    storage::CopyRequest r;
    r.type = type;
    r.src = src;
    r.dst = dst;
    return r;
}

const char* const kCompanions[] = {".desc", ".idx", ".idx.desc", ".xml", ".xml.sig"};

class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for tmpfs mounts (CI runs as root)";
        }
        umask(022);
        m_a = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usba");
        m_b = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usbb");
        ASSERT_TRUE(m_a->ok()) << m_a->error();
        ASSERT_TRUE(m_b->ok()) << m_b->error();
        m_licences = storage::LicenceStore();
        ASSERT_EQ(0, vyrhost::makeDirs(m_licences));
        m_outside = m_root.mkdir("/outside");
    }
    std::string A(const std::string& rel) const { return m_a->dir() + "/" + rel; }
    std::string B(const std::string& rel) const { return m_b->dir() + "/" + rel; }
    void Write(const std::string& path, const std::string& content = "data") {
        ASSERT_EQ(0, vyrhost::writeFileAtomic(path, content, 0644)) << path;
    }
    // A recording with all its companions and its licence.
    void Recording(const std::string& path) {
        Write(path, "ts");
        for (const char* c : kCompanions) {
            Write(path + c, c);
        }
        Write(m_licences + storage::FileNameOf(path), "lic");
    }

    vyrtest::TempRoot m_root;
    std::unique_ptr<TmpfsMount> m_a;
    std::unique_ptr<TmpfsMount> m_b;
    std::string m_licences;
    std::string m_outside;
};
}  // namespace

TEST_F(FileOpsTest, DeleteFileTakesCompanionsAndLicenceByItsFlag) {
    Recording(A("r1.ts"));
    Recording(A("r2.ts"));
    Write(A("locked"));
    ASSERT_EQ(0, chmod(A("locked").c_str(), 0444));

    EXPECT_EQ(0, storage::DeleteFileRequest(fileRequest(A("r1.ts"), 2), 64));
    EXPECT_FALSE(exists(A("r1.ts")));
    for (const char* c : {".desc", ".idx", ".idx.desc", ".xml"}) {
        EXPECT_FALSE(exists(A("r1.ts") + c)) << c;
    }
    EXPECT_TRUE(exists(A("r1.ts.xml.sig")));  // not a companion of a removal
    EXPECT_FALSE(exists(m_licences + "r1.ts"));

    // The flag byte lies outside the claimed length: it counts as 0.
    std::string req = fileRequest(A("r2.ts"), 2);
    EXPECT_EQ(0, storage::DeleteFileRequest(req, static_cast<int>(req.size()) - 1));
    EXPECT_FALSE(exists(A("r2.ts")));
    EXPECT_TRUE(exists(A("r2.ts.idx")));
    EXPECT_TRUE(exists(m_licences + "r2.ts"));

    EXPECT_EQ(2, storage::DeleteFileRequest(fileRequest(A("locked")), 10));
    EXPECT_TRUE(exists(A("locked")));
    EXPECT_EQ(3, storage::DeleteFileRequest(fileRequest(A("missing")), 10));
    ASSERT_EQ(0, mkdir(A("dir").c_str(), 0755));
    EXPECT_EQ(3, storage::DeleteFileRequest(fileRequest(A("dir")), 10));
    EXPECT_EQ(1, storage::DeleteFileRequest(fileRequest(A("r2.ts.idx")), 0));
    EXPECT_TRUE(exists(A("r2.ts.idx")));
}

TEST_F(FileOpsTest, DeleteDirByModeAndLicencesOfItsRecordings) {
    ASSERT_EQ(0, vyrhost::makeDirs(A("full/sub")));
    Write(A("full/sub/show.ts"));
    Write(A("full/notes.txt"));
    Write(m_licences + "show.ts", "lic");
    Write(m_licences + "notes.txt", "lic");
    ASSERT_EQ(0, mkdir(A("empty").c_str(), 0755));

    EXPECT_EQ(2, storage::DeleteDirRequest(dirRequest(A("full")), 1, 40));
    EXPECT_TRUE(exists(A("full/notes.txt")));
    EXPECT_EQ(1, storage::DeleteDirRequest(dirRequest(A("full")), 3, 40));
    EXPECT_EQ(1, storage::DeleteDirRequest(dirRequest(A("full")), 2, 1));
    EXPECT_TRUE(exists(A("full/sub/show.ts")));
    EXPECT_EQ(0, storage::DeleteDirRequest(dirRequest(A("empty")), 1, 40));
    EXPECT_FALSE(exists(A("empty")));

    EXPECT_EQ(0, storage::DeleteDirRequest(dirRequest(A("full"), 2), 2, 80));
    EXPECT_FALSE(exists(A("full")));
    EXPECT_FALSE(exists(m_licences + "show.ts"));
    EXPECT_TRUE(exists(m_licences + "notes.txt"));  // only ".ts" files have licences
}

TEST_F(FileOpsTest, RenameKeepsRecordingsTogetherAlsoAcrossFileSystems) {
    Recording(A("old.ts"));
    EXPECT_EQ(0, storage::RenameRequest(pairRequest(true, A("old.ts"), A("new.ts"))));
    EXPECT_EQ("ts", readAll(A("new.ts")));
    for (const char* c : kCompanions) {
        EXPECT_EQ(c, readAll(A("new.ts") + c)) << c;
        EXPECT_FALSE(exists(A("old.ts") + c)) << c;
    }
    EXPECT_EQ("lic", readAll(m_licences + "new.ts"));
    EXPECT_FALSE(exists(m_licences + "old.ts"));

    EXPECT_EQ(3, storage::RenameRequest(pairRequest(false, A("new.ts"), A("new.ts"))));
    EXPECT_EQ("ts", readAll(A("new.ts")));

    Write(B("locked"));
    ASSERT_EQ(0, chmod(B("locked").c_str(), 0444));
    EXPECT_EQ(2, storage::RenameRequest(pairRequest(false, A("new.ts"), B("locked"))));
    EXPECT_TRUE(exists(A("new.ts")));

    // Another file system: mv's result, a copy with mode and time, then the source gone.
    ASSERT_EQ(0, chmod(A("new.ts").c_str(), 0640));
    struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, A("new.ts").c_str(), past, 0));
    Write(B("moved.ts"), "overwritten");
    EXPECT_EQ(0, storage::RenameRequest(pairRequest(true, A("new.ts"), B("moved.ts"))));
    EXPECT_FALSE(exists(A("new.ts")));
    EXPECT_EQ("ts", readAll(B("moved.ts")));
    EXPECT_EQ(".xml.sig", readAll(B("moved.ts.xml.sig")));
    struct stat st;
    ASSERT_EQ(0, stat(B("moved.ts").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(1000000000, st.st_mtim.tv_sec);

    ASSERT_EQ(0, vyrhost::makeDirs(A("tree/deep")));
    Write(A("tree/deep/f"), "deep");
    EXPECT_EQ(0, storage::RenameRequest(pairRequest(false, A("tree"), B("tree"))));
    EXPECT_FALSE(exists(A("tree")));
    EXPECT_EQ("deep", readAll(B("tree/deep/f")));
}

TEST_F(FileOpsTest, MoveAcrossDevicesCopiesOrDropsCompanionsByTheFlag) {
    Recording(A("rec.ts"));
    EXPECT_EQ(0, storage::MoveRequest(pairRequest(true, A("rec.ts"), B("rec.ts"))));
    EXPECT_FALSE(exists(A("rec.ts")));
    for (const char* c : kCompanions) {
        EXPECT_EQ(c, readAll(B("rec.ts") + c)) << c;
        EXPECT_FALSE(exists(A("rec.ts") + c)) << c;
    }

    Recording(A("plain.ts"));
    EXPECT_EQ(0, storage::MoveRequest(pairRequest(false, A("plain.ts"), B("plain.ts"))));
    EXPECT_EQ("ts", readAll(B("plain.ts")));
    for (const char* c : kCompanions) {
        EXPECT_FALSE(exists(A("plain.ts") + c)) << c;
        EXPECT_FALSE(exists(B("plain.ts") + c)) << c;
    }

    ASSERT_EQ(0, vyrhost::makeDirs(A("album/cd1")));
    Write(A("album/cd1/t1.mp3"), "t1");
    EXPECT_EQ(0, storage::MoveRequest(pairRequest(false, A("album/"), B("album/"))));
    EXPECT_FALSE(exists(A("album")));
    EXPECT_EQ("t1", readAll(B("album/cd1/t1.mp3")));

    // An existing destination directory is kept, and so is the source.
    ASSERT_EQ(0, vyrhost::makeDirs(A("again")));
    Write(A("again/x"), "x");
    ASSERT_EQ(0, vyrhost::makeDirs(A("kept")));
    Write(A("kept/y"), "y");
    EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A("again/"), A("kept/"))));
    EXPECT_EQ("x", readAll(A("again/x")));
    EXPECT_EQ("y", readAll(A("kept/y")));
    EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A("none"), B("none"))));
}

TEST_F(FileOpsTest, WriteAndProtection) {
    Write(A("song.txt"), "old content that is longer");
    ASSERT_EQ(0, chmod(A("song.txt").c_str(), 0444));
    EXPECT_EQ(0, storage::WriteRequest(fileRequest(A("song.txt")) + "new"));
    EXPECT_EQ("new", readAll(A("song.txt")));
    EXPECT_FALSE(storage::is_protected(A("song.txt")));
    EXPECT_EQ(1, storage::WriteRequest(fileRequest(A("song.txt"))));  // no data
    EXPECT_EQ(0, storage::WriteRequest(fileRequest(A("fresh")) + "abc"));
    EXPECT_EQ("abc", readAll(A("fresh")));

    EXPECT_EQ(0, storage::SetProtectedRequest(std::string(1, 2) + A("fresh")));
    EXPECT_TRUE(storage::is_protected(A("fresh")));
    EXPECT_EQ(2, storage::DeleteFileRequest(fileRequest(A("fresh")), 20));
    EXPECT_EQ(0, storage::SetProtectedRequest(std::string(1, 1) + A("fresh")));
    EXPECT_FALSE(storage::is_protected(A("fresh")));
    EXPECT_EQ(1, storage::SetProtectedRequest(std::string(1, 3) + A("fresh")));
    EXPECT_EQ(2, storage::SetProtectedRequest(std::string(1, 2) + A("missing")));
}

TEST_F(FileOpsTest, PathsOutsideTheRootsAreRefusedAndNothingChanges) {
    Write(m_outside + "/victim", "outside");
    Write(A("inside"), "inside");
    ASSERT_EQ(0, symlink((m_outside + "/victim").c_str(), A("link").c_str()));
    ASSERT_EQ(0, symlink(A("inside").c_str(), A("innerlink").c_str()));
    struct Bad {
        const char* what;
        std::string path;
    } bad[] = {
        {"dot-dot", A("../../../../outside/victim")},
        {"link out", A("link")},
        {"link as last element", A("innerlink")},
        {"outside", m_outside + "/victim"},
        {"relative", "victim"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(1, storage::DeleteFileRequest(fileRequest(b.path), 80));
        EXPECT_EQ(1, storage::DeleteDirRequest(dirRequest(b.path), 2, 80));
        EXPECT_EQ(1, storage::RenameRequest(pairRequest(false, b.path, A("taken"))));
        EXPECT_EQ(1, storage::RenameRequest(pairRequest(false, A("inside"), b.path)));
        EXPECT_EQ(1, storage::MoveRequest(pairRequest(false, b.path, B("taken"))));
        EXPECT_EQ(1, storage::WriteRequest(fileRequest(b.path) + "evil"));
        EXPECT_EQ(1, storage::SetProtectedRequest(std::string(1, 2) + b.path));
        EXPECT_EQ(1, storage::CopyFile(b.path, A("copy")));
        EXPECT_EQ(1, storage::CopyFile(A("inside"), b.path));
        EXPECT_EQ(-1, storage::CopyDir(b.path + "/", A("copydir/")));
        int err = 0;
        storage::FileDescriptors files;
        EXPECT_EQ(-1, files.VyrOpen(b.path.c_str(), O_RDWR | O_TRUNC, 0, &err));
        EXPECT_EQ(EACCES, err);
        EXPECT_EQ(-1, files.VyrChmod(b.path.c_str(), 0777, static_cast<int>(b.path.size()), &err));
        EXPECT_EQ(EACCES, err);
    }
    EXPECT_EQ("outside", readAll(m_outside + "/victim"));
    EXPECT_EQ("inside", readAll(A("inside")));
    struct stat st;
    ASSERT_EQ(0, stat((m_outside + "/victim").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 07777);
    EXPECT_TRUE(exists(A("link")));
    EXPECT_TRUE(exists(A("innerlink")));
    EXPECT_FALSE(exists(A("taken")));
    EXPECT_FALSE(exists(A("copy")));
    EXPECT_FALSE(exists(A("copydir")));
}

TEST_F(FileOpsTest, LicenceNamesThatWouldNameTheStoreAreSkipped) {
    Write(m_licences + "keep", "lic");
    ASSERT_EQ(0, mkdir(A("d1").c_str(), 0755));
    // Directories named with their final "/" have the licence name "".
    EXPECT_EQ(0, storage::RenameRequest(pairRequest(true, A("d1/"), A("d2/"))));
    EXPECT_TRUE(exists(A("d2")));
    EXPECT_EQ("lic", readAll(m_licences + "keep"));
    // "." and ".." never reach the store: such paths are refused first.
    EXPECT_EQ(1, storage::DeleteFileRequest(fileRequest(A(".")), 40));
    EXPECT_EQ(1, storage::DeleteFileRequest(fileRequest(A("d2/..")), 40));
    EXPECT_EQ(1, storage::RenameRequest(pairRequest(true, A("d2/.."), A("d3"))));
    EXPECT_EQ("lic", readAll(m_licences + "keep"));
    EXPECT_TRUE(exists(A("d2")));
}

TEST_F(FileOpsTest, PrimitivesTakeOnlyTheirOwnDescriptors) {
    storage::FileDescriptors files;
    int err = -1;
    int fd = files.VyrOpen(A("prim").c_str(), O_RDWR | O_CREAT, 0644, &err);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(0, err);
    EXPECT_EQ(3, files.VyrWrite(fd, "abc", 3, &err));
    ASSERT_EQ(0, lseek(fd, 0, SEEK_SET));
    char buf[8] = {};
    EXPECT_EQ(3, files.VyrRead(fd, buf, sizeof(buf), &err));
    EXPECT_EQ(0, files.VyrRead(fd, buf, sizeof(buf), &err));
    EXPECT_EQ(0, err);
    EXPECT_EQ(0, files.VyrSync(fd));

    vyrhost::UniqueFd foreign(open(A("prim").c_str(), O_RDONLY));
    ASSERT_TRUE(foreign);
    EXPECT_EQ(-1, files.VyrRead(foreign.get(), buf, 1, &err));
    EXPECT_EQ(EBADF, err);
    EXPECT_EQ(-1, files.VyrWrite(foreign.get(), "x", 1, &err));
    EXPECT_EQ(EBADF, err);
    EXPECT_EQ(-1, files.VyrClose(foreign.get(), &err));
    EXPECT_EQ(EBADF, err);
    EXPECT_EQ(-1, files.VyrSync(foreign.get()));

    std::string p = A("prim");
    EXPECT_EQ(0, files.VyrChmod(p.c_str(), 06777, static_cast<int>(p.size()), &err));
    struct stat st;
    ASSERT_EQ(0, stat(p.c_str(), &st));
    EXPECT_EQ(0777u, st.st_mode & 07777);  // no set-id bits
    EXPECT_EQ(0, files.VyrClose(fd, &err));
    EXPECT_EQ(-1, files.VyrClose(fd, &err));
    EXPECT_EQ(EBADF, err);
}

TEST_F(FileOpsTest, CopyFileKeepsModeAndTimesAndRefusesProtectedTargets) {
    Write(A("src"), std::string(100000, 'x'));
    ASSERT_EQ(0, chmod(A("src").c_str(), 0600));
    struct timespec past[2] = {{1200000000, 5}, {1100000000, 7}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, A("src").c_str(), past, 0));
    EXPECT_EQ(0, storage::CopyFile(A("src"), B("dst")));
    struct stat st;
    ASSERT_EQ(0, stat(B("dst").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);
    EXPECT_EQ(1100000000, st.st_mtim.tv_sec);
    EXPECT_EQ(std::string(100000, 'x'), readAll(B("dst")));

    ASSERT_EQ(0, chmod(B("dst").c_str(), 0444));
    EXPECT_EQ(13, storage::CopyFile(A("src"), B("dst")));
    EXPECT_EQ(ENOENT, storage::CopyFile(A("none"), B("other")));
}

TEST_F(FileOpsTest, ServiceRaisesOneStatusEventPerOperation) {
    StorageEventRecorder events;
    ASSERT_TRUE(events.ok);
    Write(A("e1"));
    StorageManagerService& s = theStorageManagerService;
    EXPECT_TRUE(s.DeleteFile(fileRequest(A("e1")), 10));
    EXPECT_FALSE(s.DeleteDir(dirRequest(A("none")), 1, 10));
    EXPECT_FALSE(s.RenameFile(pairRequest(false, A("none"), A("x"))));
    EXPECT_FALSE(s.Move(pairRequest(false, m_outside, A("x"))));
    EXPECT_TRUE(s.WriteFile(fileRequest(A("w")) + "w"));
    ASSERT_TRUE(events.WaitFor(VYR_TV_EVT_STORAGE_WRITE_FILE));
    auto one = [&](unsigned int code) {
        auto of = events.Of(code);
        return of.size() == 1 ? of[0].data : "<" + std::to_string(of.size()) + " events>";
    };
    EXPECT_EQ(std::string(1, 0), one(VYR_TV_EVT_STORAGE_DELETE_FILE));
    EXPECT_EQ(std::string(1, 2), one(VYR_TV_EVT_STORAGE_DELETE_DIR));
    EXPECT_EQ(std::string(1, 3), one(VYR_TV_EVT_STORAGE_RENAME_FILE));
    EXPECT_EQ(std::string(1, 1), one(VYR_TV_EVT_STORAGE_MOVE_FILE));
    EXPECT_EQ(std::string(1, 0), one(VYR_TV_EVT_STORAGE_WRITE_FILE));
}

TEST_F(FileOpsTest, CoverLinkCarriesItsFinalDotAndNeedsOneElement) {
    StorageEventRecorder events;
    ASSERT_TRUE(events.ok);
    std::string share = vyrhost::rootPath("/tmp/share/");
    EXPECT_EQ(0, theStorageManagerService.ExtractCover(A(""), "x.mp3"));
    char target[256] = {};
    ASSERT_GT(readlink((share + "x.mp3.").c_str(), target, sizeof(target) - 1), 0);
    EXPECT_EQ(share + "cover-file", target);
    EXPECT_EQ(0, theStorageManagerService.ExtractCover(A(""), "../../escape"));
    EXPECT_EQ(0, theStorageManagerService.ExtractCover(A(""), ".."));
    EXPECT_FALSE(exists(vyrhost::rootPath("/escape.")));
    EXPECT_FALSE(exists(share + "..."));
    ASSERT_TRUE(events.WaitFor(VYR_TV_EVT_STORAGE_EXTRACT_COVER, 3));
    std::string first = events.Of(VYR_TV_EVT_STORAGE_EXTRACT_COVER)[0].data;
    EXPECT_EQ(std::string(1, 0) + share + "x.mp3." + std::string(4, 0), first);
}

// A folder of the service's own in /tmp (the playlist stubs) may have been planted by another
// user, who swaps a subfolder for a link out while the service clears it.
TEST_F(FileOpsTest, ClearingAPlantedFolderNeverFollowsASubfolderSwappedForALink) {
    for (int i = 0; i < 8; ++i) {
        Write(m_outside + "/f" + std::to_string(i), "outside");
    }
    const std::map<std::string, std::string> before = snapshot(m_outside);
    const std::string tmp = vyrhost::rootPath("/tmp/");
    auto planted = [&](int round) { return tmp + "planted" + std::to_string(round); };
    std::atomic<int> current{0};
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        while (!stop) {
            std::string p = planted(current);
            if (renameat2(AT_FDCWD, (p + "/sub").c_str(), AT_FDCWD, (p + "/swap").c_str(), RENAME_EXCHANGE) ==
                0) {
                ++swaps;
            }
        }
    });
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        // Filled aside and put in place whole, so the test itself never writes through the link.
        const std::string p = planted(round);
        ASSERT_EQ(0, vyrhost::makeDirs(p + "/stage"));
        for (int i = 0; i < 8; ++i) {
            Write(p + "/stage/f" + std::to_string(i), "planted");
        }
        ASSERT_EQ(0, symlink(m_outside.c_str(), (p + "/swap").c_str()));
        ASSERT_EQ(0, rename((p + "/stage").c_str(), (p + "/sub").c_str()));
        current = round;
        storage::RemoveTree(p);
    }
    stop = true;
    swapper.join();
    for (int round = 0; round < rounds; ++round) {
        vyrtest::removeTree(planted(round));
    }
    EXPECT_GT(swaps.load(), 100);
    EXPECT_EQ(before, snapshot(m_outside));
}

// The share folder lives in /tmp, where others may plant a link in its place or swap it for
// one: the cover link is made in the folder itself or not at all, never through a link.
TEST_F(FileOpsTest, CoverLinkNeverFollowsALinkPutInPlaceOfTheShareFolder) {
    StorageEventRecorder events;
    ASSERT_TRUE(events.ok);
    const std::string share = vyrhost::rootPath("/tmp/share");
    ASSERT_EQ(0, vyrhost::makeDirs(vyrhost::rootPath("/tmp")));
    ASSERT_EQ(0, symlink(m_outside.c_str(), share.c_str()));
    EXPECT_EQ(0, theStorageManagerService.ExtractCover(A(""), "planted.mp3"));
    EXPECT_FALSE(exists(m_outside + "/planted.mp3.")) << "made through the planted link";
    ASSERT_TRUE(events.WaitFor(VYR_TV_EVT_STORAGE_EXTRACT_COVER, 1));

    ASSERT_EQ(0, unlink(share.c_str()));
    ASSERT_EQ(0, mkdir(share.c_str(), 0755));
    const std::string swap = vyrhost::rootPath("/tmp/swap");
    ASSERT_EQ(0, symlink(m_outside.c_str(), swap.c_str()));
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        while (!stop) {
            if (renameat2(AT_FDCWD, share.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE) == 0) {
                ++swaps;
            }
        }
    });
    for (int round = 0; round < 2000; ++round) {
        theStorageManagerService.ExtractCover(A(""), "s" + std::to_string(round) + ".mp3");
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 100);
    EXPECT_EQ((std::map<std::string, std::string>{}), snapshot(m_outside));
}

TEST_F(FileOpsTest, OneFileUnderThreeSpellingsIsNeverCopiedOrRenamedOntoItself) {
    ASSERT_EQ(0, mkdir(A("d").c_str(), 0755));
    Write(A("d/f"), "precious");
    Write(A("d/f.idx"), "idx");
    ASSERT_EQ(0, symlink("d", A("alias").c_str()));  // a folder link inside the roots
    const std::string spellings[] = {A("d/f"), m_a->dir() + "//d//f", A("alias/f")};
    std::atomic<bool> cancel{false};
    for (const std::string& dst : spellings) {
        SCOPED_TRACE(dst);
        EXPECT_EQ(1, storage::CopyFile(A("d/f"), dst));
        for (int type : {0, 1, 2}) {
            EXPECT_EQ(1, storage::RunCopy(copyRequest(type, A("d/f"), dst), cancel).status) << type;
        }
        EXPECT_EQ(3, storage::RenameRequest(pairRequest(true, A("d/f"), dst)));
        EXPECT_EQ(3, storage::MoveRequest(pairRequest(true, A("d/f"), dst)));
        EXPECT_EQ("precious", readAll(A("d/f")));
        EXPECT_EQ("idx", readAll(A("d/f.idx")));
    }
    EXPECT_EQ((std::vector<std::string>{"f", "f.idx"}), namesIn(A("d")));
}

TEST_F(FileOpsTest, ATreeIsNeverCopiedIntoItself) {
    ASSERT_EQ(0, vyrhost::makeDirs(A("tree/sub")));
    Write(A("tree/sub/f"), "f");
    ASSERT_EQ(0, symlink("tree", A("treelink").c_str()));
    std::atomic<bool> cancel{false};
    for (const std::string& dst :
         {A("tree/copy/"), A("tree/sub/copy/"), A("treelink/sub/copy/"), m_a->dir() + "//tree//copy/"}) {
        SCOPED_TRACE(dst);
        EXPECT_EQ(-1, storage::CopyDir(A("tree/"), dst));
        EXPECT_EQ(255, storage::RunCopy(copyRequest(storage::kCopyDirType, A("tree/"), dst), cancel).status);
    }
    EXPECT_EQ((std::vector<std::string>{"sub"}), namesIn(A("tree")));
    EXPECT_EQ((std::vector<std::string>{"f"}), namesIn(A("tree/sub")));
    EXPECT_EQ(0, storage::CopyDir(A("tree/"), A("beside/")));
    EXPECT_EQ("f", readAll(A("beside/sub/f")));
}

TEST_F(FileOpsTest, FailedCopiesMovesAndWritesKeepTheDestinationAndLeaveNoTemporaryFile) {
    TmpfsMount small(storage::MountRoot() + "/usbc", "64k");
    ASSERT_TRUE(small.ok()) << small.error();
    std::string C = small.dir() + "/";
    Write(C + "song", "old");
    Write(A("big"), std::string(1 << 20, 'b'));
    EXPECT_EQ(28, storage::CopyFile(A("big"), C + "song"));
    EXPECT_EQ(3, storage::WriteRequest(fileRequest(C + "song") + std::string(1 << 20, 'w')));
    EXPECT_EQ("old", readAll(C + "song"));

    // A move to another device whose copy fails leaves what was there: a protected file, a folder.
    Write(B("locked"), "keep");
    ASSERT_EQ(0, chmod(B("locked").c_str(), 0444));
    Write(A("locked"), "new");
    EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A("locked"), B("locked"))));
    EXPECT_EQ("keep", readAll(B("locked")));
    EXPECT_EQ("new", readAll(A("locked")));
    ASSERT_EQ(0, vyrhost::makeDirs(A("album")));
    Write(A("album/t1"), "t1");
    ASSERT_EQ(0, vyrhost::makeDirs(B("album")));
    Write(B("album/mine"), "mine");
    EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A("album/"), B("album/"))));
    EXPECT_EQ("mine", readAll(B("album/mine")));
    EXPECT_EQ("t1", readAll(A("album/t1")));

    EXPECT_EQ((std::vector<std::string>{"song"}), namesIn(small.dir()));
    EXPECT_EQ((std::vector<std::string>{"album", "locked"}), namesIn(m_b->dir()));
}

TEST_F(FileOpsTest, PrimitivesCreateWithoutSetIdBitsNeverWaitAndCapEachClient) {
    storage::FileDescriptors files;
    int err = 0;
    int fd = files.VyrOpen(A("suid").c_str(), O_CREAT | O_WRONLY, 06755, &err);
    ASSERT_GE(fd, 0) << strerror(err);
    struct stat st;
    ASSERT_EQ(0, stat(A("suid").c_str(), &st));
    EXPECT_EQ(0755u, st.st_mode & 07777);

    // A FIFO or a device node in a root is refused at once, never opened to wait on.
    ASSERT_EQ(0, mkfifo(A("fifo").c_str(), 0666));
    ASSERT_EQ(0, mknod(A("null").c_str(), S_IFCHR | 0666, makedev(1, 3)));
    for (const char* name : {"fifo", "null"}) {
        for (int flags : {O_RDONLY, O_WRONLY, O_RDWR}) {
            EXPECT_EQ(-1, files.VyrOpen(A(name).c_str(), flags, 0, &err)) << name << flags;
            EXPECT_EQ(EINVAL, err) << name << flags;
        }
    }

    // One client cannot take the service's descriptors: it gets EMFILE, the others go on.
    const storage::ClientId greedy = 7;
    const storage::ClientId other = 8;
    for (int i = 0; i < storage::kMaxFdsPerClient; ++i) {
        ASSERT_GE(files.VyrOpen(A("suid").c_str(), O_RDONLY, 0, &err, greedy), 0) << i << strerror(err);
    }
    EXPECT_EQ(-1, files.VyrOpen(A("suid").c_str(), O_RDONLY, 0, &err, greedy));
    EXPECT_EQ(EMFILE, err);
    int mine = files.VyrOpen(A("suid").c_str(), O_RDONLY, 0, &err, other);
    EXPECT_GE(mine, 0);
    EXPECT_EQ(0, storage::WriteRequest(fileRequest(A("w")) + "still writes"));
    EXPECT_EQ("still writes", readAll(A("w")));

    EXPECT_EQ(storage::kMaxFdsPerClient, files.CloseClient(greedy));
    EXPECT_EQ(0, files.OpenCount(greedy));
    EXPECT_EQ(1, files.OpenCount(other));
    EXPECT_EQ(0, files.VyrClose(mine, &err));
    EXPECT_EQ(0, files.VyrClose(fd, &err));
}

// A peer that can write inside a root swaps a middle element between a folder and a link out
// of the root, over and over, while the service works on paths through it.
TEST_F(FileOpsTest, SwappingAFolderForALinkOutOfTheRootNeverReachesOutside) {
    ASSERT_EQ(0, vyrhost::makeDirs(m_outside + "/sub"));
    Write(m_outside + "/victim", "outside");
    Write(m_outside + "/w", "outside w");
    Write(m_outside + "/sub/keep", "keep");
    const std::map<std::string, std::string> before = snapshot(m_outside);
    Write(A("inside"), "inside");
    ASSERT_EQ(0, mkdir(A("mid").c_str(), 0755));
    ASSERT_EQ(0, symlink(m_outside.c_str(), A("swap").c_str()));

    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    std::thread swapper([&] {
        while (!stop) {
            if (renameat2(AT_FDCWD, A("mid").c_str(), AT_FDCWD, A("swap").c_str(), RENAME_EXCHANGE) == 0) {
                ++swaps;
            }
        }
    });
    storage::FileDescriptors files;
    std::atomic<bool> cancel{false};
    for (bool walk : {false, true}) {
        storage::SetWalkWithoutOpenat2(walk);
        for (int round = 0; round < 2000; ++round) {
            int err = 0;
            std::string f = A("mid/f" + std::to_string(round % 4));
            int fd = files.VyrOpen(f.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644, &err);
            if (fd >= 0) {
                files.VyrClose(fd, &err);
            }
            files.VyrOpen(A("mid/victim").c_str(), O_RDWR | O_TRUNC, 0, &err);
            files.VyrChmod(A("mid/victim").c_str(), 0777, 200, &err);
            storage::WriteRequest(fileRequest(A("mid/w")) + "evil");
            storage::DeleteFileRequest(fileRequest(A("mid/victim")), 100);
            storage::SetProtectedRequest(std::string(1, 2) + A("mid/w"));
            storage::CopyFile(A("inside"), A("mid/victim"));
            storage::RunCopy(copyRequest(0, A("inside"), A("mid/w")), cancel);
            storage::DeleteDirRequest(dirRequest(A("mid/sub")), 2, 100);
            storage::RenameRequest(pairRequest(false, A("mid/sub/keep"), A("taken")));
            std::string made = A("mid/made" + std::to_string(round % 4) + "/sub");
            theStorageManagerService.CreateDir(made.c_str(), static_cast<int>(made.size()));
        }
    }
    storage::SetWalkWithoutOpenat2(false);
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 100);
    EXPECT_EQ(before, snapshot(m_outside));
    EXPECT_EQ("inside", readAll(A("inside")));
}

namespace {
// `n` levels of folders named `name` under `top`, each holding a file with its level's number.
void deepTree(const std::string& top, int n, const std::string& name) {
    std::string dir = top;
    for (int i = 0; i < n; ++i) {
        dir += "/" + name;
        ASSERT_EQ(0, mkdir(dir.c_str(), 0755)) << i;
        ASSERT_EQ(0, vyrhost::writeFileAtomic(dir + "/f", std::to_string(i), 0644));
    }
}
}  // namespace

TEST_F(FileOpsTest, FolderMovesAcrossFileSystemsArriveWholeOrKeepTheSource) {
    // Paths past the old 260-byte walk buffer: a 256-byte source file, a 292-byte destination.
    auto padded = [](const std::string& prefix, size_t total, const std::string& tail) {
        return prefix + std::string(total - prefix.size() - tail.size(), 'n') + tail;
    };
    const std::string srcFile = padded(A("long"), 256, "/song.mp3");
    const std::string srcDir = srcFile.substr(0, srcFile.rfind('/'));
    const std::string dstFile = padded(B("long"), 292, "/song.mp3");
    const std::string dstDir = dstFile.substr(0, dstFile.rfind('/'));
    ASSERT_EQ(0, vyrhost::makeDirs(srcDir));

    struct Case {
        const char* what;
        uint8_t (*op)(const std::string&);
        bool slash;
    } cases[] = {{"move", storage::MoveRequest, true}, {"rename", storage::RenameRequest, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(srcFile, "long");
        deepTree(srcDir, 40, "level-name");
        auto before = snapshot(srcDir);
        std::string tail = c.slash ? "/" : "";
        EXPECT_EQ(0, c.op(pairRequest(false, srcDir + tail, dstDir + tail)));
        EXPECT_FALSE(exists(srcDir));
        EXPECT_EQ("long", readAll(dstFile));
        EXPECT_EQ(before, snapshot(dstDir));
        ASSERT_EQ(0, storage::RemoveTree(dstDir));
        ASSERT_EQ(0, vyrhost::makeDirs(srcDir));
    }

    // The copies themselves walk the same way.
    Write(srcFile, "long");
    EXPECT_EQ(0, storage::CopyDir(srcDir + "/", dstDir + "/"));
    EXPECT_EQ("long", readAll(dstFile));
    ASSERT_EQ(0, storage::RemoveTree(dstDir));
    EXPECT_EQ(0, theStorageManagerService.CopyDir(srcDir.c_str(), dstDir.c_str()));
    EXPECT_EQ("long", readAll(dstFile));

    // What a move cannot carry (a tree past the depth bound, a FIFO) fails it and keeps the source;
    // a link travels as the link itself.
    ASSERT_EQ(0, vyrhost::makeDirs(A("pipes")));
    Write(A("pipes/a"), "a");
    ASSERT_EQ(0, symlink("a", A("pipes/link").c_str()));
    EXPECT_EQ(0, storage::MoveRequest(pairRequest(false, A("pipes/"), B("pipes/"))));
    char target[8] = {};
    EXPECT_EQ(1, readlink(B("pipes/link").c_str(), target, sizeof target));
    EXPECT_STREQ("a", target);
    ASSERT_EQ(0, vyrhost::makeDirs(A("pipes")));
    Write(A("pipes/a"), "a");
    ASSERT_EQ(0, mkfifo(A("pipes/fifo").c_str(), 0644));
    ASSERT_EQ(0, vyrhost::makeDirs(A("deep")));
    deepTree(A("deep"), 300, "d");
    for (const char* tree : {"pipes", "deep"}) {
        SCOPED_TRACE(tree);
        auto before = snapshot(A(tree));
        EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A(tree) + "/", B(std::string(tree) + "2/"))));
        EXPECT_EQ(3, storage::RenameRequest(pairRequest(false, A(tree), B(std::string(tree) + "2"))));
        EXPECT_EQ(before, snapshot(A(tree)));
        EXPECT_FALSE(exists(B(std::string(tree) + "2")));
    }
}

TEST_F(FileOpsTest, RenameKeepsTheDestinationUntilTheSourceIsInPlace) {
    Write(A("important.ts"), "keep");
    EXPECT_EQ(3, storage::RenameRequest(pairRequest(false, A("missing"), A("important.ts"))));
    EXPECT_EQ(3, storage::RenameRequest(pairRequest(false, B("missing"), A("important.ts"))));
    EXPECT_EQ("keep", readAll(A("important.ts")));

    // A full destination during a move to another file system keeps both files.
    TmpfsMount small(storage::MountRoot() + "/usbc", "64k");
    ASSERT_TRUE(small.ok()) << small.error();
    std::string C = small.dir() + "/";
    Write(C + "song", "old");
    Write(A("big"), std::string(1 << 20, 'b'));
    EXPECT_EQ(3, storage::RenameRequest(pairRequest(false, A("big"), C + "song")));
    EXPECT_EQ(3, storage::MoveRequest(pairRequest(false, A("big"), C + "song")));
    EXPECT_EQ("old", readAll(C + "song"));
    EXPECT_EQ(std::string(1 << 20, 'b'), readAll(A("big")));
    EXPECT_EQ((std::vector<std::string>{"song"}), namesIn(small.dir()));

    // On one file system the rename replaces the destination in one step.
    EXPECT_EQ(0, storage::RenameRequest(pairRequest(false, A("big"), A("important.ts"))));
    EXPECT_EQ(std::string(1 << 20, 'b'), readAll(A("important.ts")));
    EXPECT_FALSE(exists(A("big")));
}
