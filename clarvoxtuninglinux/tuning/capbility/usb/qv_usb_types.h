#pragma once
// The USB records the engine passes between its layers: a plugged device, the
// plug message of the hot-plug callbacks and the dongle's key ids.
#include <cstdint>

#define QV_USB_STRING_SIZE 64

// Interface classes the engine keeps (chosen by the attach callback).
#define QV_USB_CLASS_AUDIO 1
#define QV_USB_CLASS_MASS_STORAGE 8

typedef struct QvUsbDevInfoTag {
    struct QvUsbDevInfoTag* next;  // list link of the record's layout; never followed across the queue
    uint8_t bus;
    uint8_t addr;  // device address on the bus
    uint16_t vid;
    uint16_t pid;
    uint8_t usb_class;
    uint8_t usb_sub_class;
    char serial[QV_USB_STRING_SIZE];
    char vname[QV_USB_STRING_SIZE];   // manufacturer string
    char device[QV_USB_STRING_SIZE];  // product string
} QvUsbDevInfo;

typedef enum {
    QV_USB_PLUG_ATTACH = 0,
    QV_USB_PLUG_DETACH = 1,
    QV_USB_PLUG_DETACH_DEINIT = 2,  // every known device left (HID layer stopped)
} QvUsbPlugEnum;

typedef enum {
    MESSAGE_TYPE_PLUG = 1,
    MESSAGE_TYPE_KEY = 2,
} MessageType;

typedef struct DongleMessagePayloadTag {
    int msgCategory;  // QvUsbPlugEnum
    QvUsbDevInfo info;
} DongleMessagePayload;

// One plug event; the plug queue carries exactly this size.
typedef struct DongleMessageTag {
    long type;  // MessageType
    DongleMessagePayload payload;
} DongleMessage;

// The dongle's keys, as the key callback reports them.
typedef enum {
    QV_USB_KEY_PWR = 0,
    QV_USB_KEY_VOICE = 1,
    QV_USB_KEY_VOLUMN_INC = 2,
    QV_USB_KEY_VOLUMN_DEC = 3,
    QV_USB_KEY_SWITCH_EFFECT = 4,
    QV_USB_KEY_COUNT = 5,
} QvUsbKeyEnum;
