#include <gtest/gtest.h>

#include <cJSON.h>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "QvConfigStore.h"
#include "qv_crypt.h"
#include "qv_key_text.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/capture.h"
#include "vyrtest/kill_trials.h"
#include "vyrtest/temp_root.h"

namespace {

const char kStore[] = "/data/ferrant/ClarvoxTuningLinux.json";

// The plain document of a store file, checked to be the enciphered envelope.
cJSON* openEnvelope(const std::string& text) {
    cJSON* env = cJSON_Parse(text.c_str());
    if (env == nullptr) {
        ADD_FAILURE() << "store is not JSON: " << text;
        return nullptr;
    }
    EXPECT_EQ(cJSON_GetObjectItem(env, "isEncrypted")->valueint, 1);
    EXPECT_EQ(cJSON_GetObjectItem(env, "encryptType")->valueint, 2);
    cJSON* content = cJSON_GetObjectItem(env, "encryptedContent");
    cJSON* inner = nullptr;
    if (cJSON_IsString(content)) {
        char* plain = decryt_json_config(content->valuestring);
        inner = plain != nullptr ? cJSON_Parse(plain) : nullptr;
        free(plain);
    }
    cJSON_Delete(env);
    EXPECT_NE(inner, nullptr) << text;
    return inner;
}

int memberCount(cJSON* obj) {
    return cJSON_GetArraySize(obj);
}

}  // namespace

TEST(QvConfigStore, RoundTripThroughTheEncipheredFile) {
    vyrtest::TempRoot root;  // no /data/ferrant yet: the first write makes it
    QvConfigStore* store = QvConfigStore::getInstance();
    EXPECT_EQ(store->getKeyValueNumber("micVolume", 100), 100);
    EXPECT_EQ(store->putKeyValueNumber("micVolume", 55), 1);
    EXPECT_EQ(store->putKeyValueNumber("micVolume", 80), 1);
    EXPECT_EQ(store->putKeyValueNumber("effectType", 3), 1);
    EXPECT_EQ(store->putKeyValueString("name", "ktv"), 1);
    ASSERT_EQ(store->updateCachedConfig(), 0);

    cJSON* inner = openEnvelope(root.read(kStore));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(memberCount(inner), 3);  // replaced, not added twice
    EXPECT_EQ(cJSON_GetObjectItem(inner, "micVolume")->valuedouble, 80);
    cJSON_Delete(inner);

    EXPECT_EQ(store->freeCachedConfig(), 0);
    EXPECT_EQ(store->putKeyValueNumber("micVolume", 1), -1);
    {
        // Without a document a read says so once, as itself.
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(store->getKeyValueNumber("micVolume", 7), 7);
        EXPECT_EQ(store->getKeyValueString("name", "x"), "x");
        EXPECT_EQ(out.finish(),
                  "[ClarvoxTuningLinux]getKeyValueNumber: config json is null\n"
                  "[ClarvoxTuningLinux]getKeyValueString: config json is null\n");
    }
    EXPECT_EQ(store->updateCachedConfig(), -1);
    EXPECT_EQ(store->loadCachedConfig(), 0);
    EXPECT_EQ(store->getKeyValueNumber("micVolume", 100), 80);
    EXPECT_EQ(store->getKeyValueNumber("effectType", 1), 3);
    EXPECT_EQ(store->getKeyValueString("name", ""), "ktv");
    // Wrong types and case give the default.
    EXPECT_EQ(store->getKeyValueString("micVolume", "def"), "def");
    EXPECT_EQ(store->getKeyValueNumber("name", 9), 9);
    EXPECT_EQ(store->getKeyValueNumber("MicVolume", 9), 9);
}

TEST(QvConfigStore, PlainFileIsReadThenRewrittenEnciphered) {
    vyrtest::TempRoot root;
    root.write(kStore, "{\"micVolume\": 30, \"effectType\": \"2\"}");
    QvConfigStore* store = QvConfigStore::getInstance();
    EXPECT_EQ(store->getKeyValueNumber("micVolume", 100), 30);
    EXPECT_EQ(store->getKeyValueNumber("effectType", 1), 1);  // a string is not a number
    ASSERT_EQ(store->updateCachedConfig(), 0);
    cJSON* inner = openEnvelope(root.read(kStore));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(inner, "micVolume")->valueint, 30);
    cJSON_Delete(inner);
}

TEST(QvConfigStore, UnusableFilesGiveAnEmptyStore) {
    vyrtest::TempRoot root;
    QvConfigStore* store = QvConfigStore::getInstance();
    const char* files[] = {
        "",
        "{\"micVolume\": ",
        "[1, 2, 3]",
        "42",
        // length not a multiple of 4
        "{\"isEncrypted\": 1, \"encryptType\": 2, \"encryptedContent\": \"8eB\"}",
        // deciphers to "abc"
        "{\"isEncrypted\": 1, \"encryptType\": 2, \"encryptedContent\": \"8eBh\"}",
    };
    for (const char* text : files) {
        root.write(kStore, text);
        EXPECT_EQ(store->loadCachedConfig(), -1) << text;
        EXPECT_EQ(store->getKeyValueNumber("micVolume", 100), 100) << text;
        EXPECT_EQ(store->putKeyValueNumber("micVolume", 5), 1) << text;  // there is always a document
    }
    // An envelope without content is a plain document holding its two numbers.
    root.write(kStore, "{\"isEncrypted\": 1, \"encryptType\": 2}");
    EXPECT_EQ(store->loadCachedConfig(), 0);
    EXPECT_EQ(store->getKeyValueNumber("encryptType", 0), 2);
    EXPECT_EQ(store->getKeyValueNumber("micVolume", 100), 100);
}

TEST(QvConfigStore, FailedEncryptionLeavesTheOldStore) {
    vyrtest::TempRoot root;
    QvConfigStore* store = QvConfigStore::getInstance();
    store->putKeyValueNumber("micVolume", 40);
    ASSERT_EQ(store->updateCachedConfig(), 0);
    std::string before = root.read(kStore);

    vyrtest::TempDir dir;
    std::string keyFile = dir.dir() + "/key";
    ASSERT_EQ(vyrhost::writeFileAtomic(keyFile, "short", 0600), 0);
    ::setenv(QV_KEY_FILE_ENV, keyFile.c_str(), 1);
    store->putKeyValueNumber("micVolume", 90);
    EXPECT_EQ(store->updateCachedConfig(), -1);
    ::unsetenv(QV_KEY_FILE_ENV);
    EXPECT_EQ(root.read(kStore), before);
    EXPECT_EQ(store->getKeyValueNumber("micVolume", 0), 90);  // still cached for the next write
}

TEST(QvConfigStore, WriteReplacesTheFileWhole) {
    vyrtest::TempRoot root;
    QvConfigStore* store = QvConfigStore::getInstance();
    store->putKeyValueNumber("micVolume", 10);
    ASSERT_EQ(store->updateCachedConfig(), 0);
    std::string oldText = root.read(kStore);
    // A reader holding the old file keeps seeing it whole: the new store is a
    // new file renamed over the old one, never the old one truncated.
    int fd = open(root.path(kStore).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    store->putKeyValueNumber("micVolume", 20);
    ASSERT_EQ(store->updateCachedConfig(), 0);
    std::string seen(oldText.size() + 16, '\0');
    ssize_t n = pread(fd, &seen[0], seen.size(), 0);
    close(fd);
    ASSERT_GE(n, 0);
    seen.resize(static_cast<size_t>(n));
    EXPECT_EQ(seen, oldText);
    EXPECT_NE(root.read(kStore), oldText);
    // No temporary file is left beside the store.
    DIR* d = opendir(root.path("/data/ferrant").c_str());
    ASSERT_NE(d, nullptr);
    int entries = 0;
    while (dirent* e = readdir(d)) {
        entries += e->d_name[0] != '.';
    }
    closedir(d);
    EXPECT_EQ(entries, 1);
}

TEST(QvConfigStore, KilledWriterLeavesAReadableStore) {
    vyrtest::TempRoot root;
    QvConfigStore* store = QvConfigStore::getInstance();
    store->putKeyValueNumber("micVolume", 0);
    ASSERT_EQ(store->updateCachedConfig(), 0);
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(progress[0]);
        for (int i = 1;; ++i) {
            store->putKeyValueNumber("micVolume", i % 100);
            store->putKeyValueString("pad", std::string(static_cast<size_t>(i % 4000), 'p'));
            store->updateCachedConfig();
            if (i == 50) {
                (void)!write(progress[1], "x", 1);
            }
        }
    }
    close(progress[1]);
    char c;
    ASSERT_EQ(read(progress[0], &c, 1), 1);  // the child is writing continuously now
    close(progress[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(store->loadCachedConfig(), 0);
    double vol = store->getKeyValueNumber("micVolume", -1);
    EXPECT_GE(vol, 0);
    EXPECT_LT(vol, 100);
}

TEST(QvConfigStore, KilledWritesLeaveNoTemporaryOnceOpened) {
    vyrtest::TempRoot root;
    QvConfigStore* store = QvConfigStore::getInstance();
    store->putKeyValueNumber("micVolume", 1);
    ASSERT_EQ(store->updateCachedConfig(), 0);
    std::string error;
    ASSERT_TRUE(vyrtest::killDuringWrites(
        200, 51,
        [&](int trial, int n) {
            store->putKeyValueString("pad", std::string(static_cast<size_t>(20000 + trial + n), 'p'));
            store->updateCachedConfig();
        },
        &error))
        << error;
    EXPECT_EQ(store->loadCachedConfig(), 0);
    EXPECT_EQ(vyrtest::countEntries(root.path("/data/ferrant"), "ClarvoxTuningLinux.json.tmp"), 0);
    EXPECT_EQ(store->getKeyValueNumber("micVolume", -1), 1);
}
