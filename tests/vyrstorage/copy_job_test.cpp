// The background copy, driven by the service's Copy(buf, len) as the worker
// calls it, between tmpfs mounts under the mount root. Root only, as in CI.
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "CopyJob.h"
#include "FileOps.h"
#include "JobThread.h"
#include "StorageConfig.h"
#include "StorageEventRecorder.h"
#include "StorageManagerService.h"
#include "TmpfsMount.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

namespace {
std::string copyRequest(const std::string& src, const std::string& dst, const std::string& tail = "") {
    return src + '\0' + dst + '\0' + tail;
}

std::string readAll(const std::string& path) {
    std::string s;
    return vyrhost::readFile(path, &s) ? s : "<missing>";
}

class CopyJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root for tmpfs mounts (CI runs as root)";
        }
        ASSERT_TRUE(m_events.ok);
        m_a = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usba");
        m_b = std::make_unique<TmpfsMount>(storage::MountRoot() + "/usbb");
        ASSERT_TRUE(m_a->ok()) << m_a->error();
        ASSERT_TRUE(m_b->ok()) << m_b->error();
    }
    void TearDown() override {
        storage::SetCopyEntryHook(nullptr);
        storage::SetJobThreadFailure(0);
    }
    std::string A(const std::string& rel) const { return m_a->dir() + "/" + rel; }
    std::string B(const std::string& rel) const { return m_b->dir() + "/" + rel; }
    void Write(const std::string& path, const std::string& content = "data") {
        ASSERT_EQ(0, vyrhost::makeDirs(path.substr(0, path.rfind('/'))));
        ASSERT_EQ(0, vyrhost::writeFileAtomic(path, content, 0644)) << path;
    }
    void Copy(const std::string& buf) { theStorageManagerService.Copy(buf, static_cast<int>(buf.size())); }
    // The statuses of the copy events, once `count` arrived.
    std::string Statuses(size_t count) {
        EXPECT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_COPY, count));
        std::string s;
        for (const StorageEvent& e : m_events.Of(VYR_TV_EVT_STORAGE_COPY)) {
            s += e.data;
        }
        return s;
    }

    vyrtest::TempRoot m_root;
    StorageEventRecorder m_events;
    std::unique_ptr<TmpfsMount> m_a;
    std::unique_ptr<TmpfsMount> m_b;
};
}  // namespace

TEST_F(CopyJobTest, TreeBetweenDevicesAndItsRefusals) {
    Write(A("tree/a.mp3"), "aaa");
    Write(A("tree/sub/deeper/b.mp3"), "bbb");
    Copy(copyRequest(A("tree/"), B("tree/")));
    EXPECT_EQ(std::string(1, 0), Statuses(1));
    EXPECT_EQ("aaa", readAll(B("tree/a.mp3")));
    EXPECT_EQ("bbb", readAll(B("tree/sub/deeper/b.mp3")));

    // The destination directory exists now: 255.
    Copy(copyRequest(A("tree/"), B("tree/")));
    EXPECT_EQ(std::string("\x00\xff", 2), Statuses(2));

    Write(B("locked"));
    ASSERT_EQ(0, chmod(B("locked").c_str(), 0444));
    Copy(copyRequest(A("tree/a.mp3"), B("locked")));
    EXPECT_EQ(std::string("\x00\xff\x0d", 3), Statuses(3));
    EXPECT_EQ("data", readAll(B("locked")));

    // Paths over 256 bytes are refused whole, not cut.
    Copy(copyRequest(A("tree/a.mp3"), B(std::string(250, 'x'))));
    EXPECT_EQ(std::string("\x00\xff\x0d\x01", 4), Statuses(4));
}

TEST_F(CopyJobTest, RecordingsTakeTheirCompanions) {
    Write(A("rec.ts"), "ts");
    for (const char* c : {".desc", ".idx", ".idx.desc", ".xml", ".xml.sig"}) {
        Write(A("rec.ts") + c, c);
    }
    Copy(copyRequest(A("rec.ts"), B("rec.ts"), std::string(1, 1)));
    EXPECT_EQ(std::string(1, 0), Statuses(1));
    for (const char* c : {".desc", ".idx", ".idx.desc", ".xml"}) {
        EXPECT_EQ(c, readAll(B("rec.ts") + c)) << c;
    }
    EXPECT_EQ("<missing>", readAll(B("rec.ts.xml.sig")));

    Copy(copyRequest(A("rec.ts"), B("plain.ts"), std::string(1, 0)));
    EXPECT_EQ(std::string(2, 0), Statuses(2));
    EXPECT_EQ("ts", readAll(B("plain.ts")));
    EXPECT_EQ("<missing>", readAll(B("plain.ts.idx")));
}

TEST_F(CopyJobTest, CutRequestsAreParsedButNeverCarriedOut) {
    Write(A("cut.ts"), "ts");
    // Type 3 with two flags and one cut: accepted, then status 1 from the thread.
    Copy(copyRequest(A("cut.ts"), B("cut.ts"), std::string("\x03\x01\x02\x00\x00\x00\x07", 7)));
    EXPECT_EQ(std::string(1, 1), Statuses(1));
    EXPECT_EQ("<missing>", readAll(B("cut.ts")));
    storage::CopyRequest parsed;
    std::string six = copyRequest(A("cut.ts"), B("cut.ts"), std::string("\x03\x01\x02\x00\x00\x00\x07", 7));
    ASSERT_EQ(0, storage::ParseCopyRequest(six, static_cast<int>(six.size()), &parsed));
    EXPECT_EQ(3, parsed.type);
    EXPECT_EQ(1, parsed.srcFlags);
    EXPECT_EQ(2, parsed.dstFlags);
    EXPECT_EQ(std::vector<int32_t>{7}, parsed.cuts);

    // Five bytes of cut arguments: refused by Copy itself, no thread.
    Copy(copyRequest(A("cut.ts"), B("cut.ts"), std::string("\x03\x01\x02\x00\x00\x07", 6)));
    EXPECT_EQ(std::string(2, 1), Statuses(2));
    // A claimed length beyond the real bytes reads no cut argument from outside them.
    EXPECT_EQ(1, storage::ParseCopyRequest(six, static_cast<int>(six.size()) + 4, &parsed));
}

TEST_F(CopyJobTest, ASecondRequestIsBusyAndAnEmptySourceCancels) {
    Write(A("big/one"), "1");
    Write(A("big/two"), "2");
    vyrtest::Gate entered;
    vyrtest::Gate release;
    storage::SetCopyEntryHook([&](const std::string&) {
        entered.open();
        release.wait();
    });
    Copy(copyRequest(A("big/"), B("big/")));
    ASSERT_TRUE(entered.wait());
    Copy(copyRequest(A("big/one"), B("other")));
    EXPECT_EQ(std::string(1, 5), Statuses(1));
    Copy(std::string(1, '\0'));
    release.open();
    EXPECT_EQ(std::string("\x05\x01", 2), Statuses(2));
    EXPECT_EQ("<missing>", readAll(B("other")));
}

TEST_F(CopyJobTest, AFullDeviceReportsOutOfSpaceThenStatusOne) {
    TmpfsMount small(storage::MountRoot() + "/usbsmall", "64k");
    ASSERT_TRUE(small.ok()) << small.error();
    Write(A("huge/file"), std::string(1 << 20, 'z'));
    Copy(copyRequest(A("huge/"), small.dir() + "/huge/"));
    EXPECT_EQ(std::string(1, 1), Statuses(1));
    std::vector<unsigned int> codes = m_events.Codes();
    ASSERT_EQ(2u, codes.size());
    EXPECT_EQ(static_cast<unsigned int>(VYR_TV_EVT_STORAGE_OUT_OF_SPACE), codes[0]);
    EXPECT_EQ(std::string(1, 0x11), m_events.Of(VYR_TV_EVT_STORAGE_OUT_OF_SPACE)[0].data);
}

// No thread for a job: its failure record, the job free again, the host alive.
TEST_F(CopyJobTest, JobsWhoseThreadCannotStartReportTheirFailureAndStayFree) {
    Write(A("f"), "f");
    storage::SetJobThreadFailure(EAGAIN);
    Copy(copyRequest(A("f"), B("f")));
    EXPECT_EQ(std::string(1, '\x05'), Statuses(1));
    EXPECT_FALSE(theStorageManagerService.CopyJobState().Running());

    EXPECT_TRUE(theStorageManagerService.StartBenchmark(A("")));
    ASSERT_TRUE(m_events.WaitFor(VYR_TV_EVT_STORAGE_DEV_BENCHMARK));
    std::string rec = m_events.Of(VYR_TV_EVT_STORAGE_DEV_BENCHMARK)[0].data;
    ASSERT_EQ(12u, rec.size());
    EXPECT_EQ(1, rec[0]);
    EXPECT_FALSE(theStorageManagerService.BenchmarkState().Running());

    storage::SetJobThreadFailure(0);
    Copy(copyRequest(A("f"), B("f")));
    EXPECT_EQ(std::string("\x05\x00", 2), Statuses(2));
    EXPECT_EQ("f", readAll(B("f")));
}
