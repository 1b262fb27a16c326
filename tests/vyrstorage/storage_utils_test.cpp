// Tool running, kernel file reading and name checks of the storage service.
#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "MountPass.h"
#include "DevTable.h"
#include "SignalNo.h"
#include "StorageCmdUtils.h"
#include "VolumeLabel.h"
#include "vyrtest/temp_root.h"

using namespace storage;

TEST(StorageCmdUtilsTest, CommandStatusAndLineLimit) {
    EXPECT_EQ(2, call_system({"sh", "-c", "exit 2"}));
    EXPECT_EQ(128 + 9, call_system({"sh", "-c", "kill -9 $$"}));  // killed: 128 + signal
    // "true" and 506 more characters: 510 in all runs, 511 is refused unrun.
    EXPECT_EQ(0, call_system({"true", std::string(505, 'x')}));
    vyrtest::TempDir dir;
    std::string marker = dir.dir() + "/ran";
    EXPECT_EQ(-1, call_system({"touch", marker, std::string(510 - 6 - marker.size(), 'y')}));
    EXPECT_NE(0, access(marker.c_str(), F_OK));
}

TEST(StorageCmdUtilsTest, CapturedOutputIsCutToTheBuffer) {
    char buf[16];
    EXPECT_EQ(15,
              buffer_read_from_command(buf, sizeof(buf), {"sh", "-c", "head -c 100 /dev/zero | tr '\\0' a"}));
    EXPECT_EQ(std::string(15, 'a'), buf);
    EXPECT_EQ(-22, buffer_read_from_command(nullptr, 4, {"true"}));
    EXPECT_EQ(-22, buffer_read_from_command(buf, 0, {"true"}));
}

namespace {
int collect(void* ctx, char* line) {
    auto* lines = static_cast<std::vector<std::string>*>(ctx);
    lines->push_back(line);
    return lines->size() == 2 ? 1 : 0;
}
}  // namespace

TEST(StorageCmdUtilsTest, LinesAreHandedOverUntilTheHandlerStops) {
    std::vector<std::string> lines;
    EXPECT_EQ(0, parse_output_lines(collect, &lines, {"true"}));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(1, parse_output_lines(collect, &lines, {"printf", "one\ntwo\nthree\n"}));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), lines);
    lines.clear();
    // A line longer than 255 characters arrives in pieces.
    EXPECT_EQ(1, parse_text_lines(collect, &lines, std::string(300, 'z') + "\n"));
    EXPECT_EQ(255u, lines[0].size());
    EXPECT_EQ(45u, lines[1].size());
}

TEST(StorageCmdUtilsTest, NamesWithShellCharactersReachTheToolAsOneWord) {
    vyrtest::TempDir dir;
    const char* names[] = {"a\"b",      "x;touch ran", "$(touch ran)", "`touch ran`",
                           "two words", "> ran",       "it's"};
    for (const char* name : names) {
        char out[128];
        ASSERT_EQ(static_cast<int>(std::strlen(name)),
                  buffer_read_from_command(out, sizeof(out), {"printf", "%s", name}))
            << name;
        EXPECT_STREQ(name, out);
    }
    EXPECT_NE(0, access("ran", F_OK));
}

TEST(StorageCmdUtilsTest, FileLines) {
    vyrtest::TempRoot root;
    std::string f = root.write("/x/one", "first\nsecond\n");
    std::string empty = root.write("/x/empty", "");
    char buf[8];
    EXPECT_EQ(5, line_read_from_file(buf, sizeof(buf), f));
    EXPECT_STREQ("first", buf);
    EXPECT_EQ(-23, line_read_from_file(buf, sizeof(buf), empty));
    EXPECT_EQ(-23, line_read_from_file(buf, sizeof(buf), root.path("/x/missing")));
    EXPECT_EQ(-22, line_read_from_file(buf, 0, f));
    EXPECT_EQ(7, buffer_read_from_file(buf, sizeof(buf), f));
    EXPECT_EQ(0, buffer_read_from_file(buf, sizeof(buf), root.path("/x/missing")));
}

TEST(StorageCmdUtilsTest, UsbDirectoryAndConnectionTypeOfADisk) {
    setenv("VYR_STORAGE_DISK_PATTERN", "^sd[a-z]$", 1);
    vyrtest::TempRoot root;
    std::string usb = root.mkdir("/sys/devices/pci0/usb1/1-1/1-1:1.0/host0/target0/0:0:0:0");
    root.write("/sys/devices/pci0/usb1/1-1/idVendor", "0781\n");
    root.write("/sys/devices/pci0/usb1/1-1/idProduct", "5567\n");
    root.write("/sys/devices/pci0/usb1/1-1/product", "Stick\n");
    root.mkdir("/sys/block/sda");
    ASSERT_EQ(0, symlink(usb.c_str(), root.path("/sys/block/sda/device").c_str()));
    std::string plain = root.mkdir("/sys/devices/virtual/block/sdb");
    root.mkdir("/sys/block/sdb");
    ASSERT_EQ(0, symlink(plain.c_str(), root.path("/sys/block/sdb/device").c_str()));

    char dir[256];
    ASSERT_TRUE(get_dev_sys_path("sda", dir, sizeof(dir)));
    EXPECT_EQ(root.path("/sys/devices/pci0/usb1/1-1/"), dir);
    ASSERT_TRUE(get_dev_sys_path("sdb", dir, sizeof(dir)));
    EXPECT_EQ(plain, dir);  // no colon: taken whole
    EXPECT_FALSE(get_dev_sys_path("sdc", dir, sizeof(dir)));

    EXPECT_EQ(6, get_dev_connection_type("/dev/sda"));
    EXPECT_EQ(0, get_dev_connection_type("/dev/sda1"));
    EXPECT_EQ(0, get_dev_connection_type("/dev/sda10"));
    EXPECT_EQ(0, get_dev_connection_type("/dev/sdc"));  // no sysfs directory
    EXPECT_EQ(7, get_dev_connection_type("VEN_1234"));
    EXPECT_EQ(0, get_dev_connection_type(""));
}

TEST(StorageCmdUtilsTest, Utf8Validity) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"abc", true},       {"\xE2\x82\xAC", true},  {"\xF0\x9F\x98\x80", true},
        {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\x80", false},     {"\xE2\x82", false},     {"\xF8\x88\x80\x80\x80", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.valid, is_valid_utf8(c.text)) << c.text;
    }
    EXPECT_TRUE(is_valid_utf8(nullptr));
}

TEST(StorageCmdUtilsTest, DirectoryPlaylistAndHiddenNames) {
    char dst[260];
    EXPECT_TRUE(copy_dir_name(dst, sizeof(dst), "/media/usb"));
    EXPECT_STREQ("/media/usb/", dst);
    EXPECT_FALSE(copy_dir_name(dst, sizeof(dst), "media/"));
    EXPECT_STREQ("media/", dst);
    std::strcpy(dst, "kept");
    EXPECT_FALSE(copy_dir_name(dst, sizeof(dst), std::string(259, 'a').c_str()));
    EXPECT_STREQ("kept", dst);

    EXPECT_TRUE(is_playlist_file("list.m3u"));
    EXPECT_TRUE(is_playlist_file("LIST.M3U/"));
    EXPECT_FALSE(is_playlist_file("list.m3u8"));
    EXPECT_FALSE(is_playlist_file("m3u"));

    auto keep = [](const char* name) {
        struct dirent e = {};
        std::strncpy(e.d_name, name, sizeof(e.d_name) - 1);
        return filter_old(&e) != 0;
    };
    EXPECT_TRUE(keep("movie.ts"));
    EXPECT_TRUE(keep(".archive"));
    EXPECT_TRUE(keep(".tsb0001"));
    EXPECT_FALSE(keep("."));
    EXPECT_FALSE(keep(".."));
    EXPECT_FALSE(keep(".hidden"));

    char line[] = "text\n";
    EXPECT_EQ(4, trim_eol(line));
    EXPECT_EQ(0, trim_eol(nullptr));
}

TEST(StorageDefinitionsTest, SignalNamesFileSystemIdsAndDeviceIdChecksum) {
    EXPECT_STREQ("SIG_ID_STORAGE_PLUG_IN", GetSignalIdNamePtr(580));
    EXPECT_STREQ("SIG_ID_STORAGE_SHUTDOWN", GetSignalIdNamePtr(622));
    EXPECT_STREQ("SIG_ID_NULL", GetSignalIdNamePtr(623));
    EXPECT_STREQ("SIG_ID_NULL", GetSignalIdNamePtr(-1));
    EXPECT_STREQ("SIG_ID_NULL", GetSignalIdNamePtr(700));
    EXPECT_STREQ("SIG_ID_FILESYS_CHECK_MASS_STORAGE_TOSV", GetSignalIdNamePtr(577));

    EXPECT_EQ(0x0B, get_fs_id("vfat"));
    for (const char* n : {"ntfs", "ntfs-3g", "fuseblk", "ufsd"}) {
        EXPECT_EQ(0x07, get_fs_id(n));
    }
    EXPECT_EQ(-1, get_fs_id("exfat"));
    EXPECT_EQ(0x83, get_fs_id("ext4"));
    EXPECT_EQ(0, get_fs_id("btrfs"));

    const char* check = "123456789";
    EXPECT_EQ(0x89A1897Fu, crc32_be(0, reinterpret_cast<const unsigned char*>(check), 9));
}

TEST(StorageDefinitionsTest, TableWriterNeverPassesItsBuffer) {
    unsigned char buf[16] = {};
    TlvWriter w(buf, 12, 1);
    size_t mark = 0;
    ASSERT_TRUE(w.Open(DEVTAB_DEVICE, &mark));
    EXPECT_TRUE(w.PutText(DEVTAB_DEVICENODE, "ab"));  // 4 + 3 bytes: ends at 12
    w.Close(mark);
    EXPECT_FALSE(w.PutNumber(DEVTAB_SIZE, 1));
    EXPECT_TRUE(w.Failed());
    const unsigned char want[] = {0, 0, 1, 0, 7, 0, 2, 0, 3, 'a', 'b', 0};
    EXPECT_EQ(0, std::memcmp(want, buf, sizeof(want)));
    EXPECT_EQ(0, buf[12]);
}

// An unmount request names whole devices: "loop5" never takes "loop50", nor
// "sda1" "sda10", and an empty name takes nothing.
TEST(StorageUnmountNameTest, WholeNamesAndPartitionsOfTheNamedDiskOnly) {
    struct Case {
        const char* device;
        const char* name;
        bool taken;
    } cases[] = {
        {"/dev/sda1", "sda1", true},     {"/dev/sda1", "/dev/sda1", true},
        {"/dev/sda1", "sda", true},      {"/dev/sda10", "sda1", false},
        {"/dev/sdab1", "sda", false},    {"/dev/loop50", "loop5", false},
        {"/dev/loop5", "loop5", true},   {"/dev/loop5p1", "loop5", true},
        {"/dev/loop5p", "loop5", false}, {"/dev/mmcblk0p2", "mmcblk0", true},
        {"/dev/sda1", "", false},        {"/dev/sda1", "/dev/", false},
        {"/dev/sda1", "da1", false},     {"/dev/sda1", "sda1x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.taken, storage::DeviceNamedBy(c.device, c.name))
            << c.device << " by \"" << c.name << "\"";
    }
    EXPECT_FALSE(storage::NamesMountedDevice(""));
    EXPECT_FALSE(storage::NamesMountedDevice("nosuchdevice0"));
}
