#pragma once
// Bluetooth manager: device management over BlueZ on the system bus. All
// BlueZ work runs on one manager thread; the operations below post their work
// there and wait for its result. Results of requests sent to BlueZ only say
// that the request went out: the outcome arrives as a BtEvent on the manager
// thread.
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#define BTMGR_API __attribute__((visibility("default")))

namespace quorin {
namespace bluetooth {

enum BtEvent {
    BT_EVENT_POWER_ON = 0,
    BT_EVENT_POWER_OFF = 1,
    BT_EVENT_PAIR_FAILED = 2,
    BT_EVENT_PAIRED = 3,
    BT_EVENT_CONNECTED = 4,
    BT_EVENT_CONNECT_SUCCESS = 5,
    BT_EVENT_CONNECT_FAILED = 6,
    BT_EVENT_DISCONNECTED = 7,
    BT_EVENT_DISCONNECT_SUCCESS = 8,
    BT_EVENT_DISCONNECT_FAILED = 9,
    BT_EVENT_DEVICE_ADDED = 10,
    BT_EVENT_DEVICE_REMOVED = 11,
    BT_EVENT_SCAN_FINISHED = 13,
};

// A device as BlueZ describes it; device events point at one that lives only
// for the duration of the callback.
class BTMGR_API BtDevice {
public:
    std::string Name;
    std::string Alias;
    std::string Address;
    std::string Icon;
    uint32_t Class = 0;
    bool Paired = false;
    bool Trusted = false;
    bool Connected = false;
    bool Blocked = false;
    bool Spare1 = false;
    bool Spare2 = false;
};

class BTMGR_API BtController {
public:
    std::string Name;
    std::string Extra;
    std::string Address;
    std::string Modalias;
    bool Powered = false;
    bool Discoverable = false;
    bool Pairable = false;
    bool Discovering = false;
};

typedef void (*BtEventCallback)(BtEvent event, void* data);

class BTMGR_API BtMgr {
public:
    static BtMgr& getInstance();

    bool startRoutine(BtEventCallback callback);
    bool stopRoutine();
    bool isRunning();
    bool isScanning();

    bool enable();
    bool disable();
    bool isEnable();
    bool startScan();
    bool stopScan();
    bool removeAllDevice();
    bool getDeviceInfo(const std::string& address, BtDevice& out);
    bool getCurConnectedDeviceInfo(BtDevice& out);
    bool getPairedDeviceList(std::list<BtDevice>& out);
    bool getDeviceList(std::list<BtDevice>& out);
    bool getControllerInfo(BtController& out);
    bool pairDevice(const std::string& address);
    bool connectDevice(const std::string& address);
    bool disconnectDevice(const std::string& address);
    bool trustDevice(const std::string& address);
    bool untrustDevice(const std::string& address);
    bool removeDevice(const std::string& address);

private:
    BtMgr() = default;
    BtMgr(const BtMgr&) = delete;
    BtMgr& operator=(const BtMgr&) = delete;

    std::mutex m_mutex;
};

}  // namespace bluetooth
}  // namespace quorin
