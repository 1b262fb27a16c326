#pragma once
// Finds the USB sound cards of the TV and follows their hot-plug through
// kernel uevents, reporting each arrival and departure to one listener.
// The karaoke service and the voice service link their own copies of this
// code; the voice copy (built with VYR_USBMIC_VOICE_COPY) keeps the voice
// remotes' dongles, reports every removal and answers 1 from
// addEventListener.
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "QuorinLogger.h"
#include "vyrhost/uevent_source.h"

namespace quorin {
namespace service {

struct MicDeviceInfo {
    std::string name;  // first line of the card's "id", line end included
    int card = 0;
    int device = 0;
    std::string idVendor;  // four lowercase hex digits, or empty
    std::string idProduct;
};

enum PlugState {
    PLUG_STATE_REMOVED = 0,
    PLUG_STATE_ADDED = 1,
};

class MicEventListener {
public:
    virtual void onPlugEvent(PlugState state, MicDeviceInfo& info) = 0;
};

// A listener's log entry of a plug event: the state, name, card, device and ids.
quorin::utils::logger::LogEntry plugEventEntry(const std::string& tag, const std::string& func,
                                               PlugState state, const MicDeviceInfo& info);

class UsbMicMonitor {
public:
    static std::unique_ptr<UsbMicMonitor> create();
    // Stops the thread: clears the running flag, wakes the receive, joins.
    ~UsbMicMonitor();
    UsbMicMonitor(const UsbMicMonitor&) = delete;
    UsbMicMonitor& operator=(const UsbMicMonitor&) = delete;

    int addEventListener(MicEventListener* listener);
    // Appends one record per USB microphone card to `list` (not cleared);
    // true when at least one was appended. The scan uses no monitor state, so
    // an owner whose monitor could not be made still scans.
    static bool getDeviceList(std::list<MicDeviceInfo>* list);
    static bool getDeviceInfo(const std::string& cardPath, MicDeviceInfo& info);
    static bool isUsbRemote(const std::string& idVendor, const std::string& idProduct);

private:
    UsbMicMonitor() = default;
    bool initialize();
    void usbMicMonitorThread();
    void handleUevent(const char* msg);

    std::mutex m_mutex;
    std::atomic<bool> m_running{true};
    std::thread m_thread;
    MicEventListener* m_listener = nullptr;
    std::list<MicDeviceInfo> m_devices;
    int m_deviceCount = 0;
    std::unique_ptr<vyrhost::UeventSource> m_source;
};

}  // namespace service
}  // namespace quorin
