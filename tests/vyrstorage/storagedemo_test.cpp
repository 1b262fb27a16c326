// The storage demo console as a separate process, its commands piped in,
// against the storage host under the test root; and its event printer on
// one record of each kind it decodes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cutils/properties.h>
#include <sstream>
#include <vector>

#include "StorageDemoPrinter.h"
#include "StorageEventCodes.h"
#include "vyrtest/capture.h"
#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace {
// The demo's own lines.
std::vector<std::string> demoLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // The answer to a command follows its prompt on the line.
        static const std::string kPrompt = "storagedemo> ";
        while (line.compare(0, kPrompt.size(), kPrompt) == 0) {
            line.erase(0, kPrompt.size());
        }
        // The client library's debug lines go to stdout: only the demo's own formats count.
        bool own = (line.size() > 1 && line.compare(1, 9, "/STORAGE ") == 0) ||
                   line.compare(0, 9, "   input ") == 0 || line == "Usage:" || line == std::string(36, '-') ||
                   line.compare(0, 13, "return size: ") == 0;
        if (own) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> containing(const std::vector<std::string>& lines, const std::string& needle) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.find(needle) != std::string::npos) {
            out.push_back(l);
        }
    }
    return out;
}

class StorageDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root.mkdir("/mnt/pvr/shared");
        m_root.mkdir("/tmp");
        std::string roots =
            "VYR_STORAGE_ALLOWED_ROOTS=" + m_root.path("/mnt/pvr/shared") + ":" + m_root.path("/tmp");
        // Programs the service would run are only written down.
        m_commands = m_root.path("/commands.txt");
        ASSERT_TRUE(m_host.start({vyrtest::builtProgram("vyrstoragehost"), "--record-commands", m_commands},
                                 {roots}));
        ASSERT_TRUE(m_host.waitForOutput("serving VyrStorageService")) << m_host.output();
    }
    // Runs the demo with `input` on stdin; waits for `until` in its output before closing stdin.
    int Demo(const std::string& input, const std::string& until = "") {
        vyrtest::ChildProcess demo;
        EXPECT_TRUE(demo.start({vyrtest::builtProgram("storagedemo")}, {}, true, true));
        demo.writeStdin(input);
        if (!until.empty()) {
            EXPECT_TRUE(demo.waitForOutput(until)) << demo.output();
        }
        demo.closeStdin();
        int rc = demo.wait();
        m_lines = demoLines(demo.output());
        return rc;
    }

    vyrtest::TempRoot m_root;
    std::string m_commands;
    vyrtest::ChildProcess m_host;
    std::vector<std::string> m_lines;
};
}  // namespace

TEST_F(StorageDemoTest, UsageLayoutAndTheEndsOfInput) {
    EXPECT_EQ(0, Demo("?\nq\n1\n"));
    ASSERT_EQ(37u, m_lines.size());
    EXPECT_EQ(std::string(36, '-'), m_lines[0]);
    EXPECT_EQ("Usage:", m_lines[1]);
    EXPECT_EQ("   input ?             :print usage.", m_lines[2]);
    EXPECT_EQ("   input +             :Switch pvrDevSizeLimit between 3600 and 14400", m_lines[34]);
    EXPECT_EQ("   input q             :Quit.", m_lines[35]);
    EXPECT_EQ(std::string(36, '-'), m_lines[36]);
    for (size_t i = 2; i < 36; ++i) {
        EXPECT_EQ(':', m_lines[i][23]) << m_lines[i];
    }
    EXPECT_TRUE(containing(m_lines, "Pvr state").empty());  // nothing after q
    EXPECT_EQ(0, Demo("\n1\n"));                            // end of input
    ASSERT_EQ(1u, containing(m_lines, "Pvr state is 0").size());
}

TEST_F(StorageDemoTest, SizeLimitToggleWithRecordingEnabled) {
    property_set("persist.pvr.rec.enable", "1");
    property_set("persist.pvr.device_size_limit", "2000");
    EXPECT_EQ(0, Demo("+\n+\nq\n"));
    // The values the usage line names, both stored.
    EXPECT_EQ((std::vector<std::string>{"Before set old: 2000", "Now set to: 3600", "After set new: 3600",
                                        "Before set old: 3600", "Now set to: 14400", "After set new: 14400"}),
              [&] {
                  std::vector<std::string> tails;
                  for (const std::string& l : m_lines) {
                      tails.push_back(l.substr(l.find(']') + 1));
                  }
                  return tails;
              }());
}

TEST_F(StorageDemoTest, ALimitTheServiceDoesNotTakeIsSaid) {
    property_set("persist.pvr.rec.enable", "0");
    property_set("persist.pvr.tshift.enable", "0");
    property_set("persist.pvr.device_size_limit", "2000");
    EXPECT_EQ(0, Demo("+\nq\n"));
    EXPECT_EQ(1u, containing(m_lines, "After set new: 2000").size());
    EXPECT_EQ(1u, containing(m_lines,
                             "]limit 3600 not taken: the service stores one only while recording or time "
                             "shift is enabled")
                      .size());
}

// The typed command line reaches the service whole (without its line end),
// and only a whole one-key word is a command.
TEST_F(StorageDemoTest, CommandLinesAndWholeWordCommands) {
    EXPECT_EQ(0, Demo("f\nwpa_cli scan\nclear\n 1 \nq\n"));
    EXPECT_EQ(1u, containing(m_lines, "]cmd(wpa_cli scan) success!").size());
    EXPECT_EQ("wpa_cli scan\n", m_root.read("/commands.txt"));
    EXPECT_EQ(1u, containing(m_lines, "]unknown command: clear ('?' lists them)").size());
    EXPECT_EQ(1u, containing(m_lines, "]Input cmd: wpa_cli scan, len: 12").size());
    EXPECT_EQ(1u, containing(m_lines, "]Pvr state is 0").size());  // " 1 ": the key alone
}

TEST_F(StorageDemoTest, WriteThenReadBackThroughTheService) {
    EXPECT_EQ(0, Demo("j\nk\nq\n"));
    std::string path = m_root.path("/tmp/hello.txt");
    ASSERT_EQ(
        1u, containing(m_lines, "write " + path + " (Just test write buffer to file!)! return (32)!").size())
        << m_host.output();
    EXPECT_EQ(
        1u, containing(m_lines, "read " + path + " (Just test write buffer to file!)! return (32)!").size());
    EXPECT_EQ(std::string("Just test write buffer to file!\0", 32), m_root.read("/tmp/hello.txt"));
}

TEST_F(StorageDemoTest, VolumesPrintOnlyTheEntryLinesAndTheGuideHasNoRows) {
    EXPECT_EQ(0, Demo("v\n", "msg 0x170018"));
    auto entered = containing(m_lines, "Enter StorageCallback");
    EXPECT_EQ(2u, entered.size());
    EXPECT_EQ(2u, m_lines.size());
    EXPECT_EQ(1u, containing(m_lines, "msg 0x170003").size());

    EXPECT_EQ(0, Demo("d\nq\n"));
    EXPECT_EQ(1u, containing(m_lines, "[stPvrGuideInfo]").size());
    EXPECT_EQ(1u, containing(m_lines, "|-- s32ConnectedDevNum: 0").size());
    EXPECT_EQ(1u, containing(m_lines, " device                 | connect |").size());
    EXPECT_EQ(1u,
              containing(m_lines, "------------------------+---------+").size());  // the closing ruler only
}

TEST(StorageDemoPrinter, OneRecordOfEachDecodedKind) {
    vyrtest::CaptureFd err(2);
    SStorageHotPlugInfo plug = {};
    plug.u16LabelLen = 4;
    std::strcpy(reinterpret_cast<char*>(plug.mountPoint), "/mnt/pvr/shared/sdb1");
    std::strcpy(reinterpret_cast<char*>(plug.label), "DISK");
    std::strcpy(plug.fsType, "vfat");
    StorageCallback(VYR_TV_EVT_STORAGE_DEV_MOUNT, &plug, sizeof(plug), nullptr);
    StorageCallback(VYR_TV_EVT_STORAGE_DEV_UMOUNT, &plug, sizeof(plug), nullptr);
    auto* guide = new SStoragePvrDevGuideInfo();
    guide->s32ConnectedDevNum = 1;
    std::strcpy(guide->astConnectedDev[0].devName, "/dev/sdb1");
    guide->astConnectedDev[0].devConnectionType = 6;
    guide->astConnectedDev[0].devSize = 7000;
    StorageCallback(VYR_TV_EVT_STORAGE_CONNECT_STATE, guide, sizeof(*guide), nullptr);
    StorageCallback(VYR_TV_EVT_STORAGE_DISCONNECT, guide, sizeof(*guide), nullptr);
    delete guide;
    unsigned char bench[][10] = {
        {8, 50}, {0, 100, 0, 0, 0x30, 0x39, 0, 0, 0, 2}, {1, 100, 0, 0, 0, 0, 0, 0, 0, 3}, {18, 100}};
    for (auto& b : bench) {
        StorageCallback(VYR_TV_EVT_STORAGE_DEV_BENCHMARK, b, sizeof(b), nullptr);
    }
    unsigned char size[] = {0, 0, 0x1f, 0x40, '/', 'd', 'e', 'v', '/', 's', 'd', 'a', 0};
    StorageCallback(VYR_TV_EVT_STORAGE_HDD_GET_SIZE, size, sizeof(size), nullptr);
    SStorageFormatInfo format = {};
    std::strcpy(reinterpret_cast<char*>(format.devName), "/dev/sdb");
    format.result = static_cast<uint32_t>(-2);
    StorageCallback(VYR_TV_EVT_STORAGE_FORMAT, &format, sizeof(format), nullptr);
    SStorageMarkPvrInfo mark = {};
    mark.is_pvr_partition = VYR_TRUE;
    mark.pvr_flag = PVR_IDENTITY_FAIL;
    std::strcpy(mark.partition_id, "/dev/sdb1");
    StorageCallback(VYR_TV_EVT_STORAGE_PVR_MARK, &mark, sizeof(mark), nullptr);
    SStorageCheckPvrInfo check = {};
    int32_t unknownFlag = 9;  // a value outside the flag names, as raw bytes
    std::memcpy(reinterpret_cast<char*>(&check) + offsetof(SStorageCheckPvrInfo, pvr_flag), &unknownFlag, 4);
    std::strcpy(check.partition_id, "/dev/sdc1");
    StorageCallback(VYR_TV_EVT_STORAGE_PVR_CHECK, &check, sizeof(check), nullptr);
    std::string path(150, 'p');
    StorageCallback(VYR_TV_EVT_STORAGE_PVR_PLUG_OUT, &path[0], static_cast<unsigned>(path.size()), nullptr);
    StorageCallback(VYR_TV_EVT_STORAGE_PVR_DEV_CHANGE, &path[0], 10, nullptr);
    StorageCallback(VYR_TV_EVT_STORAGE_READ_DIRS, &path[0], 10, nullptr);
    std::vector<std::string> lines = demoLines(err.finish());
    std::vector<std::string> tails;
    for (const std::string& l : lines) {
        if (l.find("Enter StorageCallback") == std::string::npos) {
            tails.push_back(l.substr(l.find(']') + 1));
        }
    }
    std::string ruler =
        "------------------------+---------+--------+------------------+-------------------------------------"
        "------"
        "+-----------+----------------+----------+--------+";
    EXPECT_EQ(std::string("--- Mount point: /mnt/pvr/shared/sdb1 "), tails[1]);
    EXPECT_EQ(std::string("--- Fs type: vfat "), tails[2]);
    EXPECT_EQ(std::string("--- Label length: 4 "), tails[4]);
    EXPECT_EQ(std::string("--- Unmount point: /mnt/pvr/shared/sdb1 "), tails[6]);
    EXPECT_EQ("USB device plugin", tails[7]);
    EXPECT_EQ(1u, containing(tails, "USB device plugout").size());
    auto rows = containing(tails, "/dev/sdb1               | USB Ext | ");
    EXPECT_EQ(2u, rows.size());
    EXPECT_EQ(4u, containing(tails, ruler).size());
    EXPECT_EQ(1u, containing(tails, "--- rcv: 0x0008 Benchmark in progress: 50 percent").size());
    EXPECT_EQ(1u, containing(tails, "<FS>: speed:                     12345").size());
    EXPECT_EQ(1u, containing(tails, "<FS>: nr of streams:             2").size());
    EXPECT_EQ(1u, containing(tails, "Benchmark result received: ERROR 1").size());
    EXPECT_EQ(1u, containing(tails, "Benchmark result received: OTHER ERROR 18").size());
    EXPECT_EQ(1u, containing(tails, "/dev/sda size 8000 Mb.").size());
    EXPECT_EQ(1u, containing(tails, "--- Format /dev/sdb return -2.").size());
    EXPECT_EQ(1u, containing(tails, "dev /dev/sdb1 Mark reuslt 1").size());
    EXPECT_EQ(1u, containing(tails, "PVR_IDENTITY_FAIL").size());
    EXPECT_EQ(1u, containing(tails, "Check dev id: /dev/sdc1").size());
    EXPECT_EQ(1u, containing(tails, "no this case 9").size());
    EXPECT_EQ(1u, containing(tails, "Pvr device plug out! mount Path " + std::string(99, 'p')).size());
    EXPECT_EQ(0u, containing(tails, std::string(100, 'p')).size());
    EXPECT_EQ(1u, containing(tails, "Pvr device changed! mount Path pppppppppp").size());
    EXPECT_EQ(15u, lines.size() - tails.size());  // every event was entered, the listing printed nothing more
}
