#pragma once
// A device hosted on the UPnP stack: its identity, its services, the
// description written for the stack, and the action entry point.
#include <memory>
#include <string>
#include <vector>

#include "npt_result.h"
#include "npt_string.h"
#include "plt_service.h"

class PLT_HttpRequestContext {
public:
    explicit PLT_HttpRequestContext(const char* remote) : m_Remote(remote) {}
    // The control point's address ("" when unknown).
    const NPT_String& GetRemoteAddress() const { return m_Remote; }

private:
    NPT_String m_Remote;
};

class PLT_DeviceHost {
public:
    PLT_DeviceHost(const char* descriptionPath, const char* uuid, const char* deviceType,
                   const char* friendlyName, bool showIp = false, unsigned short port = 0,
                   bool portRebind = false);
    virtual ~PLT_DeviceHost();
    PLT_DeviceHost(const PLT_DeviceHost&) = delete;
    PLT_DeviceHost& operator=(const PLT_DeviceHost&) = delete;

    const NPT_String& GetUUID() const { return m_UUID; }
    const NPT_String& GetType() const { return m_Type; }
    const NPT_String& GetFriendlyName() const { return m_FriendlyName; }

    // SetupServices once, then the description and SCPD files in a private folder.
    NPT_Result Start();
    // The folder holding description.xml and the SCPDs (after Start).
    const std::string& GetDescriptionDir() const { return m_Dir; }
    std::string GetDescriptionXml() const;

    NPT_Result AddService(PLT_Service* service);  // owned from here on
    const std::vector<std::unique_ptr<PLT_Service>>& GetServices() const { return m_Services; }
    PLT_Service* FindServiceByType(const char* type) const;

    // On the UPnP thread, for every action of the SCPDs. Failure answers the
    // action's error (602 for not implemented, 501 when none was set).
    virtual NPT_Result OnAction(PLT_ActionReference& action, const PLT_HttpRequestContext& context) = 0;

    NPT_String m_Manufacturer;
    NPT_String m_ManufacturerURL;
    NPT_String m_ModelDescription;
    NPT_String m_ModelName;
    NPT_String m_ModelNumber;
    NPT_String m_ModelURL;

protected:
    virtual NPT_Result SetupServices() = 0;

private:
    NPT_String m_UUID, m_Type, m_FriendlyName;
    std::vector<std::unique_ptr<PLT_Service>> m_Services;
    bool m_SetUp = false;
    std::string m_Dir;
};

typedef std::shared_ptr<PLT_DeviceHost> PLT_DeviceHostReference;
