#pragma once
// Records and event numbers of the platform's main service.
#include <string>

namespace pemora {
namespace ipc {

enum SndOutputMode { SPEAKER = 0, HDMI_ARC = 1, SPDIF = 2, LINEOUT = 3 };

enum CallbackEvtType {
    CB_EVT_TYPE_STBMGR = 0,
    CB_EVT_TYPE_NETWORK = 1,
    CB_EVT_TYPE_USB = 2,
    CB_EVT_TYPE_VOLUME = 3,
    CB_EVT_TYPE_SND_OUTPUT = 4,
    CB_EVT_TYPE_BT = 7,
};

// Ids of USB-disk events (data: "pPath", "deviceName").
enum UsbDiskEvt { PLUG_IN = 0, PLUG_OUT = 1 };
// Ids of volume events.
enum VolumeEvt { VOLUME_CHANGE = 0, MUTE = 1, UNMUTE = 2 };
// Ids of Bluetooth events.
enum BtEvt { BT_CONNECTED = 0, BT_DISCONNECTED = 1 };

// 27 strings with one number after the 18th. Positions (1-based) callers read:
// 2 customer, 4 brand, 5 model, 9 MAC, 12 country, 13 region code,
// 14 language code, 17 OS version, 18 screen size, 19 chip, 26 device name.
struct DeviceInfo {
    std::string deviceId;         // 1
    std::string customer;         // 2
    std::string project;          // 3
    std::string brand;            // 4
    std::string model;            // 5
    std::string serialNumber;     // 6
    std::string hardwareVersion;  // 7
    std::string softwareVersion;  // 8
    std::string macAddress;       // 9
    std::string wifiMacAddress;   // 10
    std::string ipAddress;        // 11
    std::string country;          // 12
    std::string regionCode;       // 13
    std::string languageCode;     // 14
    std::string timeZone;         // 15
    std::string platform;         // 16
    std::string osVersion;        // 17
    std::string screenSize;       // 18
    int panelResolution = 0;      // lines of the panel (1080, 2160, ...)
    std::string chip;             // 19
    std::string cpuArch;          // 20
    std::string memorySize;       // 21
    std::string storageSize;      // 22
    std::string buildDate;        // 23
    std::string buildType;        // 24
    std::string firmwareVersion;  // 25
    std::string deviceName;       // 26
    std::string uuid;             // 27
};

struct NetInfo {
    bool connected = false;  // true while the TV has a network connection
    int netType = 0;         // 0 Ethernet, 1 Wi-Fi
    std::string ipAddress;
    std::string macAddress;
    std::string ssid;
};

struct BtInfo {
    bool connected = false;  // true while a Bluetooth device is connected
    std::string deviceType;  // kind of device: "remote" for the voice remote
    std::string name;
    std::string address;
};

}  // namespace ipc
}  // namespace pemora
