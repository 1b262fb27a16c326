#include "vyrtest/plug_injector.h"

#include <cstdio>
#include <cstring>

#include "HidWrapper.h"
#include "QvMsgQueue.h"

namespace karaoke_test {

namespace {

PlugInjector* g_injector = nullptr;

int slotReadProductInfo(QvUsbDevInfo* record) {
    return g_injector->readProductInfo(record);
}

void copyText(char* dst, const char* src) {
    snprintf(dst, QV_USB_STRING_SIZE, "%s", src != nullptr ? src : "");
}

}  // namespace

QvUsbDevInfo usbDevice(uint8_t bus, uint8_t addr, uint16_t vid, uint16_t pid, uint8_t usbClass,
                       const char* vname, const char* product, const char* serial) {
    QvUsbDevInfo info;
    memset(&info, 0, sizeof info);
    info.bus = bus;
    info.addr = addr;
    info.vid = vid;
    info.pid = pid;
    info.usb_class = usbClass;
    copyText(info.vname, vname);
    copyText(info.device, product);
    copyText(info.serial, serial);
    return info;
}

PlugInjector::PlugInjector() {
    QvHidWrapper* w = getHidWrapperInstance();
    m_savedSlot = w->readProductInfo;
    g_injector = this;
    w->readProductInfo = slotReadProductInfo;
}

PlugInjector::~PlugInjector() {
    getHidWrapperInstance()->readProductInfo = m_savedSlot;
    g_injector = nullptr;
}

bool PlugInjector::attach(const QvUsbDevInfo& device) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices[{device.bus, device.addr}] = device;
    }
    return post(QV_USB_PLUG_ATTACH, device);
}

bool PlugInjector::attachUnopenable(const QvUsbDevInfo& device) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices.erase({device.bus, device.addr});
    }
    return post(QV_USB_PLUG_ATTACH, device);
}

bool PlugInjector::detach(const QvUsbDevInfo& device) {
    return post(QV_USB_PLUG_DETACH, device);
}

bool PlugInjector::allLeft() {
    DongleMessage message;
    init_plug_message(&message, QV_USB_PLUG_DETACH_DEINIT, nullptr);
    return sendRaw(&message, sizeof message);
}

bool PlugInjector::sendRaw(const void* data, int size) {
    return messageq_usb_queue_send(getHidWrapperInstance()->getHidMessageQueueId(), data, size) == 0;
}

int PlugInjector::readProductInfo(QvUsbDevInfo* record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_devices.find({record->bus, record->addr});
    if (it == m_devices.end() || it->second.vid != record->vid || it->second.pid != record->pid) {
        return -1;
    }
    memcpy(record->vname, it->second.vname, sizeof record->vname);
    memcpy(record->device, it->second.device, sizeof record->device);
    memcpy(record->serial, it->second.serial, sizeof record->serial);
    return 0;
}

// Descriptors only: the strings come from reading the device.
bool PlugInjector::post(int category, const QvUsbDevInfo& device) {
    DongleMessage message;
    init_plug_message(&message, category, &device);
    return sendRaw(&message, sizeof message);
}

}  // namespace karaoke_test
