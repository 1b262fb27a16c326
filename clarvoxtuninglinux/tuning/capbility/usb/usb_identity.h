#pragma once
// Whether a USB device is the karaoke dongle.
#include "qv_usb_types.h"

// The dongle maker's web host name, which the dongle's manufacturer string
// contains (a build setting).
#ifndef QV_DONGLE_MAKER_HOST
#error "QV_DONGLE_MAKER_HOST must be set by the build"
#endif

// 1 for a USB audio interface class, else 0.
int is_usb_audio_device(int usbClass, int usbSubClass);
// 1 when both strings are present, the manufacturer string contains the
// maker's host name and the product string contains "Clarvox" (both
// case-sensitive), else 0.
int is_clarvox_device(const char* manufacturer, const char* product);
// 1 when both records have the same bus and device address, else 0.
int is_same_device(const QvUsbDevInfo* a, const QvUsbDevInfo* b);
