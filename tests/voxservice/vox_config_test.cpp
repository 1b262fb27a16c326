// The cloud endpoints from "/data/json/service.json" and the fallback key.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "SpeechSynthesizer.h"
#include "VoxService.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"
#include "vyrtest/wait.h"

using quorin::service::VoxService;

namespace {
const char* const kKey = "0123456789abcdef0123456789abcdef";

std::string config(const std::string& sttNode) {
    return R"({"data": [{"serviceUniqueId": "VoicePlatform", "serviceNodes": [{"serviceUrl": "https://127.0.0.1/chat"}]},
                        {"serviceUniqueId": "SttPlatform", "serviceNodes": [)" +
           sttNode + "]}]}";
}
}  // namespace

TEST(VoxConfig, LookupsFailToTheFallbackOnBadFiles) {
    vyrtest::TempRoot root;
    root.write("/factory/vox/speech.key", std::string(kKey) + "\n");
    const struct {
        const char* what;
        const char* file;  // nullptr: no file
    } cases[] = {
        {"missing file", nullptr},
        {"empty file", ""},
        {"not JSON", "{data: ["},
        {"data is an object", R"({"data": {"serviceUniqueId": "SttPlatform"}})"},
        {"no entry", R"({"data": []})"},
        {"empty key",
         R"({"data": [{"serviceUniqueId": "SttPlatform", "serviceNodes": [{"apiKey": "", "region": "r"}]}]})"},
        {"key without region",
         R"({"data": [{"serviceUniqueId": "SttPlatform", "serviceNodes": [{"apiKey": "k"}]}]})"},
        {"first entry without nodes",
         R"({"data": [{"serviceUniqueId": "SttPlatform", "serviceNodes": []},
                      {"serviceUniqueId": "SttPlatform", "serviceNodes": [{"apiKey": "k", "region": "r"}]}]})"},
        {"null first node", R"({"data": [{"serviceUniqueId": "SttPlatform", "serviceNodes": [null]}]})"},
        {"nested 10000 deep", nullptr},
    };
    const std::string deep = "{\"data\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
    for (const auto& c : cases) {
        if (std::string(c.what) == "nested 10000 deep") {
            root.write("/data/json/service.json", deep);
        }
        auto vox = std::make_shared<VoxService>();
        if (c.file != nullptr) {
            root.write("/data/json/service.json", c.file);
        }
        std::string key = "unchanged", region = "unchanged", url = "unchanged";
        EXPECT_FALSE(vox->getSpeechApiKeyFromConfig(key, region)) << c.what;
        EXPECT_TRUE(vox->getSpeechApiKey(key, region)) << c.what;
        EXPECT_EQ(key, kKey) << c.what;
        EXPECT_EQ(region, "germanywestcentral") << c.what;
        if (std::string(c.what) != "no entry") {
            EXPECT_EQ(vox->getVoicePlatformUrl(url), false) << c.what;
            EXPECT_EQ(url, "unchanged") << c.what;
        }
    }
}

TEST(VoxConfig, FoundKeyIsCachedFallbackIsNot) {
    vyrtest::TempRoot root;
    auto vox = std::make_shared<VoxService>();
    std::string key, region, url;

    // No provisioned key: the fallback key is empty, and it is not cached.
    EXPECT_TRUE(vox->getSpeechApiKey(key, region));
    EXPECT_EQ(key, "");
    EXPECT_EQ(region, "germanywestcentral");

    root.write("/data/json/service.json", config(R"({"apiKey": "file-key", "region": "westeurope"})"));
    EXPECT_TRUE(vox->getSpeechApiKey(key, region));
    EXPECT_EQ(key, "file-key");
    EXPECT_EQ(region, "westeurope");
    EXPECT_TRUE(vox->getVoicePlatformUrl(url));
    EXPECT_EQ(url, "https://127.0.0.1/chat");

    // Later edits (even removing the file) change nothing for the key.
    root.write("/data/json/service.json", config(R"({"apiKey": "other", "region": "eastus"})"));
    EXPECT_TRUE(vox->getSpeechApiKey(key, region));
    EXPECT_EQ(key, "file-key");
    std::remove(root.path("/data/json/service.json").c_str());
    EXPECT_TRUE(vox->getSpeechApiKey(key, region));
    EXPECT_EQ(region, "westeurope");
}

TEST(VoxConfig, ProvisionedKeyMustBeWellFormedAndIsNeverLogged) {
    vyrtest::TempRoot root;
    for (const char* bad : {"0123456789ABCDEF0123456789ABCDEF", "0123", "0123456789abcdef0123456789abcdeg"}) {
        root.write("/factory/vox/speech.key", bad);
        EXPECT_EQ(quorin::service::provisionedSpeechKey(), "") << bad;
    }
    root.write("/factory/vox/speech.key", kKey);
    root.write("/data/json/service.json", "{broken");
    vyrtest::CaptureOutput cap;
    auto vox = std::make_shared<VoxService>();
    std::string key, region;
    vox->getSpeechApiKey(key, region);
    std::string err = cap.err() + cap.out();
    EXPECT_EQ(key, kKey);
    EXPECT_NE(err.find("invalid json"), std::string::npos) << err;
    EXPECT_EQ(err.find(kKey), std::string::npos);
}

// Runs `read` on a thread; when it has not returned within the wait (a read
// blocked on the FIFO at `fifo`), opening the FIFO's other end lets it go.
template <typename Read>
bool returnsWithoutAWriter(const std::string& fifo, Read read) {
    vyrtest::Gate done;
    std::thread reader([&] {
        read();
        done.open();
    });
    const bool returned = done.wait();
    while (!done.wait(100)) {
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    reader.join();
    return returned;
}

TEST(VoxConfig, AFifoOrAnOversizedFileIsNoConfiguration) {
    vyrtest::TempRoot root;
    const std::string good = config(R"({"apiKey": "file-key", "region": "westeurope"})");
    root.write("/data/json/service.json", good + std::string(2u << 20, ' '));
    std::string key, region, url;
    EXPECT_FALSE(std::make_shared<VoxService>()->getSpeechApiKeyFromConfig(key, region));

    ::unlink(root.path("/data/json/service.json").c_str());
    ASSERT_EQ(0, ::mkfifo(root.path("/data/json/service.json").c_str(), 0600));
    bool found = true;
    EXPECT_TRUE(returnsWithoutAWriter(root.path("/data/json/service.json"), [&] {
        found = std::make_shared<VoxService>()->getVoicePlatformUrl(url);
    }));
    EXPECT_FALSE(found);

    // Byte pages of a FIFO or a folder: nothing, at once.
    root.mkdir("/data/folder");
    ASSERT_EQ(0, ::mkfifo(root.path("/data/pipe").c_str(), 0600));
    auto* synth = quorin::service::SpeechSynthesizer::Instance();
    EXPECT_TRUE(returnsWithoutAWriter(root.path("/data/pipe"), [&] {
        EXPECT_EQ(0, synth->getTotalPages("/data/pipe", 12u));
        EXPECT_TRUE(synth->readTargetPage("/data/pipe", 12u, 1u).empty());
    }));
    EXPECT_EQ(0, synth->getTotalPages("/data/folder", 12u));
    EXPECT_TRUE(synth->readTargetPage("/data/folder", 12u, 1u).empty());

    root.write("/data/json/service.json.ok", good);
    ::rename(root.path("/data/json/service.json.ok").c_str(), root.path("/data/json/service.json").c_str());
    EXPECT_TRUE(std::make_shared<VoxService>()->getVoicePlatformUrl(url));
}
