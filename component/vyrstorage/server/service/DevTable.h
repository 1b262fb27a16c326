#pragma once
// The device table: tag-length-value items (tag and length two bytes
// big-endian each, then the value) from byte 1 of a 2048-byte buffer, and
// the connected-device records built beside it. Rebuilt after every mount
// and unmount pass; read by the worker and by binder threads.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "StorageRecords.h"

namespace storage {

enum DevTableTag {
    DEVTAB_DEVICE = 0x0001,
    DEVTAB_DEVICENODE = 0x0002,
    DEVTAB_DEVICCONN = 0x0003,
    DEVTAB_MOUNTPOINT = 0x0004,
    DEVTAB_VOLUMENAME = 0x0005,
    DEVTAB_FSTYPE = 0x0006,
    DEVTAB_VENDOR = 0x0008,
    DEVTAB_MODEL = 0x0009,
    DEVTAB_SERIALNR = 0x000A,
    DEVTAB_DEVICEID = 0x000B,
    DEVTAB_SIZE = 0x000C,
    DEVTAB_USEDSIZE = 0x000D,
};

// Appends items to a fixed buffer and never writes past its end.
class TlvWriter {
public:
    TlvWriter(unsigned char* buffer, size_t capacity, size_t start)
        : m_buf(buffer), m_cap(capacity), m_pos(start) {}
    bool Put(uint16_t tag, const void* value, size_t len);
    bool PutText(uint16_t tag, const std::string& text);  // with its NUL
    bool PutNumber(uint16_t tag, uint32_t value);         // 4 bytes big-endian
    // A container item: Open writes its header, Close fills in its length.
    bool Open(uint16_t tag, size_t* mark);
    void Close(size_t mark);
    size_t Position() const { return m_pos; }
    // Takes back what was written from `pos` on.
    void Rewind(size_t pos);
    bool Failed() const { return m_failed; }
    const unsigned char* Data() const { return m_buf; }

private:
    unsigned char* m_buf;
    size_t m_cap;
    size_t m_pos;
    bool m_failed = false;
};

// Walks the items of a byte range: each call gives the next whole item.
class TlvReader {
public:
    TlvReader(const unsigned char* data, size_t len) : m_data(data), m_len(len) {}
    // False at the end, or when the next item's header or value would pass the range.
    bool Next(uint16_t* tag, const unsigned char** value, size_t* len);

private:
    const unsigned char* m_data;
    size_t m_len;
    size_t m_pos = 0;
};

// A number item's value (4 bytes big-endian).
uint32_t TlvNumber(const unsigned char* value);

// Fills up to 32 records from the table's entries (the bytes after the status byte) and
// logs the table; the number of records filled.
int trace_dev_table(const unsigned char* entries, size_t length, SConnectedDevice* records);
// Logs a device-information block (the items VENDOR to DEVICEID).
void trace_dev_info(const unsigned char* block, size_t length);
// The information block of a whole disk or MTP/PTP device (`slot` its driver slot) through
// `w`; the bytes written, 0 without a serial number (nothing written then).
size_t add_dev_info(const std::string& device, int slot, TlvWriter* w);
// The driver slot (0..7) whose id is `id`; -1 for none, or for an id that is no MTP/PTP id.
int GetMtpDeviceNr(const std::string& id);

// What one scan found: the table's bytes with their used length, and the records.
struct DevTableCopy {
    std::vector<unsigned char> table;
    int tableLen = 0;
    std::vector<SConnectedDevice> records;  // at most 32
};

class DeviceTable {
public:
    static constexpr size_t kTableBytes = 2048;
    static constexpr int kMaxDevices = 32;

    DeviceTable();
    // Scans the service's devices now and replaces table and records.
    void Rebuild();
    DevTableCopy Copy();
    // Up to `max` records into `out`; their number.
    int CopyConnectedDevices(SConnectedDevice* out, int max);
    // True when an entry of the current table has this DEVICENODE.
    bool HasNode(const std::string& node);

private:
    std::mutex m_lock;
    int m_DevTabBufLen;
    unsigned char m_DevTabBuf[kTableBytes];
    int m_DeviceCnt;
    SConnectedDevice m_ConnectedDevice[kMaxDevices];
};

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, no reflection, no final xor.
uint32_t crc32_be(uint32_t crc, const unsigned char* data, size_t len);

}  // namespace storage
