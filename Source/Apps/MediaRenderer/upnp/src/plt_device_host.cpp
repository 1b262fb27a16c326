#include "plt_device_host.h"

#include "npt_log.h"
#include "xml_text.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/runtime_dir.h"

namespace {

void element(std::string& out, const char* name, const NPT_String& value) {
    if (!value.IsEmpty()) {
        out += std::string("<") + name + ">";
        pltAppendXmlEscaped(out, value.GetChars());
        out += std::string("</") + name + ">";
    }
}

}  // namespace

PLT_DeviceHost::PLT_DeviceHost(const char*, const char* uuid, const char* deviceType,
                               const char* friendlyName, bool, unsigned short, bool)
    : m_UUID(uuid), m_Type(deviceType), m_FriendlyName(friendlyName) {}

PLT_DeviceHost::~PLT_DeviceHost() = default;

NPT_Result PLT_DeviceHost::AddService(PLT_Service* service) {
    if (service == nullptr) {
        return NPT_FAILURE;
    }
    m_Services.emplace_back(service);
    return NPT_SUCCESS;
}

PLT_Service* PLT_DeviceHost::FindServiceByType(const char* type) const {
    for (const auto& s : m_Services) {
        if (s->GetServiceType() == type) {
            return s.get();
        }
    }
    return nullptr;
}

std::string PLT_DeviceHost::GetDescriptionXml() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<root xmlns=\"urn:schemas-upnp-org:device-1-0\">"
        "<specVersion><major>1</major><minor>0</minor></specVersion><device>";
    element(out, "deviceType", m_Type);
    element(out, "friendlyName", m_FriendlyName);
    element(out, "manufacturer", m_Manufacturer);
    element(out, "manufacturerURL", m_ManufacturerURL);
    element(out, "modelDescription", m_ModelDescription);
    element(out, "modelName", m_ModelName);
    element(out, "modelNumber", m_ModelNumber);
    element(out, "modelURL", m_ModelURL);
    element(out, "UDN", NPT_String(("uuid:" + std::string(m_UUID.GetChars())).c_str()));
    out += "<serviceList>";
    for (const auto& s : m_Services) {
        std::string name = s->GetServiceName().GetChars();
        out += "<service>";
        element(out, "serviceType", s->GetServiceType());
        element(out, "serviceId", s->GetServiceID());
        out += "<SCPDURL>/" + name + ".xml</SCPDURL>";
        out += "<controlURL>/" + name + "/control</controlURL>";
        out += "<eventSubURL>/" + name + "/event</eventSubURL>";
        out += "</service>";
    }
    out += "</serviceList></device></root>\n";
    return out;
}

NPT_Result PLT_DeviceHost::Start() {
    if (!m_SetUp) {
        if (NPT_FAILED(SetupServices())) {
            NPT_LOG_SEVERE("services of %s could not be set up", m_UUID.GetChars());
            return NPT_FAILURE;
        }
        m_SetUp = true;
    }
    // The UUID names the device's folder.
    if (!vyrhost::isSafeFileName(m_UUID.GetChars(), 64)) {
        NPT_LOG_SEVERE("device UUID \"%s\" cannot name a folder", m_UUID.GetChars());
        return NPT_FAILURE;
    }
    std::string base, error;
    if (!vyrhost::runtimeSubdir("upnp", &base, &error) ||
        !vyrhost::ensurePrivateDir(base + "/" + m_UUID.GetChars(), &error)) {
        NPT_LOG_SEVERE("no folder for the device description: %s", error.c_str());
        return NPT_FAILURE;
    }
    m_Dir = base + "/" + m_UUID.GetChars();
    // GUPnP serves descriptions only from disk.
    if (vyrhost::writeFileAtomic(m_Dir + "/description.xml", GetDescriptionXml(), 0600) != 0) {
        NPT_LOG_SEVERE("cannot write %s/description.xml", m_Dir.c_str());
        return NPT_FAILURE;
    }
    for (const auto& s : m_Services) {
        std::string path = m_Dir + "/" + s->GetServiceName().GetChars() + ".xml";
        if (vyrhost::writeFileAtomic(path, s->GetSCPDXML().GetChars(), 0600) != 0) {
            NPT_LOG_SEVERE("cannot write %s", path.c_str());
            return NPT_FAILURE;
        }
    }
    return NPT_SUCCESS;
}
