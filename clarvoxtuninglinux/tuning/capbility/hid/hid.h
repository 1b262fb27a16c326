#pragma once
// The HID layer over libusb: one libusb context with its event thread,
// hot-plug notices as plug messages, and HID devices found by vendor, product
// and serial, whose reports go through class requests on the control pipe.
#include <libusb.h>

#include "qv_usb_types.h"

#define HID_PATH_SIZE 64
#define HID_STRING_SIZE 64

typedef struct hid_device_ {
    libusb_device_handle* device_handle;
    int input_endpoint;
    int output_endpoint;
    int input_ep_max_packet_size;
    int interface;
    int manufacturer_index;
    int product_index;
    int serial_index;
} hid_device;

typedef struct hid_device_info {
    char path[HID_PATH_SIZE];  // "bus:address:interface" in hex
    unsigned short vendor_id;
    unsigned short product_id;
    char serial_number[HID_STRING_SIZE];
    char manufacturer_string[HID_STRING_SIZE];
    char product_string[HID_STRING_SIZE];
    unsigned short release_number;  // bcdDevice
    unsigned short usage_page;      // not filled
    unsigned short usage;           // not filled
    int interface_number;
    struct hid_device_info* next;
} hid_device_info;

// Receives every plug message of the hot-plug callbacks.
typedef int (*hid_usb_hot_plug_cb)(DongleMessage* message);

// Creates the context and starts the event thread (nothing when running); 0 or -1.
int hid_init();
// Removes the hot-plug registrations, stops the event thread, ends the context; 0.
int hid_exit();
// Registers the attach (with the devices already present, reported at once)
// and detach callbacks, which hand their messages to `cb`; 0 or -1.
int hid_register_usb_hotplug_callback(hid_usb_hot_plug_cb cb);
int hid_unregister_usb_hotplug_callback();

// One entry per HID interface of the devices with that vendor and product (0
// matches any); null when there is none or the HID layer does not start.
hid_device_info* hid_enumerate(unsigned short vendorId, unsigned short productId);
void hid_free_enumeration(hid_device_info* list);
// The first HID interface with that vendor, product and (when not null)
// serial, opened and claimed; null when none.
hid_device* hid_open(unsigned short vendorId, unsigned short productId, const char* serial);
hid_device* hid_open_path(const char* path);
void hid_close(hid_device* device);
// SET_REPORT of output report 5; 0, or a negative libusb error.
int hid_write(hid_device* device, const unsigned char* data, int len);
// GET_REPORT of input report 5; the byte count, or a negative libusb error.
int hid_read(hid_device* device, unsigned char* data, int len);
// Fills the manufacturer, product and serial strings of `record` from the
// device with its bus, address, vendor and product, opened with retries; 0,
// or -1 when that device is not there or never opens.
int hid_read_usb_product_info(QvUsbDevInfo* record);
