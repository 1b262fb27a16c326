// i2cpeek and i2cpoke as separate processes against the test server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tvbase_cases.h"

using tvcase::W;
using vyrtest::TvBaseServer;

namespace {
const char kPeekUsage[] = "\nUsage:i2cpeek i2cNum devAddr regAddr regAddrCount length\n";
const char kPokeUsage[] = "\nUsage:i2cpoke i2cNum devAddr regAddr regAddrCount length + data\n";

int tool(const char* name, std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), vyrtest::builtProgram(name));
    return vyrtest::runToEnd(args, out);
}

bool has(const std::string& out, const std::string& text) {
    return out.find(text) != std::string::npos;
}
}  // namespace

TEST(TvBaseI2c, PeekPrintsTheScriptedWords) {
    TvBaseServer server("0xF051 0x12 0x1AB\n");
    ASSERT_TRUE(server.ready());
    std::string out;
    EXPECT_EQ(tool("i2cpeek", {"1", "0x50", "0x10", "1", "2"}, &out), 0);
    EXPECT_TRUE(has(out, "0x00000010: 0x12\n0x00000011: 0x1AB\n\n")) << out;
    EXPECT_EQ(server.next().words(), (W{0xF051, 1, 0x50, 0x10, 1, 2}));

    EXPECT_EQ(tool("i2cpeek", {"1", "0x50", "0", "1", "0"}, &out), 0);
    EXPECT_FALSE(has(out, "0x00000000:")) << out;
    EXPECT_EQ(server.next().words(), (W{0xF051, 1, 0x50, 0, 1, 0}));
}

TEST(TvBaseI2c, PeekRefusesBadArguments) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    const std::vector<std::vector<std::string>> bad = {
        {"1", "0x50", "0", "1"},
        {"1", "0x50", "0", "1", "2", "3"},
        {"1", "0x5O", "0", "1", "2"},
        {"1", "0x50", "", "1", "2"},
        {"1", "0x50", "0", "1", "-1"},
        {"1", "0x50", "0", "1", "65537"},
        {"1", "0x50", "4294967296", "1", "2"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.size() > 2 ? args[1] + " " + args.back() : "");
        std::string out;
        EXPECT_EQ(tool("i2cpeek", args, &out), 255);
        EXPECT_TRUE(has(out, kPeekUsage)) << out;
    }
    EXPECT_TRUE(server.idle());
}

TEST(TvBaseI2c, PeekWithoutServerFails) {
    std::string out;
    EXPECT_EQ(tool("i2cpeek", {"1", "0x50", "0", "1", "2"}, &out), 255);
    EXPECT_TRUE(has(out, "Get TVBaseService failed\n")) << out;
    EXPECT_TRUE(has(out, "\ni2cpeek failure!")) << out;
}

TEST(TvBaseI2c, PokeSendsCountedWords) {
    TvBaseServer server;
    ASSERT_TRUE(server.ready());
    std::string out;
    EXPECT_EQ(tool("i2cpoke", {"1", "0x50", "0x10", "1", "2", "0xAA", "0xBB"}, &out), 0);
    EXPECT_EQ(server.next().words(), (W{0xF050, 1, 5, 0x50, 0x10, 1, 0xAA, 0xBB}));
    EXPECT_FALSE(has(out, "request fail")) << out;

    const std::vector<std::vector<std::string>> bad = {
        {"1", "0x50", "0x10", "1"},
        {"1", "0x50", "0x10", "1", "2", "0xAA"},
        {"1", "0x50", "0x10", "1", "2", "0xAA", "0xBB", "0xCC"},
        {"1", "0x50", "0x10", "1", "2", "0xAA", "OxBB"},
        {"1", "0x50", "0x10", "1", "-1"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(tool("i2cpoke", args, &out), 255);
        EXPECT_TRUE(has(out, kPokeUsage)) << out;
    }
    EXPECT_TRUE(server.idle());
}

TEST(TvBaseI2c, PokeWithoutServerFails) {
    std::string out;
    EXPECT_EQ(tool("i2cpoke", {"1", "0x50", "0x10", "1", "1", "0xAA"}, &out), 1);
    EXPECT_TRUE(has(out, "Get TVBaseService failed\n")) << out;
    EXPECT_TRUE(has(out, "request fail !!!")) << out;
}
