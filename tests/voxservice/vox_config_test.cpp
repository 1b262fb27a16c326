// The cloud endpoints from "/data/json/service.json" and the fallback key.
#include <gtest/gtest.h>

#include "VoxService.h"
#include "vyrtest/capture.h"
#include "vyrtest/temp_root.h"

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
