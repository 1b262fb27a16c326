#include "vyrtest/fake_dongle.h"

#include <chrono>
#include <cstring>

#include "HidWrapper.h"

namespace karaoke_test {

namespace {

constexpr uint8_t kInit = 0xFF;
constexpr uint8_t kHidVersion = 0xFE;
constexpr uint8_t kFwVersion = 0xF1;
constexpr uint8_t kGetKey = 0xF7;
constexpr uint8_t kHostCtrls = 0xEF;

constexpr uint16_t kVid = 0x0c76;
constexpr uint16_t kPid = 0x1234;
constexpr const char* kSerial = "QV20240001";

FakeDongle* g_dongle = nullptr;

int slotOpen(uint16_t vid, uint16_t pid, const char* serial, int) {
    return g_dongle->open(vid, pid, serial);
}
int slotConnected(uint16_t vid, uint16_t pid, const char* serial) {
    return g_dongle->isConnected(vid, pid, serial);
}
int slotClose() {
    return g_dongle->close();
}
int slotExchange(const unsigned char* request, int requestLen, unsigned char* answer, int answerLen) {
    if (requestLen != 4 || answerLen != 4 || !g_dongle->isConnected(kVid, kPid, kSerial)) {
        return -1;
    }
    memset(answer, 0, 4);
    return g_dongle->answer(request, answer) ? 0 : -1;
}

// Write and read on their own keep the report between them.
std::mutex g_splitLock;
bool g_written = false;
FakeDongle::Report g_request{};

int slotWrite(const unsigned char* buf, int len) {
    if (len != 4 || !g_dongle->isConnected(kVid, kPid, kSerial)) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(g_splitLock);
    memcpy(g_request.data(), buf, 4);
    g_written = true;
    return 0;
}
int slotRead(unsigned char* buf, int len, int) {
    FakeDongle::Report request;
    {
        std::lock_guard<std::mutex> lock(g_splitLock);
        if (!g_written || len != 4) {
            return -1;
        }
        g_written = false;
        request = g_request;
    }
    memset(buf, 0, static_cast<size_t>(len));
    return g_dongle->answer(request.data(), buf) ? 0 : -1;
}

uint8_t checkOf(uint8_t x, uint8_t y, uint8_t code) {
    return static_cast<uint8_t>(((x + y) & 0xFF) ^ code);
}

}  // namespace

struct FakeDongle::SavedSlots {
    decltype(QvHidWrapper::openHidDevice) open;
    decltype(QvHidWrapper::isCurrentlyHidConnected) connected;
    decltype(QvHidWrapper::closeHidDevice) close;
    decltype(QvHidWrapper::readFromHidDevice) read;
    decltype(QvHidWrapper::writeToHidDevice) write;
    decltype(QvHidWrapper::exchangeWithHidDevice) exchange;
};

FakeDongle::FakeDongle() = default;

FakeDongle::~FakeDongle() {
    if (m_saved) {
        QvHidWrapper* w = getHidWrapperInstance();
        w->openHidDevice = m_saved->open;
        w->isCurrentlyHidConnected = m_saved->connected;
        w->closeHidDevice = m_saved->close;
        w->readFromHidDevice = m_saved->read;
        w->writeToHidDevice = m_saved->write;
        w->exchangeWithHidDevice = m_saved->exchange;
        g_dongle = nullptr;
    }
}

QvUsbDevInfo FakeDongle::deviceInfo() const {
    QvUsbDevInfo info;
    memset(&info, 0, sizeof info);
    info.bus = 1;
    info.addr = 4;
    info.vid = kVid;
    info.pid = kPid;
    info.usb_class = QV_USB_CLASS_AUDIO;
    info.usb_sub_class = 2;
    snprintf(info.serial, sizeof info.serial, "%s", kSerial);
    snprintf(info.vname, sizeof info.vname, "%s", QV_DONGLE_MAKER_HOST);
    snprintf(info.device, sizeof info.device, "%s", "Clarvox K1 Wireless Mic");
    return info;
}

void FakeDongle::setInitData(uint8_t d0, uint8_t d1) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_init[0] = d0;
    m_init[1] = d1;
}

void FakeDongle::setKeyByte(uint8_t keys) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keys = keys;
}

void FakeDongle::setHardwareVersion(uint8_t out0, uint8_t out1) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hw[0] = out0;
    m_hw[1] = out1;
}

void FakeDongle::setFirmwareVersion(uint8_t major, uint8_t minor) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fw[0] = major;
    m_fw[1] = minor;
}

void FakeDongle::setHostCtrls(uint8_t out0, uint8_t out1) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hostCtrls[0] = out0;
    m_hostCtrls[1] = out1;
}

void FakeDongle::failNext(uint8_t code, Fault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faulty = true;
    m_faultCode = code;
    m_fault = fault;
}

void FakeDongle::holdNext(uint8_t code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_holdCode = code;
    m_holding = true;
    m_held = false;
    m_released = false;
}

bool FakeDongle::waitHeld(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_held; });
}

void FakeDongle::release() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_holding = false;
    }
    m_cond.notify_all();
}

void FakeDongle::setOpenFails(bool fails) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openFails = fails;
}

bool FakeDongle::answer(const uint8_t request[4], uint8_t reply[4], int* length) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const Report req = {request[0], request[1], request[2], request[3]};
    const uint8_t code = request[1];
    if (m_holding && m_holdCode == code) {
        m_held = true;
        m_cond.notify_all();
        m_cond.wait(lock, [this] { return m_released; });
    }
    bool faulty = m_faulty && (m_faultCode == 0 || m_faultCode == code);
    const Fault fault = m_fault;
    if (faulty) {
        m_faulty = false;
    }
    Report out = {0, 0, 0, 0};
    bool answered = request[0] == 0x80;
    if (faulty && fault == Fault::NoAnswer) {
        answered = false;
    }
    // An answer to another command: masked and checked as that one.
    const uint8_t answerCode =
        faulty && fault == Fault::OtherCommand ? (code == kHidVersion ? kGetKey : kHidVersion) : code;
    if (answered) {
        switch (answerCode) {
            case kInit:
                out[2] = m_init[0];
                out[3] = m_init[1];
                out[1] = checkOf(out[2], out[3], kInit);
                break;
            case kHidVersion:
            case kFwVersion:
            case kGetKey: {
                const uint8_t* value = answerCode == kHidVersion  ? m_hw
                                       : answerCode == kFwVersion ? m_fw
                                                                  : nullptr;
                out[2] = static_cast<uint8_t>((value != nullptr ? value[0] : m_keys) ^ m_rdata[0]);
                out[3] = static_cast<uint8_t>((value != nullptr ? value[1] : 0) ^ m_rdata[1]);
                out[1] = checkOf(m_rdata[0], m_rdata[1], answerCode);
                break;
            }
            case kHostCtrls:
                out[2] = m_hostCtrls[0];
                out[3] = m_hostCtrls[1];
                out[1] = checkOf(m_rdata[0], m_rdata[1], kHostCtrls);
                break;
            default:
                answered = false;
                break;
        }
    }
    if (answered && code == kInit && !faulty) {
        m_rdata[0] = m_init[0];
        m_rdata[1] = m_init[1];
    }
    if (answered && faulty && fault == Fault::BadCheck) {
        out[1] ^= 0x01;
    }
    int len = 4;
    if (answered && faulty && fault == Fault::EmptyRead) {
        out = {0, 0, 0, 0};
        len = 0;
    }
    if (answered) {
        memcpy(reply, out.data(), 4);
        m_replies.push_back(out);
    }
    if (length != nullptr) {
        *length = answered ? len : -1;
    }
    m_requests.push_back(req);
    lock.unlock();
    m_cond.notify_all();
    return answered;
}

std::vector<FakeDongle::Report> FakeDongle::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<FakeDongle::Report> FakeDongle::replies() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies;
}

bool FakeDongle::waitReports(uint8_t code, size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t count = 0;
        for (const Report& r : m_requests) {
            count += r[1] == code ? 1 : 0;
        }
        return count >= n;
    });
}

void FakeDongle::installInHidWrapper() {
    QvHidWrapper* w = getHidWrapperInstance();
    m_saved.reset(new SavedSlots{w->openHidDevice, w->isCurrentlyHidConnected, w->closeHidDevice,
                                 w->readFromHidDevice, w->writeToHidDevice, w->exchangeWithHidDevice});
    g_dongle = this;
    w->openHidDevice = slotOpen;
    w->isCurrentlyHidConnected = slotConnected;
    w->closeHidDevice = slotClose;
    w->readFromHidDevice = slotRead;
    w->writeToHidDevice = slotWrite;
    w->exchangeWithHidDevice = slotExchange;
}

bool FakeDongle::matches(uint16_t vid, uint16_t pid, const char* serial) const {
    return vid == kVid && pid == kPid && serial != nullptr && strcmp(serial, kSerial) == 0;
}

int FakeDongle::open(uint16_t vid, uint16_t pid, const char* serial) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_open || m_openFails || !matches(vid, pid, serial)) {
        return -1;
    }
    m_open = true;
    return 0;
}

int FakeDongle::isConnected(uint16_t vid, uint16_t pid, const char* serial) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_open && matches(vid, pid, serial) ? 1 : 0;
}

int FakeDongle::close() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_open) {
        return -1;
    }
    m_open = false;
    return 0;
}

}  // namespace karaoke_test
