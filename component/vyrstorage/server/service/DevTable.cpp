#define LOG_TAG "Storage@ManagerService"
#include "DevTable.h"

#include <cstring>
#include <vector>
#include <sys/statvfs.h>

#include "BlockProbe.h"
#include "MountTable.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "VolumeLabel.h"
#include "vyrhost/root_path.h"

namespace storage {

bool TlvWriter::Put(uint16_t tag, const void* value, size_t len) {
    if (m_failed || len > 0xFFFF || m_pos + 4 + len > m_cap) {
        m_failed = true;
        return false;
    }
    m_buf[m_pos] = static_cast<unsigned char>(tag >> 8);
    m_buf[m_pos + 1] = static_cast<unsigned char>(tag);
    m_buf[m_pos + 2] = static_cast<unsigned char>(len >> 8);
    m_buf[m_pos + 3] = static_cast<unsigned char>(len);
    if (len > 0) {
        std::memcpy(m_buf + m_pos + 4, value, len);
    }
    m_pos += 4 + len;
    return true;
}

bool TlvWriter::PutText(uint16_t tag, const std::string& text) {
    return Put(tag, text.c_str(), text.size() + 1);
}

bool TlvWriter::PutNumber(uint16_t tag, uint32_t value) {
    unsigned char be[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                           static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return Put(tag, be, sizeof(be));
}

bool TlvWriter::Open(uint16_t tag, size_t* mark) {
    *mark = m_pos;
    return Put(tag, nullptr, 0);
}

void TlvWriter::Close(size_t mark) {
    size_t len = m_pos - mark - 4;
    m_buf[mark + 2] = static_cast<unsigned char>(len >> 8);
    m_buf[mark + 3] = static_cast<unsigned char>(len);
}

uint32_t crc32_be(uint32_t crc, const unsigned char* data, size_t len) {
    for (size_t i = 0; i < len; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

namespace {
void copyText(char* dst, size_t room, const std::string& s) {
    size_t n = s.size() < room - 1 ? s.size() : room - 1;
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
}

std::string firstLine(const std::string& path) {
    char line[256];
    return line_read_from_file(line, sizeof(line), path) >= 0 ? std::string(line) : std::string();
}

uint32_t usedMegabytes(const std::string& mountPoint) {
    struct statvfs st;
    if (statvfs(mountPoint.c_str(), &st) != 0) {
        return 0;
    }
    unsigned long long used = static_cast<unsigned long long>(st.f_blocks - st.f_bfree) * st.f_frsize;
    return static_cast<uint32_t>(used >> 20);
}

// Vendor, model, serial number and device id of a whole disk; false without a serial number.
bool addDevInfo(const std::string& name, TlvWriter* w, SConnectedDevice* rec) {
    char dir[256];
    if (!get_dev_sys_path(name.c_str(), dir, sizeof(dir))) {
        STORAGE_LOGE("***E: GetDevSysPath() returned with error\n");
        return false;
    }
    std::string serial = firstLine(std::string(dir) + "serial");
    if (serial.empty()) {
        STORAGE_LOGE("***E: get_dev_serial_nr() returned error!\n");
        return false;
    }
    std::string vendor = firstLine(vyrhost::rootPath("/sys/block/" + name + "/device/vendor"));
    std::string model = firstLine(vyrhost::rootPath("/sys/block/" + name + "/device/model"));
    uint32_t id = crc32_be(0, reinterpret_cast<const unsigned char*>(serial.data()), serial.size());
    w->PutText(DEVTAB_VENDOR, vendor);
    w->PutText(DEVTAB_MODEL, model);
    w->PutText(DEVTAB_SERIALNR, serial);
    w->PutNumber(DEVTAB_DEVICEID, id);
    copyText(rec->devVendor, sizeof(rec->devVendor), vendor);
    copyText(rec->devModel, sizeof(rec->devModel), model);
    copyText(rec->devSerialNr, sizeof(rec->devSerialNr), serial);
    rec->devId = id;
    return true;
}
}  // namespace
}  // namespace storage

namespace storage {

DeviceTable::DeviceTable() : m_DevTabBufLen(0), m_DevTabBuf(), m_DeviceCnt(0), m_ConnectedDevice() {}

void DeviceTable::Rebuild() {
    unsigned char table[sizeof(m_DevTabBuf)] = {};
    std::vector<SConnectedDevice> records(kMaxDevices);
    int count = 0;
    TlvWriter w(table, sizeof(table), 1);
    const std::string root = MountRoot();
    std::vector<MountEntry> mounts = ReadMountTable();
    STORAGE_LOGI(
        " device                 | connect | fstype | label        | mountpoint | size (MB) | size used (MB) "
        "\n");
    for (const std::string& name : ListStorageDevices()) {
        std::string node = "/dev/" + name;
        if (node.size() > 31) {
            continue;
        }
        SConnectedDevice rec = {};
        size_t mark = 0;
        size_t entryStart = w.Position();
        bool whole = IsWholeDiskName(name);
        w.Open(DEVTAB_DEVICE, &mark);
        w.PutText(DEVTAB_DEVICENODE, node);
        copyText(rec.devName, sizeof(rec.devName), node);
        if (whole) {
            uint8_t conn = static_cast<uint8_t>(get_dev_connection_type(node.c_str()));
            w.Put(DEVTAB_DEVICCONN, &conn, 1);
            rec.devConnectionType = conn;
        }
        for (const MountEntry& m : mounts) {
            if (m.device == node && IsUnder(m.mountPoint, root)) {
                std::string type = m.type == "fuseblk" || m.type == "ufsd" ? "ntfs" : m.type.substr(0, 31);
                uint32_t used = usedMegabytes(m.mountPoint);
                w.PutText(DEVTAB_MOUNTPOINT, m.mountPoint);
                w.PutNumber(DEVTAB_USEDSIZE, used);
                w.PutText(DEVTAB_FSTYPE, type);
                copyText(rec.mountPoint, sizeof(rec.mountPoint), m.mountPoint);
                copyText(rec.fsType, sizeof(rec.fsType), type);
                rec.devUsedSize = used;
                break;
            }
        }
        ProbeResult probe;
        if (ProbeBlockDevice(node, &probe) && !probe.label.empty()) {
            w.PutText(DEVTAB_VOLUMENAME, probe.label.substr(0, 99));
            char label[100] = {};
            get_label_for_dev_name(node.c_str(), label, sizeof(label));
            copyText(rec.volumeName, sizeof(rec.volumeName), label);
        }
        uint32_t size = static_cast<uint32_t>(BlockDeviceBytes(node) >> 20);
        w.PutNumber(DEVTAB_SIZE, size);
        rec.devSize = size;
        if (whole) {
            addDevInfo(name, &w, &rec);
        }
        if (w.Failed()) {
            // The table is full: this entry is left out whole.
            w.Rewind(entryStart);
            break;
        }
        w.Close(mark);
        if (count < kMaxDevices) {
            records[count++] = rec;
        }
        STORAGE_LOGI("%-23s | %-7s | %-6s | %-12s | %-41s | %9lu | %9lu | \n", rec.devName,
                     rec.devConnectionType == 6 ? "USB Ext" : "-", rec.fsType[0] ? rec.fsType : "-",
                     rec.volumeName[0] ? rec.volumeName : "-", rec.mountPoint[0] ? rec.mountPoint : "-",
                     static_cast<unsigned long>(rec.devSize), static_cast<unsigned long>(rec.devUsedSize));
    }
    std::lock_guard<std::mutex> lk(m_lock);
    std::memcpy(m_DevTabBuf, table, sizeof(table));
    m_DevTabBufLen = static_cast<int>(w.Position());
    std::memcpy(m_ConnectedDevice, records.data(), sizeof(m_ConnectedDevice));
    m_DeviceCnt = count;
}

int DeviceTable::CopyConnectedDevices(SConnectedDevice* out, int max) {
    std::lock_guard<std::mutex> lk(m_lock);
    int n = m_DeviceCnt < max ? m_DeviceCnt : max;
    std::memcpy(out, m_ConnectedDevice, sizeof(SConnectedDevice) * static_cast<size_t>(n));
    return n;
}

DevTableCopy DeviceTable::Copy() {
    DevTableCopy copy;
    copy.table.resize(sizeof(m_DevTabBuf));
    std::lock_guard<std::mutex> lk(m_lock);
    std::memcpy(copy.table.data(), m_DevTabBuf, sizeof(m_DevTabBuf));
    copy.tableLen = m_DevTabBufLen;
    copy.records.assign(m_ConnectedDevice, m_ConnectedDevice + m_DeviceCnt);
    return copy;
}

}  // namespace storage
