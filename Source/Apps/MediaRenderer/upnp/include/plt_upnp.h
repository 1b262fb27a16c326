#pragma once
// The UPnP host: one thread on a GLib main context of its own, the devices
// announced on the interface named by VYR_UPNP_IFACE (every interface when unset).
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "npt_result.h"
#include "plt_device_host.h"

struct PLT_UPnPLoop;

class PLT_UPnP {
public:
    PLT_UPnP();
    ~PLT_UPnP();
    PLT_UPnP(const PLT_UPnP&) = delete;
    PLT_UPnP& operator=(const PLT_UPnP&) = delete;

    NPT_Result AddDevice(PLT_DeviceHostReference& device);
    NPT_Result RemoveDevice(PLT_DeviceHostReference& device);
    // Fails when the stack cannot be brought up (interface, folder, description).
    NPT_Result Start();
    NPT_Result Stop();
    bool IsRunning() const;

private:
    mutable std::mutex m_Lock;
    std::vector<PLT_DeviceHostReference> m_Devices;
    std::unique_ptr<PLT_UPnPLoop> m_Loop;
};
