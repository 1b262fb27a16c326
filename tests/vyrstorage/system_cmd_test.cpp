// The network manager's command lines: only the accepted forms run, by
// their exact text; anything else runs nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "StorageManagerService.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/temp_root.h"

namespace {
// Fake tools first on PATH: each appends its arguments to a log and exits 3;
// init scripts under the root prefix do the same.
class SystemCmdTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_log = m_bin.dir() + "/calls";
        std::string script = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" + m_log + "'\n" +
                             "[ \"$1\" = p2p_find ] && head -c 3000 /dev/zero | tr '\\0' b\nexit 3\n";
        for (const char* tool : {"wpa_cli", "iwpriv"}) {
            writeTool(m_bin.dir() + "/" + tool, script);
        }
        writeTool(m_root.path("/etc/init.d/S45connman"), script);
        writeTool(m_root.path("/etc/init.d/S42wifi"), script);
        m_oldPath = std::getenv("PATH");
        setenv("PATH", (m_bin.dir() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", m_oldPath.c_str(), 1); }

    void writeTool(const std::string& path, const std::string& text) {
        vyrhost::makeDirs(path.substr(0, path.rfind('/')));
        ASSERT_EQ(0, vyrhost::writeFileAtomic(path, text, 0755));
    }
    std::string calls() {
        std::string text;
        vyrhost::readFile(m_log, &text);
        return text;
    }

    vyrtest::TempRoot m_root;
    vyrtest::TempDir m_bin;
    std::string m_log;
    std::string m_oldPath;
};
}  // namespace

TEST_F(SystemCmdTest, AcceptedLinesRunWithTheirExitStatus) {
    struct Case {
        const char* line;
        const char* call;
    } cases[] = {
        {"wpa_cli scan", "wpa_cli scan\n"},
        {"wpa_cli p2p_find", "wpa_cli p2p_find\n"},
        {"iwpriv wlan0 common country_code,DE", "iwpriv wlan0 common country_code,DE\n"},
        {"iwpriv wlan0 common country_code,d3", "iwpriv wlan0 common country_code,d3\n"},
        {"/etc/init.d/S45connman restart", "S45connman restart\n"},
        {"/etc/init.d/S42wifi restart", "S42wifi restart\n"},
    };
    std::string want;
    for (const Case& c : cases) {
        EXPECT_EQ(3, theStorageManagerService.systemCmd(c.line, static_cast<int>(std::strlen(c.line))))
            << c.line;
        want += c.call;
    }
    EXPECT_EQ(want, calls());
}

TEST_F(SystemCmdTest, AMissingToolGivesTheShellsNotFoundStatusNotARefusal) {
    ASSERT_EQ(0, unlink(m_root.path("/etc/init.d/S42wifi").c_str()));
    EXPECT_EQ(127, theStorageManagerService.systemCmd("/etc/init.d/S42wifi restart", 27));
    std::string out = "old";
    EXPECT_EQ(0, theStorageManagerService.systemCmd("/etc/init.d/S42wifi restart", out));
    EXPECT_EQ("", out);
    EXPECT_EQ("", calls());
}

TEST_F(SystemCmdTest, AnythingElseIsRefusedWithNothingRun) {
    const char* refused[] = {
        "wpa_cli scan\n",
        "wpa_cli scan ",
        " wpa_cli scan",
        "wpa_cli scan;id",
        "wpa_cli scan && touch x",
        "wpa_cli $(id)",
        "wpa_cli `id`",
        "iwpriv wlan0 common country_code,DEU",
        "iwpriv wlan0 common country_code,D",
        "iwpriv wlan0 common country_code,D ",
        "iwpriv wlan0 common country_code,D;",
        "iwpriv wlan0 common country_code,\xc3\xa4",
        "/etc/init.d/S45connman stop",
        "reboot",
        "",
    };
    for (const char* line : refused) {
        EXPECT_EQ(-1, theStorageManagerService.systemCmd(line, static_cast<int>(std::strlen(line)))) << line;
        std::string out;
        EXPECT_EQ(-1, theStorageManagerService.systemCmd(line, out)) << line;
    }
    EXPECT_EQ("", calls());
}

TEST_F(SystemCmdTest, TheTextIsItsFirstLenBytesUpToItsTerminator) {
    // Extra characters beyond the given length are not part of the command.
    EXPECT_EQ(3, theStorageManagerService.systemCmd("wpa_cli scan;reboot", 12));
    // A length beyond the terminator stops at the terminator.
    EXPECT_EQ(3, theStorageManagerService.systemCmd("wpa_cli scan", 200));
    // A length that cuts the accepted line short leaves another text.
    EXPECT_EQ(-1, theStorageManagerService.systemCmd("wpa_cli scan", 11));
    EXPECT_EQ(-1, theStorageManagerService.systemCmd("wpa_cli scan", 512));
    EXPECT_EQ(-1, theStorageManagerService.systemCmd("wpa_cli scan", -1));
    EXPECT_EQ(-1, theStorageManagerService.systemCmd(nullptr, 4));
    EXPECT_EQ("wpa_cli scan\nwpa_cli scan\n", calls());
}

TEST_F(SystemCmdTest, OutputFormReturnsAtMost1024Bytes) {
    // The fake tool prints 3000 bytes for p2p_find and nothing for scan.
    std::string out = "old";
    EXPECT_EQ(1024, theStorageManagerService.systemCmd("wpa_cli p2p_find", out));
    EXPECT_EQ(std::string(1024, 'b'), out);
    EXPECT_EQ(0, theStorageManagerService.systemCmd("wpa_cli scan", out));
    EXPECT_EQ("", out);
    EXPECT_EQ(-1, theStorageManagerService.systemCmd(std::string(600, 'x').c_str(), out));
    EXPECT_EQ("wpa_cli p2p_find\nwpa_cli scan\n", calls());
}
