// HID devices over libusb: enumeration, open and claim, the report transfers
// on the control pipe, and the string descriptors of a plugged device.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "hid_internal.h"
#include "qv_platform.h"
#include "vyrhost/sleep_seam.h"

namespace {

constexpr int kOpenAttempts = 101;
constexpr uint32_t kOpenRetryMs = 50;
constexpr unsigned int kTransferTimeoutMs = 1000;

// HID class requests on the control pipe, report id 5.
constexpr uint8_t kSetReportType =
    LIBUSB_ENDPOINT_OUT | LIBUSB_REQUEST_TYPE_CLASS | LIBUSB_RECIPIENT_INTERFACE;
constexpr uint8_t kGetReportType =
    LIBUSB_ENDPOINT_IN | LIBUSB_REQUEST_TYPE_CLASS | LIBUSB_RECIPIENT_INTERFACE;
constexpr uint8_t kSetReport = 0x09;
constexpr uint8_t kGetReport = 0x01;
constexpr uint16_t kOutputReport5 = 0x0205;
constexpr uint16_t kInputReport5 = 0x0105;

void makePath(char* path, uint8_t bus, uint8_t addr, int interfaceNumber) {
    snprintf(path, HID_PATH_SIZE, "%04x:%04x:%02x", bus, addr, interfaceNumber);
}

// The first HID alternate setting of an interface, or null.
const libusb_interface_descriptor* hidSetting(const libusb_interface& itf) {
    for (int a = 0; a < itf.num_altsetting; ++a) {
        if (itf.altsetting[a].bInterfaceClass == LIBUSB_CLASS_HID) {
            return &itf.altsetting[a];
        }
    }
    return nullptr;
}

void takeEndpoints(hid_device* device, const libusb_interface_descriptor& alt) {
    device->input_endpoint = -1;
    device->output_endpoint = -1;
    for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_INTERRUPT) {
            continue;
        }
        if ((ep.bEndpointAddress & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN) {
            if (device->input_endpoint < 0) {
                device->input_endpoint = ep.bEndpointAddress;
                device->input_ep_max_packet_size = ep.wMaxPacketSize;
            }
        } else if (device->output_endpoint < 0) {
            device->output_endpoint = ep.bEndpointAddress;
        }
    }
}

// Opens and claims the HID interface `alt` of `dev`; null after one log line.
hid_device* openInterface(libusb_device* dev, const libusb_device_descriptor& desc,
                          const libusb_interface_descriptor& alt) {
    const UsbApi* api = getUsbApi();
    UsbHandle handle;
    if (api->open(dev, handle.out()) < 0) {
        QVLOG_TAG(QvLogLevel_ERROR, "[%s]can't open device\n\n");
        return nullptr;
    }
    const int itf = alt.bInterfaceNumber;
    if (api->kernel_driver_active(handle.get(), itf) == 1 &&
        api->detach_kernel_driver(handle.get(), itf) < 0) {
        QVLOG_TAG(QvLogLevel_ERROR, "[%s]Unable to detach Kernel Driver\n\n");
        return nullptr;
    }
    QVLOG_TAG(QvLogLevel_DEBUG, "[%s]claim interface %d\n\n", itf);
    int res = api->claim_interface(handle.get(), itf);
    if (res < 0) {
        QVLOG_TAG(QvLogLevel_ERROR, "[%s]can't claim interface %d: %d\n\n", itf, res);
        return nullptr;
    }
    hid_device* device = new (std::nothrow) hid_device();
    if (device == nullptr) {
        api->release_interface(handle.get(), itf);
        return nullptr;
    }
    device->interface = itf;
    device->manufacturer_index = desc.iManufacturer;
    device->product_index = desc.iProduct;
    device->serial_index = desc.iSerialNumber;
    takeEndpoints(device, alt);
    device->device_handle = handle.release();
    return device;
}

void fillStrings(libusb_device* dev, const libusb_device_descriptor& desc, hid_device_info* entry) {
    UsbHandle handle;
    if (getUsbApi()->open(dev, handle.out()) < 0) {
        return;
    }
    hid_read_string(handle.get(), desc.iManufacturer, entry->manufacturer_string);
    hid_read_string(handle.get(), desc.iProduct, entry->product_string);
    hid_read_string(handle.get(), desc.iSerialNumber, entry->serial_number);
}

}  // namespace

UsbDeviceList::UsbDeviceList(libusb_context* ctx) {
    if (ctx != nullptr) {
        mCount = getUsbApi()->get_device_list(ctx, &mList);
    }
}

UsbDeviceList::~UsbDeviceList() {
    if (mList != nullptr) {
        getUsbApi()->free_device_list(mList, 1);
    }
}

UsbConfig::UsbConfig(libusb_device* dev) {
    const UsbApi* api = getUsbApi();
    if (api->get_active_config_descriptor(dev, &mConfig) < 0) {
        mConfig = nullptr;
        if (api->get_config_descriptor(dev, 0, &mConfig) < 0) {
            mConfig = nullptr;
        }
    }
}

UsbConfig::~UsbConfig() {
    if (mConfig != nullptr) {
        getUsbApi()->free_config_descriptor(mConfig);
    }
}

UsbHandle::~UsbHandle() {
    if (mHandle != nullptr) {
        getUsbApi()->close(mHandle);
    }
}

int hid_open_with_retries(libusb_device* dev, libusb_device_handle** handle) {
    const UsbApi* api = getUsbApi();
    int retries = 0;
    int res = api->open(dev, handle);
    while (res < 0 && retries + 1 < kOpenAttempts) {
        vyrhost::sleepMs(kOpenRetryMs);
        ++retries;
        res = api->open(dev, handle);
    }
    if (retries > 0) {
        QVLOGD("[%s]%s: tried %d times to open device\n", retries);
    }
    if (res < 0) {
        QVLOGE("[%s]%s: unable to open device, errno:%d\n", res);
        *handle = nullptr;
        return -1;
    }
    return 0;
}

void hid_read_string(libusb_device_handle* handle, int index, char* buf) {
    buf[0] = '\0';
    if (index <= 0) {
        return;
    }
    unsigned char text[HID_STRING_SIZE] = {0};
    int n = getUsbApi()->get_string_descriptor_ascii(handle, static_cast<uint8_t>(index), text, sizeof text);
    if (n <= 0) {
        return;
    }
    if (n >= HID_STRING_SIZE) {
        n = HID_STRING_SIZE - 1;
    }
    memcpy(buf, text, static_cast<size_t>(n));
    buf[n] = '\0';
}

hid_device_info* hid_enumerate(unsigned short vendorId, unsigned short productId) {
    std::lock_guard<std::mutex> lock(hidContextLock());
    UsbDeviceList devices(hidContextLocked(true));
    if (!devices.ok()) {
        return nullptr;
    }
    const UsbApi* api = getUsbApi();
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    for (ssize_t i = 0; i < devices.size(); ++i) {
        libusb_device* dev = devices[i];
        struct libusb_device_descriptor desc;
        if (api->get_device_descriptor(dev, &desc) < 0) {
            continue;
        }
        if ((vendorId != 0 && vendorId != desc.idVendor) || (productId != 0 && productId != desc.idProduct)) {
            continue;
        }
        UsbConfig config(dev);
        if (config.get() == nullptr) {
            continue;
        }
        for (int j = 0; j < config.get()->bNumInterfaces; ++j) {
            const libusb_interface_descriptor* alt = hidSetting(config.get()->interface[j]);
            if (alt == nullptr) {
                continue;
            }
            hid_device_info* entry = new (std::nothrow) hid_device_info();
            if (entry == nullptr) {
                hid_free_enumeration(head);
                return nullptr;
            }
            makePath(entry->path, api->get_bus_number(dev), api->get_device_address(dev),
                     alt->bInterfaceNumber);
            entry->vendor_id = desc.idVendor;
            entry->product_id = desc.idProduct;
            entry->release_number = desc.bcdDevice;
            entry->interface_number = alt->bInterfaceNumber;
            fillStrings(dev, desc, entry);
            *tail = entry;
            tail = &entry->next;
        }
    }
    return head;
}

void hid_free_enumeration(hid_device_info* list) {
    while (list != nullptr) {
        hid_device_info* next = list->next;
        delete list;
        list = next;
    }
}

hid_device* hid_open(unsigned short vendorId, unsigned short productId, const char* serial) {
    hid_device_info* list = hid_enumerate(vendorId, productId);
    const char* path = nullptr;
    for (hid_device_info* e = list; e != nullptr; e = e->next) {
        if (e->vendor_id == vendorId && e->product_id == productId &&
            (serial == nullptr || strcmp(serial, e->serial_number) == 0)) {
            path = e->path;
            break;
        }
    }
    hid_device* device = path != nullptr ? hid_open_path(path) : nullptr;
    hid_free_enumeration(list);
    return device;
}

hid_device* hid_open_path(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(hidContextLock());
    UsbDeviceList devices(hidContextLocked(true));
    const UsbApi* api = getUsbApi();
    for (ssize_t i = 0; i < devices.size(); ++i) {
        libusb_device* dev = devices[i];
        struct libusb_device_descriptor desc;
        if (api->get_device_descriptor(dev, &desc) < 0) {
            continue;
        }
        UsbConfig config(dev);
        if (config.get() == nullptr) {
            continue;
        }
        for (int j = 0; j < config.get()->bNumInterfaces; ++j) {
            const libusb_interface& itf = config.get()->interface[j];
            for (int a = 0; a < itf.num_altsetting; ++a) {
                const libusb_interface_descriptor& alt = itf.altsetting[a];
                if (alt.bInterfaceClass != LIBUSB_CLASS_HID) {
                    continue;
                }
                char devPath[HID_PATH_SIZE];
                makePath(devPath, api->get_bus_number(dev), api->get_device_address(dev),
                         alt.bInterfaceNumber);
                if (strcmp(devPath, path) == 0) {
                    return openInterface(dev, desc, alt);
                }
            }
        }
    }
    return nullptr;
}

void hid_close(hid_device* device) {
    if (device == nullptr) {
        return;
    }
    std::unique_ptr<hid_device> owned(device);
    std::lock_guard<std::mutex> lock(hidContextLock());
    const UsbApi* api = getUsbApi();
    api->release_interface(device->device_handle, device->interface);
    api->close(device->device_handle);
}

int hid_write(hid_device* device, const unsigned char* data, int len) {
    int res = getUsbApi()->control_transfer(device->device_handle, kSetReportType, kSetReport, kOutputReport5,
                                            static_cast<uint16_t>(device->interface),
                                            const_cast<unsigned char*>(data), static_cast<uint16_t>(len),
                                            kTransferTimeoutMs);
    return res < 0 ? res : 0;
}

int hid_read(hid_device* device, unsigned char* data, int len) {
    return getUsbApi()->control_transfer(device->device_handle, kGetReportType, kGetReport, kInputReport5,
                                         static_cast<uint16_t>(device->interface), data,
                                         static_cast<uint16_t>(len), kTransferTimeoutMs);
}

int hid_read_usb_product_info(QvUsbDevInfo* record) {
    if (record == nullptr) {
        return -1;
    }
    std::lock_guard<std::mutex> lock(hidContextLock());
    UsbDeviceList devices(hidContextLocked(false));
    const UsbApi* api = getUsbApi();
    for (ssize_t i = 0; i < devices.size(); ++i) {
        libusb_device* dev = devices[i];
        struct libusb_device_descriptor desc;
        if (api->get_device_descriptor(dev, &desc) < 0) {
            QVLOGE("[%s]%s: unable to open device descriptor\n");
            continue;
        }
        if (api->get_bus_number(dev) != record->bus || api->get_device_address(dev) != record->addr ||
            desc.idVendor != record->vid || desc.idProduct != record->pid) {
            continue;
        }
        UsbHandle handle;
        if (hid_open_with_retries(dev, handle.out()) != 0) {
            return -1;
        }
        hid_read_string(handle.get(), desc.iManufacturer, record->vname);
        hid_read_string(handle.get(), desc.iProduct, record->device);
        hid_read_string(handle.get(), desc.iSerialNumber, record->serial);
        QVLOGI("[%s]%s: bus:%d, addr:%d, vname:%s, pname:%s\n", record->bus, record->addr, record->vname,
               record->device);
        return 0;
    }
    QVLOGW("[%s]%s: device %d:%d not present\n", record->bus, record->addr);
    return -1;
}
