#include "usb_api.h"

#include <atomic>

namespace {

const UsbApi kLibusb = {
    libusb_init,
    libusb_exit,
    libusb_handle_events_timeout,
    libusb_has_capability,
    libusb_hotplug_register_callback,
    libusb_hotplug_deregister_callback,
    libusb_get_device_list,
    libusb_free_device_list,
    libusb_get_device_descriptor,
    libusb_get_active_config_descriptor,
    libusb_get_config_descriptor,
    libusb_free_config_descriptor,
    libusb_get_bus_number,
    libusb_get_device_address,
    libusb_open,
    libusb_close,
    libusb_kernel_driver_active,
    libusb_detach_kernel_driver,
    libusb_claim_interface,
    libusb_release_interface,
    libusb_control_transfer,
    libusb_get_string_descriptor_ascii,
    libusb_interrupt_transfer,
};

std::atomic<const UsbApi*> gApi{&kLibusb};

}  // namespace

const UsbApi* getUsbApi() {
    return gApi.load();
}

void setUsbApi(const UsbApi* api) {
    gApi.store(api != nullptr ? api : &kLibusb);
}
