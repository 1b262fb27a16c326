#define LOG_TAG "Storage@ManagerService"
#include "DevTable.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "BlockProbe.h"
#include "DevSize.h"
#include "MountTable.h"
#include "StorageCmdUtils.h"
#include "StorageConfig.h"
#include "StorageLog.h"
#include "VolumeLabel.h"
#include "vyrhost/atomic_file.h"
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

void TlvWriter::Rewind(size_t pos) {
    if (pos < m_pos) {
        std::memset(m_buf + pos, 0, m_pos - pos);
        m_pos = pos;
    }
}

bool TlvReader::Next(uint16_t* tag, const unsigned char** value, size_t* len) {
    if (m_pos + 4 > m_len) {
        return false;
    }
    const unsigned char* p = m_data + m_pos;
    size_t n = (static_cast<size_t>(p[2]) << 8) | p[3];
    if (m_pos + 4 + n > m_len) {
        return false;
    }
    *tag = static_cast<uint16_t>((p[0] << 8) | p[1]);
    *value = p + 4;
    *len = n;
    m_pos += 4 + n;
    return true;
}

uint32_t TlvNumber(const unsigned char* value) {
    return (static_cast<uint32_t>(value[0]) << 24) | (static_cast<uint32_t>(value[1]) << 16) |
           (static_cast<uint32_t>(value[2]) << 8) | value[3];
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
const char kRuler[] =
    "------------------------+---------+--------+--------------+-------------------------------------------+-"
    "---"
    "-------+----------------\n";

void copyText(char* dst, size_t room, const std::string& s) {
    size_t n = s.size() < room - 1 ? s.size() : room - 1;
    std::memcpy(dst, s.data(), n);
    dst[n] = '\0';
}

// A text item's value up to its first NUL (the value need not carry one).
std::string textOf(const unsigned char* value, size_t len) {
    const char* s = reinterpret_cast<const char*>(value);
    return std::string(s, strnlen(s, len));
}

std::string firstLine(const std::string& path) {
    char line[256];
    return line_read_from_file(line, sizeof(line), path) >= 0 ? std::string(line) : std::string();
}

std::string mtpLine(int slot, const char* name) {
    char line[256];
    return mtp_read_procfs(slot, name, line, sizeof(line)) >= 0 ? std::string(line) : std::string();
}

// The first item of a tag counts; a further one is logged and ignored.
bool firstOf(bool* seen, const char* tag) {
    if (*seen) {
        if (std::strcmp(tag, "MOUNTPOINT") == 0) {
            STORAGE_LOGI("***W: multiple %s tags in one container - ignoring\n", tag);
        } else {
            STORAGE_LOGW("***W: multiple %s tags in one container - ignoring\n", tag);
        }
        return false;
    }
    *seen = true;
    return true;
}

const char* connectionName(int type) {
    switch (type) {
        case AS_HD_DISK_TYPE_HDD_INTERNAL:
            return "HDD Int";
        case AS_HD_DISK_TYPE_UNUSED4:
            return "USB Int";
        case AS_HD_DISK_TYPE_USB_EXTERNAL:
            return "USB Ext";
        case AS_HD_DISK_TYPE_PTP:
            return "PTP";
        default:
            return "-";
    }
}

bool get_dev_serial_nr(const std::string& device, int slot, std::string* serial) {
    if (device.compare(0, 3, "VEN") == 0) {
        *serial = mtpLine(slot, "id");
        return !serial->empty();
    }
    char dir[256];
    if (!get_dev_sys_path(device.substr(5).c_str(), dir, sizeof(dir))) {
        STORAGE_LOGE("***E: GetDevSysPath() returned with error\n");
        return false;
    }
    *serial = firstLine(std::string(dir) + "serial");
    return !serial->empty();
}

// One line of the device lists: a kernel name, or an MTP/PTP line with " mptpdev" appended.
void appendEntry(TlvWriter* w, const std::string& line, const std::vector<MountEntry>& mounts) {
    size_t mark = 0;
    size_t entryStart = w->Position();
    bool whole;
    std::string node;
    int slot = 0;
    if (line.find("mptpdev") != std::string::npos) {
        std::istringstream words(line);
        std::string second;
        words >> node >> second;
        char* end = nullptr;
        long n = std::strtol(second.c_str(), &end, 10);
        slot = end != second.c_str() && n >= 0 && n < 8 ? static_cast<int>(n) : 0;
        whole = true;
    } else {
        node = "/dev/" + line;
        whole = IsWholeDiskName(line);
    }
    if (node.empty() || node.size() > 31) {
        return;
    }
    w->Open(DEVTAB_DEVICE, &mark);
    w->PutText(DEVTAB_DEVICENODE, node);
    if (whole) {
        uint8_t conn = static_cast<uint8_t>(get_dev_connection_type(node.c_str()));
        w->Put(DEVTAB_DEVICCONN, &conn, 1);
    }
    const std::string root = MountRoot();
    bool mounted = false;
    for (const MountEntry& m : mounts) {
        if (m.device == node && IsUnder(m.mountPoint, root)) {
            std::string type = m.type == "fuseblk" || m.type == "ufsd" ? "ntfs" : m.type.substr(0, 31);
            w->PutText(DEVTAB_MOUNTPOINT, m.mountPoint.substr(0, 255));
            w->PutNumber(DEVTAB_USEDSIZE, determine_dev_used_size(node));
            w->PutText(DEVTAB_FSTYPE, type);
            mounted = true;
            break;
        }
    }
    if (!mounted) {
        STORAGE_LOGD("cannot get mount point at %s rc=%04x %m\n", node.c_str(), 0);
    }
    ProbeResult probe;
    // Only device nodes are probed; an MTP/PTP id is no path.
    if (node.compare(0, 5, "/dev/") == 0 && ProbeBlockDevice(node, &probe)) {
        if (!probe.label.empty()) {
            w->PutText(DEVTAB_VOLUMENAME, probe.label.substr(0, 99));
        }
    } else {
        STORAGE_LOGD("cannot get blkid at %s rc=%04x %m\n", node.c_str(), 0);
    }
    w->PutNumber(DEVTAB_SIZE, determine_dev_size(node));
    if (whole) {
        size_t infoStart = w->Position();
        if (add_dev_info(node, slot, w) > 0 && !w->Failed()) {
            trace_dev_info(w->Data() + infoStart, w->Position() - infoStart);
        }
    }
    if (w->Failed()) {
        // The table is full: this entry is left out whole, and so is every later one.
        w->Rewind(entryStart);
        return;
    }
    w->Close(mark);
}
}  // namespace

size_t add_dev_info(const std::string& device, int slot, TlvWriter* w) {
    STORAGE_LOGD("dev=%s\n", device.c_str());
    bool mtp = device.compare(0, 3, "VEN") == 0;
    if (!mtp && !IsStorageDeviceNode(device)) {
        STORAGE_LOGE("***E: invalid parameter: '%s'\n", device.c_str());
        return 0;
    }
    std::string serial;
    if (!get_dev_serial_nr(device, slot, &serial)) {
        STORAGE_LOGE("***E: get_dev_serial_nr() returned error!\n");
        return 0;
    }
    std::string vendor, model;
    if (get_dev_connection_type(device.c_str()) == AS_HD_DISK_TYPE_PTP) {
        vendor = mtpLine(slot, "name");
        model = mtpLine(slot, "model");
    } else {
        std::string name = device.substr(5);
        vendor = firstLine(vyrhost::rootPath("/sys/block/" + name + "/device/vendor"));
        model = firstLine(vyrhost::rootPath("/sys/block/" + name + "/device/model"));
    }
    uint32_t id = crc32_be(0, reinterpret_cast<const unsigned char*>(serial.data()), serial.size());
    size_t start = w->Position();
    w->PutText(DEVTAB_VENDOR, vendor);
    w->PutText(DEVTAB_MODEL, model);
    w->PutText(DEVTAB_SERIALNR, serial);
    w->PutNumber(DEVTAB_DEVICEID, id);
    return w->Failed() ? 0 : w->Position() - start;
}

void trace_dev_info(const unsigned char* block, size_t length) {
    TlvReader r(block, length);
    uint16_t tag;
    const unsigned char* v;
    size_t n;
    while (r.Next(&tag, &v, &n)) {
        switch (tag) {
            case DEVTAB_VENDOR:
                STORAGE_LOGD("  VENDOR  =%s\n", textOf(v, n).c_str());
                break;
            case DEVTAB_MODEL:
                STORAGE_LOGD("  MODEL   =%s\n", textOf(v, n).c_str());
                break;
            case DEVTAB_SERIALNR:
                STORAGE_LOGD("  SERIALNR=%s\n", textOf(v, n).c_str());
                break;
            case DEVTAB_DEVICEID:
                STORAGE_LOGD("  DEVICEID=0x%08lx\n", n == 4 ? static_cast<unsigned long>(TlvNumber(v)) : 0ul);
                break;
            default:
                STORAGE_LOGW("***W: unexpected tag (%02x%02x) in dev info\n", tag >> 8, tag & 0xff);
                break;
        }
    }
}

int GetMtpDeviceNr(const std::string& id) {
    if (id.compare(0, 3, "VEN") != 0) {
        STORAGE_LOGD("This is no MTP/PTP device\n");
        return -1;
    }
    for (int slot = 0; slot < 8; ++slot) {
        char slotId[32];
        if (mtp_read_procfs(slot, "id", slotId, sizeof(slotId)) > 0 && id == slotId) {
            STORAGE_LOGD("MTP/PTP device nr found : %s (nr=%d)\n", id.c_str(), slot);
            return slot;
        }
    }
    STORAGE_LOGE("MTP/PTP device NOT found : %s\n", id.c_str());
    return -1;
}

int trace_dev_table(const unsigned char* entries, size_t length, SConnectedDevice* records) {
    STORAGE_LOGI(
        " device                 | connect | fstype | label        | mountpoint                              "
        "  | "
        "size (MB) | size used (MB) \n");
    STORAGE_LOGI("%s", kRuler);
    std::memset(records, 0, sizeof(SConnectedDevice) * DeviceTable::kMaxDevices);
    int count = 0;
    TlvReader top(entries, length);
    uint16_t tag;
    const unsigned char* v;
    size_t n;
    while (count < DeviceTable::kMaxDevices && top.Next(&tag, &v, &n)) {
        if (tag != DEVTAB_DEVICE) {
            STORAGE_LOGW("***W: unexpected tag (%02x%02x) in top level of dev table\n", tag >> 8, tag & 0xff);
            continue;
        }
        SConnectedDevice rec = {};
        bool seenNode = false, seenConn = false, seenMount = false, seenLabel = false, seenType = false;
        bool hasVendor = false, hasModel = false, hasSerial = false;
        std::string node, label;
        TlvReader child(v, n);
        uint16_t ct;
        const unsigned char* cv;
        size_t cn;
        while (child.Next(&ct, &cv, &cn)) {
            switch (ct) {
                case DEVTAB_DEVICENODE:
                    if (firstOf(&seenNode, "DEVICENODE")) {
                        node = textOf(cv, cn);
                    }
                    break;
                case DEVTAB_DEVICCONN:
                    if (cn >= 1 && firstOf(&seenConn, "DEVICCONN")) {
                        rec.devConnectionType = cv[0];
                    }
                    break;
                case DEVTAB_MOUNTPOINT:
                    if (firstOf(&seenMount, "MOUNTPOINT")) {
                        copyText(rec.mountPoint, sizeof(rec.mountPoint), textOf(cv, cn));
                    }
                    break;
                case DEVTAB_VOLUMENAME:
                    if (firstOf(&seenLabel, "VOLUMENAME")) {
                        label = textOf(cv, cn);
                    }
                    break;
                case DEVTAB_FSTYPE:
                    if (firstOf(&seenType, "FSTYPE")) {
                        copyText(rec.fsType, sizeof(rec.fsType), textOf(cv, cn));
                    }
                    break;
                case DEVTAB_VENDOR:
                    hasVendor = true;
                    copyText(rec.devVendor, sizeof(rec.devVendor), textOf(cv, cn));
                    break;
                case DEVTAB_MODEL:
                    hasModel = true;
                    copyText(rec.devModel, sizeof(rec.devModel), textOf(cv, cn));
                    break;
                case DEVTAB_SERIALNR:
                    hasSerial = true;
                    copyText(rec.devSerialNr, sizeof(rec.devSerialNr), textOf(cv, cn));
                    break;
                case DEVTAB_DEVICEID:
                    if (cn == 4) {
                        rec.devId = TlvNumber(cv);
                    }
                    break;
                case DEVTAB_SIZE:
                    if (cn == 4) {
                        rec.devSize = TlvNumber(cv);
                    }
                    break;
                case DEVTAB_USEDSIZE:
                    if (cn == 4) {
                        rec.devUsedSize = TlvNumber(cv);
                    }
                    break;
                default:
                    break;
            }
        }
        if (!seenNode) {
            STORAGE_LOGW("***W: top level entry does not contain DEVICENODE tag - ignoring\n");
            continue;
        }
        copyText(rec.devName, sizeof(rec.devName), node);
        if (seenLabel && !node.empty()) {
            if (node.compare(0, 5, "/dev/") == 0) {
                // Read anew: a vfat label is converted as for mounting.
                char fresh[100] = {};
                get_label_for_dev_name(node.c_str(), fresh, sizeof(fresh));
                copyText(rec.volumeName, sizeof(rec.volumeName), fresh);
            } else {
                copyText(rec.volumeName, sizeof(rec.volumeName), label);
            }
        }
        records[count++] = rec;
        std::string extra;
        for (const auto& f :
             {std::make_pair(hasVendor, rec.devVendor), std::make_pair(hasModel, rec.devModel),
              std::make_pair(hasSerial, rec.devSerialNr)}) {
            if (f.first) {
                extra += std::string(f.second) + ", ";
            }
        }
        if (rec.devConnectionType > 0) {
            char id[24];
            std::snprintf(id, sizeof(id), "devID=0x%.8X", static_cast<unsigned>(rec.devId));
            extra += id;
        }
        STORAGE_LOGI("%-23s | %-7s | %-6s | %-12s | %-41s | %9ld | %9ld | %s\n", rec.devName,
                     connectionName(rec.devConnectionType), rec.fsType[0] ? rec.fsType : "-",
                     rec.volumeName[0] ? rec.volumeName : "-", rec.mountPoint[0] ? rec.mountPoint : "-",
                     static_cast<long>(rec.devSize), static_cast<long>(rec.devUsedSize), extra.c_str());
    }
    STORAGE_LOGI("%s", kRuler);
    return count;
}

DeviceTable::DeviceTable() : m_DevTabBufLen(0), m_DevTabBuf(), m_DeviceCnt(0), m_ConnectedDevice() {}

void DeviceTable::Rebuild() {
    unsigned char table[sizeof(m_DevTabBuf)] = {};
    std::vector<SConnectedDevice> records(kMaxDevices);
    TlvWriter w(table, sizeof(table), 1);
    std::vector<MountEntry> mounts = ReadMountTable();
    for (const std::string& name : ListStorageDevices()) {
        appendEntry(&w, name, mounts);
    }
    std::string devices;
    if (vyrhost::readFile(MtpDir() + "/devices", &devices)) {
        std::istringstream lines(devices);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty()) {
                appendEntry(&w, line + " mptpdev", mounts);
            }
        }
    }
    int count = trace_dev_table(table + 1, w.Position() - 1, records.data());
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

bool DeviceTable::HasNode(const std::string& node) {
    if (node.empty()) {
        return false;
    }
    std::lock_guard<std::mutex> lk(m_lock);
    if (m_DevTabBufLen <= 1) {
        return false;
    }
    TlvReader top(m_DevTabBuf + 1, static_cast<size_t>(m_DevTabBufLen) - 1);
    uint16_t tag;
    const unsigned char* v;
    size_t n;
    while (top.Next(&tag, &v, &n)) {
        TlvReader child(v, n);
        uint16_t ct;
        const unsigned char* cv;
        size_t cn;
        while (tag == DEVTAB_DEVICE && child.Next(&ct, &cv, &cn)) {
            if (ct == DEVTAB_DEVICENODE) {
                if (textOf(cv, cn) == node) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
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
