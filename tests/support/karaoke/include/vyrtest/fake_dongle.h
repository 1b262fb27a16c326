#pragma once
// A karaoke dongle that speaks the 4-byte report protocol: it answers the
// init report with its own rData bytes and every other command masked with
// them, and can answer badly, not at all, or late. It sits behind the HID
// wrapper's slots (installInHidWrapper) or behind any transport that hands it
// the reports (answer).
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "qv_usb_types.h"
#include "vyrtest/wait.h"

namespace karaoke_test {

class FakeDongle {
public:
    enum class Fault {
        BadCheck,      // check byte off by one bit
        NoAnswer,      // the read fails
        OtherCommand,  // the answer of another command
        EmptyRead,     // the read succeeds with no bytes
    };
    using Report = std::array<uint8_t, 4>;

    FakeDongle();
    ~FakeDongle();  // puts the HID wrapper's slots back
    FakeDongle(const FakeDongle&) = delete;
    FakeDongle& operator=(const FakeDongle&) = delete;

    // The dongle as the USB manager reports it: class 1, a manufacturer string
    // with the maker's host name, a product string with "Clarvox".
    QvUsbDevInfo deviceInfo() const;

    void setInitData(uint8_t d0, uint8_t d1);  // rData of the next init answers (default 0x12, 0x34)
    void setKeyByte(uint8_t keys);
    void setHardwareVersion(uint8_t out0, uint8_t out1);
    void setFirmwareVersion(uint8_t major, uint8_t minor);
    void setHostCtrls(uint8_t out0, uint8_t out1);
    // The next answer to `code` (0: to any report) comes with `fault`.
    void failNext(uint8_t code, Fault fault);
    // The next report with `code` is held inside the dongle until release().
    void holdNext(uint8_t code);
    bool waitHeld(int timeoutMs = vyrtest::kWaitMs);
    void release();
    // The wrapper's open of this dongle fails while set.
    void setOpenFails(bool fails);

    // One report exchange; false when the dongle gives no answer. `*length`
    // (when given) gets the answer's byte count (0 for an empty read).
    bool answer(const uint8_t request[4], uint8_t reply[4], int* length = nullptr);
    std::vector<Report> requests() const;  // in the order answered
    std::vector<Report> replies() const;
    // Waits until `n` reports with `code` were answered (or failed).
    bool waitReports(uint8_t code, size_t n, int timeoutMs = vyrtest::kWaitMs);

    // Replaces the wrapper's open, connection test, close, read, write and
    // exchange slots with this dongle.
    void installInHidWrapper();

    // The wrapper slots' view of the connection.
    int open(uint16_t vid, uint16_t pid, const char* serial);
    int isConnected(uint16_t vid, uint16_t pid, const char* serial);
    int close();

private:
    bool matches(uint16_t vid, uint16_t pid, const char* serial) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    uint8_t m_init[2] = {0x12, 0x34};
    uint8_t m_rdata[2] = {0, 0};
    uint8_t m_keys = 0;
    uint8_t m_hw[2] = {0, 0};
    uint8_t m_fw[2] = {0, 0};
    uint8_t m_hostCtrls[2] = {0, 0};
    bool m_faulty = false;
    uint8_t m_faultCode = 0;
    Fault m_fault = Fault::NoAnswer;
    uint8_t m_holdCode = 0;
    bool m_holding = false;
    bool m_held = false;
    bool m_released = false;
    bool m_open = false;
    bool m_openFails = false;
    std::vector<Report> m_requests;
    std::vector<Report> m_replies;
    struct SavedSlots;
    std::unique_ptr<SavedSlots> m_saved;  // the wrapper's own slots while installed
};

}  // namespace karaoke_test
