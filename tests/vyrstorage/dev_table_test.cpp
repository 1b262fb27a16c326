// The device table's bytes and records, the format records and the size
// arithmetic, built from fixtures without any disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DevSize.h"
#include "DevTable.h"
#include "Partitioning.h"
#include "StorageTestHooks.h"
#include "vyrtest/temp_root.h"

using namespace storage;

namespace {
// Builds table entries item by item.
class Entries {
public:
    Entries() : m_w(m_buf, sizeof(m_buf), 0) {}
    Entries& Open() {
        m_w.Open(DEVTAB_DEVICE, &m_mark);
        return *this;
    }
    Entries& Text(uint16_t tag, const std::string& s) {
        m_w.PutText(tag, s);
        return *this;
    }
    Entries& Number(uint16_t tag, uint32_t v) {
        m_w.PutNumber(tag, v);
        return *this;
    }
    Entries& Raw(uint16_t tag, const std::string& bytes) {
        m_w.Put(tag, bytes.data(), bytes.size());
        return *this;
    }
    Entries& Close() {
        m_w.Close(m_mark);
        return *this;
    }
    int Parse(SConnectedDevice* records) { return trace_dev_table(m_buf, m_w.Position(), records); }

private:
    unsigned char m_buf[8192] = {};
    TlvWriter m_w;
    size_t m_mark = 0;
};

class DevTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VYR_STORAGE_DEVICE_PATTERN", "^vyrt[a-z][0-9]*$", 1);
        setenv("VYR_STORAGE_DISK_PATTERN", "^vyrt[a-z]$", 1);
    }
    vyrtest::TempRoot m_root;
    ScriptedDisks m_disks;
    SConnectedDevice m_records[DeviceTable::kMaxDevices];
};
}  // namespace

TEST_F(DevTableTest, RecordsTakeTheFirstOrLastItemAsEachTagSays) {
    m_disks.Add("vyrta1", "ext4", "Fresh");  // the label is read anew from the probe
    Entries e;
    e.Open()
        .Text(DEVTAB_DEVICENODE, "/dev/vyrta1")
        .Text(DEVTAB_DEVICENODE, "/dev/other")
        .Text(DEVTAB_MOUNTPOINT, "/mnt/pvr/shared/vyrta1")
        .Text(DEVTAB_MOUNTPOINT, "/elsewhere")
        .Text(DEVTAB_FSTYPE, "ext4")
        .Text(DEVTAB_FSTYPE, "vfat")
        .Text(DEVTAB_VOLUMENAME, "Old")
        .Text(DEVTAB_VENDOR, "first")
        .Text(DEVTAB_VENDOR, "last")
        .Number(DEVTAB_SIZE, 100)
        .Raw(DEVTAB_SIZE, std::string("\x00\x00\x01", 3))  // wrong length: ignored
        .Number(DEVTAB_USEDSIZE, 7)
        .Raw(DEVTAB_DEVICEID, std::string("\x01\x02", 2))
        .Raw(0x0007, "x")  // an unused tag
        .Close();
    e.Open().Text(DEVTAB_SIZE, "no node").Close();  // skipped: no DEVICENODE
    e.Raw(0x0002, "/dev/top");                      // not an entry: skipped
    e.Open().Text(DEVTAB_DEVICENODE, "VEN_1").Raw(DEVTAB_DEVICCONN, "\x07").Close();
    ASSERT_EQ(2, e.Parse(m_records));
    const SConnectedDevice& a = m_records[0];
    EXPECT_STREQ("/dev/vyrta1", a.devName);
    EXPECT_STREQ("/mnt/pvr/shared/vyrta1", a.mountPoint);
    EXPECT_STREQ("ext4", a.fsType);
    EXPECT_STREQ("Fresh", a.volumeName);
    EXPECT_STREQ("last", a.devVendor);
    EXPECT_EQ(100u, a.devSize);
    EXPECT_EQ(7u, a.devUsedSize);
    EXPECT_EQ(0u, a.devId);
    EXPECT_EQ(0, a.devConnectionType);
    EXPECT_STREQ("VEN_1", m_records[1].devName);
    EXPECT_EQ(7, m_records[1].devConnectionType);
}

TEST_F(DevTableTest, TextsAreCutToTheirFieldsAndAnItemPastTheEndIsNotRead) {
    Entries e;
    e.Open()
        .Text(DEVTAB_DEVICENODE, std::string(40, 'n'))
        .Text(DEVTAB_FSTYPE, std::string(40, 't'))
        .Text(DEVTAB_MODEL, std::string(300, 'm'))
        .Close();
    ASSERT_EQ(1, e.Parse(m_records));
    EXPECT_EQ(std::string(29, 'n'), m_records[0].devName);
    EXPECT_EQ(std::string(19, 't'), m_records[0].fsType);
    EXPECT_EQ(std::string(255, 'm'), m_records[0].devModel);

    // An entry whose length runs past the bytes given fills nothing.
    const unsigned char cut[] = {0, 1, 0, 20, 0, 2, 0, 3, 'a', 'b', 0};
    EXPECT_EQ(0, trace_dev_table(cut, sizeof(cut), m_records));
}

TEST_F(DevTableTest, ManyDevicesFillThirtyTwoRecordsAndTheTableNeverPassesItsBytes) {
    for (int i = 1; i <= 99; ++i) {
        m_disks.Add("vyrtb" + std::to_string(i), "ext4", "L");
    }
    DeviceTable table;
    table.Rebuild();
    DevTableCopy copy = table.Copy();
    ASSERT_LE(copy.tableLen, 2048);
    EXPECT_GT(copy.tableLen, 2048 - 64);  // full up to less than one entry
    EXPECT_EQ(32u, copy.records.size());
    EXPECT_EQ(0, copy.table[0]);
    // Whole entries end to end, up to the used length exactly.
    TlvReader r(copy.table.data() + 1, static_cast<size_t>(copy.tableLen) - 1);
    uint16_t tag;
    const unsigned char* v;
    size_t n;
    size_t used = 1;
    int entries = 0;
    while (r.Next(&tag, &v, &n)) {
        EXPECT_EQ(DEVTAB_DEVICE, tag);
        used += 4 + n;
        ++entries;
    }
    EXPECT_EQ(static_cast<size_t>(copy.tableLen), used);
    EXPECT_GT(entries, 32);
    EXPECT_TRUE(table.HasNode("/dev/vyrtb1"));
    EXPECT_TRUE(table.HasNode("/dev/vyrtb" + std::to_string(entries)));
    EXPECT_FALSE(table.HasNode("/dev/vyrtb" + std::to_string(entries + 1)));  // left out whole
    EXPECT_FALSE(table.HasNode("/dev/vyrtb"));
    for (size_t i = static_cast<size_t>(copy.tableLen); i < copy.table.size(); ++i) {
        ASSERT_EQ(0, copy.table[i]) << i;
    }
}

TEST(PartitioningTest, TypeRowsAndTheirCommandLines) {
    ASSERT_NE(nullptr, GetPartitionInfo("ext2"));
    EXPECT_EQ((Argv{"mkfs.ext4", "-T", "largefile", "/dev/sda"}),
              FormatCommand(*GetPartitionInfo("ext2"), "/dev/sda"));
    EXPECT_EQ((Argv{"mkfs", "-V", "-t", "vfat", "-F", "32", "/dev/a b;c"}),
              FormatCommand(*GetPartitionInfo("vfat"), "/dev/a b;c"));
    EXPECT_STREQ("0FC63DAF-8483-4772-8E79-3D69D8477DE4", GetPartitionInfo("ext2")->guid);
    EXPECT_STREQ("0700", GetPartitionInfo("ntfs")->typecode);
    EXPECT_EQ(nullptr, GetPartitionInfo("xfs"));
    EXPECT_EQ(nullptr, GetPartitionInfo(nullptr));
}

TEST(PartitioningTest, LayoutAndEventRecords) {
    unsigned char buf[65];
    int len = 0;
    ASSERT_TRUE(BuildPartitionLayout("/dev/sda1", 8000 - 5, buf, &len));
    EXPECT_EQ(42, len);
    const unsigned char want[42] = {'/', 'd', 'e',  'v',  '/', 's', 'd', 'a', '1', 0,  // path
                                    0,   0,   0x1F, 0x3B, 0,   0,   0,   3,            // 7995, action 3
                                    0,   0,   0,    0,    0,   0,   0,   2,   0,   0, 0, 0,
                                    0,   0,   0,    2,    0,   0,   0,   0,   0,   0, 0, 2};
    EXPECT_EQ(0, std::memcmp(want, buf, sizeof(want)));
    EXPECT_EQ(0, buf[42]);
    ASSERT_TRUE(BuildPartitionLayout("/dev/sdb", 0, buf, &len));
    EXPECT_EQ(2, buf[9 + 7]);  // no size: action 2
    EXPECT_TRUE(BuildPartitionLayout(std::string(29, 'x'), 1, buf, &len));
    EXPECT_FALSE(BuildPartitionLayout(std::string(30, 'x'), 1, buf, &len));
    EXPECT_FALSE(BuildPartitionLayout("", 1, buf, &len));

    EXPECT_EQ(std::vector<unsigned char>({5, '/', 'd', 0}), SetAllPartitionsRecord(5, "/d", 77));
    std::vector<unsigned char> ok = SetAllPartitionsRecord(0, "/d", 0x01020304);
    EXPECT_EQ(std::vector<unsigned char>({0, '/', 'd', 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              ok);

    SStorageFormatInfo f = FormatRecord(std::string(40, 'd'), -3);
    EXPECT_EQ(std::string(29, 'd'), reinterpret_cast<char*>(f.devName));
    EXPECT_EQ(static_cast<uint32_t>(-3), f.result);

    EXPECT_EQ(-300, AllocatableMegabytes(1000, 1300));
    EXPECT_EQ(200, AllocatableMegabytes(1500, 1300));
}
