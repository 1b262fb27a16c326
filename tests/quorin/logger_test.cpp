// The platform logger: level filter, entry text, sinks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QuorinLogger.h"
#include "vyrtest/capture.h"

using namespace quorin::utils::logger;

namespace {

std::vector<std::pair<int, std::string>> g_lines;

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        LoggerSinkManager::instance().setSink(
            [](int level, const std::string& line) { g_lines.emplace_back(level, line); });
    }
    void TearDown() override {
        LoggerSinkManager::instance().setSink(nullptr);
        LoggerSinkManager::instance().setLevel(kLevelInfo);
    }
};

}  // namespace

TEST_F(LoggerTest, WritesEntriesAtOrAboveTheSinkLevel) {
    auto& sink = LoggerSinkManager::instance();
    EXPECT_EQ(sink.getLevel(), kLevelInfo);
    struct Case {
        int sinkLevel;
        int entryLevel;
        bool written;
    } cases[] = {{10, 9, false},  {10, 10, true}, {10, 13, true},
                 {12, 11, false}, {12, 12, true}, {0, 0, true}};
    for (const auto& c : cases) {
        g_lines.clear();
        sink.setLevel(c.sinkLevel);
        getConsoleLogger().log(c.entryLevel, LogEntry("Tag", "event"));
        EXPECT_EQ(g_lines.size(), c.written ? 1u : 0u) << c.sinkLevel << " " << c.entryLevel;
        EXPECT_EQ(getConsoleLogger().shouldLog(c.entryLevel), c.written);
    }
    g_lines.clear();
    sink.setLevel(kLevelError);
    loggerWarn(LogEntry("Sds", "skipped"));
    loggerError(LogEntry("Sds", "createFailed").d("reason", "nullBuffer"));
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].first, kLevelError);
    EXPECT_EQ(g_lines[0].second, "Sds:createFailed:reason=nullBuffer");
}

TEST_F(LoggerTest, EntryTextHasPairsInOrderEscapedThenTheMessage) {
    std::string nothing;
    const char* nullText = nullptr;
    LogEntry e("KaraokeService", "onPlugEvent");
    e.d("reason", "a,b:c=d\\e")
        .d("card", 1)
        .d("enabled", true)
        .d("gain", 0.5)
        .d("n", static_cast<unsigned char>(7))
        .d("empty", nothing)
        .d("none", nullText)
        .m("plugged in");
    EXPECT_EQ(e.str(),
              "KaraokeService:onPlugEvent:reason=a\\,b\\:c\\=d\\\\e,card=1,enabled=true,gain=0.5,n=7,empty=,"
              "none=null:plugged in");
    EXPECT_EQ(LogEntry("VoxService", "run").m("QuorinClient init failed").str(),
              "VoxService:run:QuorinClient init failed");
    // Line breaks from outside text stay inside the one entry.
    EXPECT_EQ(LogEntry("VoxService", "cfg").d("path", "/a\nE fake").m("bad\r\nline").str(),
              "VoxService:cfg:path=/a\\nE fake:bad\\r\\nline");
}

TEST_F(LoggerTest, StandardErrorGetsOneLinePerEntry) {
    LoggerSinkManager::instance().setSink(nullptr);
    vyrtest::CaptureFd err(2);
    getConsoleLogger().log(kLevelError, LogEntry("ChatGPT", "doPost").d("ResponseCode", 500));
    getConsoleLogger().log(kLevelInfo,
                           LogEntry("ChatGPT", "url").d("url", "https://example.invalid/openAi/aiOs"));
    std::string text = err.finish();
    EXPECT_NE(text.find(" E ChatGPT:doPost:ResponseCode=500\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" I ChatGPT:url:url=https\\://example.invalid/openAi/aiOs\n"), std::string::npos)
        << text;
}
