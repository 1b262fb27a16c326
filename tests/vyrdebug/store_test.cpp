// The debug data store against a temporary device root: file life cycle,
// limits, unreadable files, printing and the module listing.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "VyrJsonData.h"
#include "vyrtest/full_disk.h"
#include "vyrtest/kill_trials.h"
#include "vyrtest/temp_root.h"

namespace {

const char* const kFile = "/data/flash/vyrMwJsonData.json";

class DebugStore : public ::testing::Test {
protected:
    void SetUp() override { root.write("/dev/console", ""); }
    std::string console() const { return root.read("/dev/console"); }
    std::string file() const { return root.read(kFile); }
    vyrtest::TempRoot root;
};

// Blocks until the data file is replaced (the save thread renames its temporary file in).
bool waitForRewrite(const std::string& dir, const std::function<void()>& trigger) {
    int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, dir.c_str(), IN_MOVED_TO) < 0) {
        return false;
    }
    trigger();
    bool seen = false;
    while (!seen) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) {
            break;
        }
        alignas(inotify_event) char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        for (char* q = buf; n > 0 && q < buf + n;) {
            auto* ev = reinterpret_cast<inotify_event*>(q);
            if (ev->len > 0 && std::string(ev->name) == "vyrMwJsonData.json") {
                seen = true;
            }
            q += sizeof(inotify_event) + ev->len;
        }
    }
    close(fd);
    return seen;
}

TEST_F(DebugStore, FirstStartWritesEmptyStoreAndValuesSurviveRestart) {
    {
        VyrJsonData store;
        EXPECT_EQ(store.init(), 0);
        EXPECT_EQ(file(), "null\n");
        store.writeData("video", "pq", "brightness", "50");
        store.writeData("video", "pq", "contrast", "40");
        store.writeData("video", "pq", "brightness", "55");
        store.deInit();
    }
    EXPECT_EQ(file(),
              "{\n"
              "   \"video\" : {\n"
              "      \"pq\" : {\n"
              "         \"brightness\" : \"55\",\n"
              "         \"contrast\" : \"40\"\n"
              "      }\n"
              "   }\n"
              "}\n");
    VyrJsonData again;
    again.init();
    std::string value = "unchanged";
    again.readData("video", "pq", "contrast", value);
    EXPECT_EQ(value, "40");
    again.readData("video", "other", "x", value);
    EXPECT_EQ(value, "");
    value = "unchanged";
    again.readData("audio", "pq", "x", value);
    EXPECT_EQ(value, "unchanged");
}

TEST_F(DebugStore, SaveThreadStoresWithoutFlush) {
    VyrJsonData store;
    store.init();
    ASSERT_TRUE(waitForRewrite(root.path("/data/flash"), [&] { store.writeData("a", "b", "c", "d"); }));
    std::string value;
    store.readData("a", "b", "c", value);
    EXPECT_EQ(value, "d");
}

TEST_F(DebugStore, EmptyFileIsDeletedAtStartAndRecreatedByFirstWrite) {
    root.write(kFile, "");
    VyrJsonData store;
    EXPECT_EQ(store.init(), 0);
    EXPECT_FALSE(root.exists(kFile));
    store.writeData("f", "s", "k", "v");
    store.deInit();
    std::string value;
    store.readData("f", "s", "k", value);
    EXPECT_EQ(value, "v");
}

TEST_F(DebugStore, FullDiskAtFirstStartIsReportedAndHealsOnceSpaceIsFreed) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a small file system";
    }
    vyrtest::FullDisk disk(root.mkdir("/data/flash"));
    ASSERT_TRUE(disk.full());
    VyrJsonData store;
    EXPECT_EQ(store.init(), -1) << "its file could not be written";
    EXPECT_EQ(store.writeData("f", "s", "k1", "v1"), -1) << "not stored, not answered 0";
    disk.free();
    EXPECT_EQ(store.writeData("f", "s", "k2", "v2"), 0);
    store.deInit();
    std::string a, b;
    store.readData("f", "s", "k1", a);
    store.readData("f", "s", "k2", b);
    EXPECT_EQ(a + b, "v1v2") << "the empty file left by the full disk is replaced";
    EXPECT_EQ(vyrtest::countEntries(root.path("/data/flash"), "vyrMwJsonData.json.tmp"), 0);
}

TEST_F(DebugStore, KilledSavesLeaveNoTemporaryOnceOpened) {
    {
        VyrJsonData first;
        first.init();
        first.writeData("f", "s", "base", "b");
    }
    std::string error;
    ASSERT_TRUE(vyrtest::killDuringWrites(
        200, 51,
        [&](int trial, int n) {
            VyrJsonData store;
            store.init();
            store.writeData("f", "s", "k" + std::to_string(trial % 50),
                            std::string(20000, static_cast<char>('a' + n)));
            store.deInit();
        },
        &error))
        << error;
    VyrJsonData store;
    store.init();
    EXPECT_EQ(vyrtest::countEntries(root.path("/data/flash"), "vyrMwJsonData.json.tmp"), 0);
    std::string value = "none";
    store.readData("f", "s", "base", value);
    EXPECT_EQ(value, "b") << "the file still parses, older keys kept";
}

TEST_F(DebugStore, UnparseableFileIsNeverOverwrittenAndValuesWait) {
    const std::vector<std::string> bad = {"{\"f\": {", "not json at all", "[1, 2]", "{} trailing",
                                          "{\"f\":" + std::string(5000, '[') + std::string(5000, ']') + "}"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        root.write(kFile, text);
        VyrJsonData store;
        store.init();
        store.writeData("f", "s", "k", "v");
        std::string value = "kept";
        store.readData("f", "s", "k", value);
        EXPECT_EQ(value, "kept");
        EXPECT_EQ(store.deleteData("f", "s", "k"), 0);
        std::vector<std::string> listing;
        store.getModuleInfo(listing);
        EXPECT_TRUE(listing.empty());
        store.deInit();
        EXPECT_EQ(file(), text);
    }
}

TEST_F(DebugStore, QueuedValuesAreStoredOnceTheFileIsRepaired) {
    root.write(kFile, "{ broken");
    VyrJsonData store;
    store.init();
    store.writeData("f", "s", "first", "1");
    root.write(kFile, "{\"old\": {\"s\": {\"k\": \"x\"}}}");
    // A new value wakes the waiting save thread, which then writes both.
    ASSERT_TRUE(waitForRewrite(root.path("/data/flash"), [&] { store.writeData("f", "s", "second", "2"); }));
    store.deInit();
    std::string a, b, c;
    store.readData("f", "s", "first", a);
    store.readData("f", "s", "second", b);
    store.readData("old", "s", "k", c);
    EXPECT_EQ(a + b + c, "12x");
}

TEST_F(DebugStore, MembersOfAnotherShapeAreKeptAndNeverCrash) {
    root.write(kFile, "{\"f\": 5, \"g\": {\"s\": [1]}}");
    VyrJsonData store;
    store.init();
    store.writeData("f", "s", "k", "v");
    store.writeData("g", "s", "k", "v");
    store.writeData("h", "s", "k", "v");
    store.deInit();
    std::string value = "x";
    store.readData("f", "s", "k", value);
    EXPECT_EQ(value, "");
    store.readData("h", "s", "k", value);
    EXPECT_EQ(value, "v");
    EXPECT_NE(file().find("\"f\" : 5"), std::string::npos);
    EXPECT_EQ(store.deleteData("g", "s", "k"), 0);
    EXPECT_NE(file().find("\"s\" : [ 1 ]"), std::string::npos);
}

TEST_F(DebugStore, LimitsOnFieldsSectionsAndKeys) {
    VyrJsonData store;
    store.init();
    for (int i = 0; i < 10; ++i) {
        store.writeData("field" + std::to_string(i), "s", "k", "v");
    }
    store.writeData("field10", "s", "k", "v");   // eleventh field: dropped
    store.writeData("field0", "s", "k", "new");  // existing field: stored
    for (int i = 1; i < 50; ++i) {
        store.writeData("field1", "sec" + std::to_string(i), "k", "v");
    }
    store.writeData("field1", "sec50", "k", "v");  // fifty-first section: dropped
    for (int i = 1; i < 100; ++i) {
        store.writeData("field2", "s", "key" + std::to_string(i), "v");
    }
    store.writeData("field2", "s", "key100", "v");  // hundred-first key: dropped
    store.writeData("field2", "s", "key5", "updated");
    store.deInit();

    struct Case {
        const char* field;
        const char* section;
        const char* key;
        const char* expect;
    } cases[] = {
        {"field10", "s", "k", "unset"},     {"field0", "s", "k", "new"},   {"field1", "sec49", "k", "v"},
        {"field1", "sec50", "k", ""},       {"field2", "s", "key99", "v"}, {"field2", "s", "key100", ""},
        {"field2", "s", "key5", "updated"},
    };
    for (const Case& c : cases) {
        std::string value = "unset";
        store.readData(c.field, c.section, c.key, value);
        EXPECT_EQ(value, c.expect) << c.field << "/" << c.section << "/" << c.key;
    }
}

TEST_F(DebugStore, DeleteRemovesKeyAndMissingFileFails) {
    VyrJsonData store;
    store.init();
    ASSERT_EQ(::unlink(root.path(kFile).c_str()), 0);
    EXPECT_EQ(store.deleteData("f", "s", "k"), -1);
    store.writeData("f", "s", "k", "v");
    store.writeData("f", "s", "k2", "v2");
    store.deInit();
    EXPECT_EQ(store.deleteData("f", "s", "k"), 0);
    EXPECT_EQ(store.deleteData("g", "t", "k"), 0);  // absent: becomes an empty section
    std::string value = "x";
    store.readData("f", "s", "k", value);
    EXPECT_EQ(value, "");
    store.readData("f", "s", "k2", value);
    EXPECT_EQ(value, "v2");
    EXPECT_NE(file().find("\"t\" : {}"), std::string::npos);

    // A zero-length file is an empty store here too.
    root.write(kFile, "");
    EXPECT_EQ(store.deleteData("f", "s", "k2"), 0);
    EXPECT_NE(file().find("\"s\" : {}"), std::string::npos) << file();
}

TEST_F(DebugStore, WritesAfterDeInitAreNeverStored) {
    {
        VyrJsonData store;
        store.init();
        store.writeData("f", "s", "before", "1");
        store.deInit();
        store.writeData("f", "s", "after", "2");
        store.deInit();
    }
    EXPECT_NE(file().find("before"), std::string::npos);
    EXPECT_EQ(file().find("after"), std::string::npos);
}

TEST_F(DebugStore, ConcurrentWritersLoseNothing) {
    VyrJsonData store;
    store.init();
    auto writer = [&](const std::string& section) {
        for (int i = 0; i < 100; ++i) {
            store.writeData("f", section, "k" + std::to_string(i), section + std::to_string(i));
        }
    };
    std::thread a(writer, "a"), b(writer, "b");
    a.join();
    b.join();
    store.deInit();
    std::vector<std::string> listing;
    store.getModuleInfo(listing);
    EXPECT_EQ(listing.size(), 2u + 2 * (2 + 2 * 100));
    std::string value;
    store.readData("f", "b", "k99", value);
    EXPECT_EQ(value, "b99");
}

TEST_F(DebugStore, PrintSingleValueAndPaddedSection) {
    VyrJsonData store;
    store.init();
    const std::string longKey(41, 'x');
    const std::string key40(40, 'y');
    store.writeData("f", "s", "short", "1");
    store.writeData("f", "s", longKey, "2");
    store.writeData("f", "s", key40, "3");
    store.deInit();

    EXPECT_EQ(store.printData("f", "s", "short", 0, nullptr), 0);
    EXPECT_EQ(console(), "1\n\n");
    EXPECT_EQ(store.printData("f", "s", "all", 0, nullptr), -1);  // no listing read yet
    std::vector<std::string> listing;
    store.getModuleInfo(listing);
    EXPECT_EQ(store.printData("f", "s", "all", 0, nullptr), 0);
    EXPECT_EQ(console(),
              "1\n\n\tshort" + std::string(35, ' ') + " 1\n\t" + longKey + " 2\n\t" + key40 + " 3\n");
    EXPECT_EQ(store.printData("f", "nosuch", "all", 0, nullptr), -1);
    EXPECT_EQ(store.printData("nosuch", "s", "all", 0, nullptr), -1);
    EXPECT_EQ(store.printToConsole("free text $(x) %s"), 0);
    EXPECT_NE(console().find("\nfree text $(x) %s\n"), std::string::npos);
}

TEST_F(DebugStore, WithoutConsoleNothingIsPrinted) {
    ASSERT_EQ(::unlink(root.path("/dev/console").c_str()), 0);
    VyrJsonData store;
    store.init();
    EXPECT_EQ(store.printData("f", "s", "k", 0, nullptr), 0);
    EXPECT_EQ(store.printToConsole("x"), 0);
    EXPECT_FALSE(root.exists("/dev/console"));
}

TEST_F(DebugStore, ModuleListingWithCallbackSections) {
    VyrJsonData store;
    store.init();
    std::vector<std::string> listing;
    store.getModuleInfo(listing);
    EXPECT_TRUE(listing.empty());
    store.writeData("video", "pq", "b", "1");
    store.writeData("video", "pq", "a", "2");
    store.deInit();
    EXPECT_EQ(store.registerEvent(0x1001, "tuner", "signal", "sig"), 0);
    EXPECT_EQ(store.registerEvent(0x2002, "tuner", "signal", "other"), 0);  // first one is kept
    EXPECT_EQ(store.checkCBData("tuner", "signal", 0x1001), -1);
    EXPECT_EQ(store.checkCBData("tuner", "signal", 0x2002), 0);
    store.getModuleInfo(listing);
    const std::vector<std::string> expect = {"json_field", "video",    "json_sec", "pq",         "json_key",
                                             "a",          "json_key", "b",        "json_field", "tuner",
                                             "json_sec",   "signal",   "json_key", "CB_sig"};
    EXPECT_EQ(listing, expect);
}

}  // namespace

// A FIFO (or a link) put in place of the store never blocks a read; a file the
// store creates is for its owner only.
TEST_F(DebugStore, FifoInPlaceOfTheFileIsAnErrorAndNewFilesAreOwnerOnly) {
    {
        VyrJsonData store;
        store.init();
        store.writeData("f", "s", "k", "v");
        store.deInit();
    }
    struct stat st;
    ASSERT_EQ(stat(root.path(kFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(unlink(root.path(kFile).c_str()), 0);
    ASSERT_EQ(mkfifo(root.path(kFile).c_str(), 0600), 0);
    VyrJsonData store;
    store.init();
    std::string value = "kept";
    store.readData("f", "s", "k", value);
    EXPECT_EQ(value, "kept");
    store.deInit();
    ASSERT_EQ(lstat(root.path(kFile).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Console text is a peer's: terminal controls arrive escaped. A store that has
// stopped answers a write as failed instead of queueing it for nobody.
TEST_F(DebugStore, ConsoleTextIsEscapedAndStoppedStoreRefusesWrites) {
    VyrJsonData store;
    store.init();
    store.printToConsole("red\x1b[31m\rover\x7fwrite\ttab");
    EXPECT_EQ(console(), "red\\x1b[31m\\x0dover\\x7fwrite\ttab\n");
    EXPECT_EQ(store.writeData("f", "s", "k", "v"), 0);
    store.deInit();
    EXPECT_EQ(store.writeData("f", "s", "k", "late"), -1);
    EXPECT_EQ(file().find("late"), std::string::npos);
}
