#pragma once
// The libusb calls of the HID layer, as one table so that tests can put
// devices of their own behind it. The default table is libusb itself.
#include <libusb.h>

typedef struct UsbApiTag {
    // Context and events.
    int (*init)(libusb_context** ctx);
    void (*exit)(libusb_context* ctx);
    int (*handle_events_timeout)(libusb_context* ctx, struct timeval* tv);
    int (*has_capability)(uint32_t capability);
    // Hot-plug; registration with LIBUSB_HOTPLUG_ENUMERATE reports the devices
    // already present on the registering thread.
    int (*hotplug_register_callback)(libusb_context* ctx, int events, int flags, int vendorId, int productId,
                                     int devClass, libusb_hotplug_callback_fn cb, void* userData,
                                     libusb_hotplug_callback_handle* handle);
    void (*hotplug_deregister_callback)(libusb_context* ctx, libusb_hotplug_callback_handle handle);
    // Devices and descriptors.
    ssize_t (*get_device_list)(libusb_context* ctx, libusb_device*** list);
    void (*free_device_list)(libusb_device** list, int unrefDevices);
    int (*get_device_descriptor)(libusb_device* dev, struct libusb_device_descriptor* desc);
    int (*get_active_config_descriptor)(libusb_device* dev, struct libusb_config_descriptor** config);
    int (*get_config_descriptor)(libusb_device* dev, uint8_t index, struct libusb_config_descriptor** config);
    void (*free_config_descriptor)(struct libusb_config_descriptor* config);
    uint8_t (*get_bus_number)(libusb_device* dev);
    uint8_t (*get_device_address)(libusb_device* dev);
    // Handles and transfers.
    int (*open)(libusb_device* dev, libusb_device_handle** handle);
    void (*close)(libusb_device_handle* handle);
    int (*kernel_driver_active)(libusb_device_handle* handle, int interfaceNumber);
    int (*detach_kernel_driver)(libusb_device_handle* handle, int interfaceNumber);
    int (*claim_interface)(libusb_device_handle* handle, int interfaceNumber);
    int (*release_interface)(libusb_device_handle* handle, int interfaceNumber);
    int (*control_transfer)(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                            uint16_t value, uint16_t index, unsigned char* data, uint16_t length,
                            unsigned int timeout);
    int (*get_string_descriptor_ascii)(libusb_device_handle* handle, uint8_t index, unsigned char* data,
                                       int length);
    // The karaoke service's HID controller of the second microphone family.
    int (*interrupt_transfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data,
                              int length, int* transferred, unsigned int timeout);
} UsbApi;

// The table in use.
const UsbApi* getUsbApi();
// Puts `api` in place of libusb (null: libusb again). Only while the HID
// layer is stopped.
void setUsbApi(const UsbApi* api);
