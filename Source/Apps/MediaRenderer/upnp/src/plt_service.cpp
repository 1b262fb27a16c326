#include "plt_service.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "npt_log.h"
#include "plt_binding.h"
#include "xml_text.h"

namespace {

std::string childText(xmlNode* node, const char* name) {
    for (xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) {
            xmlChar* text = xmlNodeGetContent(c);
            std::string out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            size_t b = out.find_first_not_of(" \t\r\n");
            size_t e = out.find_last_not_of(" \t\r\n");
            return b == std::string::npos ? std::string() : out.substr(b, e - b + 1);
        }
    }
    return std::string();
}

xmlNode* child(xmlNode* node, const char* name) {
    for (xmlNode* c = node != nullptr ? node->children : nullptr; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) {
            return c;
        }
    }
    return nullptr;
}

template <typename F>
void forEach(xmlNode* node, const char* name, F f) {
    for (xmlNode* c = node != nullptr ? node->children : nullptr; c != nullptr; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) {
            f(c);
        }
    }
}

bool parseInteger(const char* text, long long lo, long long hi) {
    const char* p = text;
    if (*p == '+' || *p == '-') {
        ++p;
    }
    if (*p == '\0') {
        return false;
    }
    for (const char* q = p; *q != '\0'; ++q) {
        if (*q < '0' || *q > '9') {
            return false;
        }
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0' && v >= lo && v <= hi;
}

// True when `value` is a valid text of the SCPD data type `type`.
bool ofType(const NPT_String& type, const char* value) {
    static const struct {
        const char* type;
        long long lo, hi;
    } kIntegers[] = {{"ui1", 0, 255},
                     {"ui2", 0, 65535},
                     {"ui4", 0, 4294967295LL},
                     {"i1", -128, 127},
                     {"i2", -32768, 32767},
                     {"i4", -2147483648LL, 2147483647},
                     {"int", -2147483648LL, 2147483647}};
    for (const auto& t : kIntegers) {
        if (type == t.type) {
            return parseInteger(value, t.lo, t.hi);
        }
    }
    if (type == "boolean") {
        static const char* const kWords[] = {"0", "1", "true", "false", "yes", "no"};
        for (const char* w : kWords) {
            if (strcasecmp(value, w) == 0) {
                return true;
            }
        }
        return false;
    }
    if (type == "r4" || type == "r8" || type == "number" || type == "float" || type == "fixed.14.4") {
        char* end = nullptr;
        errno = 0;
        std::strtod(value, &end);
        return *value != '\0' && *end == '\0' && errno == 0;
    }
    return true;
}

}  // namespace

const PLT_ArgumentDesc* PLT_ActionDesc::GetArgumentDesc(const char* name) const {
    for (const PLT_ArgumentDesc& a : m_Arguments) {
        if (a.GetName() == name) {
            return &a;
        }
    }
    return nullptr;
}

NPT_Result PLT_Action::GetArgumentValue(const char* name, NPT_String& value) const {
    auto it = m_Inputs.find(name);
    if (it == m_Inputs.end()) {
        return NPT_FAILURE;
    }
    value = it->second;
    return NPT_SUCCESS;
}

NPT_Result PLT_Action::SetArgumentValue(const char* name, const char* value) {
    const PLT_ArgumentDesc* arg = m_Desc.GetArgumentDesc(name);
    if (arg == nullptr || !arg->IsOutput()) {
        return NPT_FAILURE;
    }
    m_Outputs[name] = value != nullptr ? value : "";
    return NPT_SUCCESS;
}

NPT_Result PLT_Action::SetArgumentsOutFromStateVariable() {
    for (const PLT_ArgumentDesc& a : m_Desc.GetArgumentDescs()) {
        if (!a.IsOutput() || m_Outputs.count(a.GetName().GetChars()) != 0) {
            continue;
        }
        NPT_String value;
        if (NPT_FAILED(m_Desc.GetService()->GetStateVariableValue(a.GetRelatedStateVariable(), value))) {
            return NPT_FAILURE;
        }
        m_Outputs[a.GetName().GetChars()] = value;
    }
    return NPT_SUCCESS;
}

NPT_Result PLT_Action::VerifyArguments() {
    for (const PLT_ArgumentDesc& a : m_Desc.GetArgumentDescs()) {
        if (a.IsOutput()) {
            continue;
        }
        auto it = m_Inputs.find(a.GetName().GetChars());
        const PLT_StateVariable* var = m_Desc.GetService()->FindStateVariable(a.GetRelatedStateVariable());
        if (it == m_Inputs.end() || (var != nullptr && !ofType(var->GetDataType(), it->second))) {
            SetError(402, "Invalid Args");
            return NPT_FAILURE;
        }
        if (var != nullptr && !var->InRange(std::strtoll(it->second.GetChars(), nullptr, 10))) {
            SetError(601, "Argument Value Out of Range");
            return NPT_FAILURE;
        }
    }
    return NPT_SUCCESS;
}

void PLT_Action::SetError(unsigned int code, const char* description) {
    m_ErrorCode = code;
    m_ErrorText = description != nullptr ? description : "";
}

std::vector<std::pair<NPT_String, NPT_String>> PLT_Action::GetOutputs() const {
    std::vector<std::pair<NPT_String, NPT_String>> out;
    for (const PLT_ArgumentDesc& a : m_Desc.GetArgumentDescs()) {
        auto it = m_Outputs.find(a.GetName().GetChars());
        if (a.IsOutput() && it != m_Outputs.end()) {
            out.emplace_back(a.GetName(), it->second);
        }
    }
    return out;
}

PLT_Service::PLT_Service(PLT_DeviceHost* device, const char* type, const char* id, const char* name)
    : m_Device(device), m_Type(type), m_Id(id), m_Name(name), m_Binding(new PLT_ServiceBinding) {}

PLT_Service::~PLT_Service() = default;

NPT_Result PLT_Service::SetSCPDXML(const char* scpd) {
    xmlDoc* doc = xmlReadMemory(scpd, static_cast<int>(std::strlen(scpd)), "scpd.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNode* root = doc != nullptr ? xmlDocGetRootElement(doc) : nullptr;
    if (root == nullptr || xmlStrcmp(root->name, BAD_CAST "scpd") != 0) {
        NPT_LOG_SEVERE("SCPD of %s does not parse", m_Type.GetChars());
        xmlFreeDoc(doc);
        return NPT_FAILURE;
    }
    m_Actions.clear();
    m_Vars.clear();
    forEach(child(root, "actionList"), "action", [&](xmlNode* a) {
        std::unique_ptr<PLT_ActionDesc> desc(new PLT_ActionDesc(childText(a, "name").c_str(), this));
        forEach(child(a, "argumentList"), "argument", [&](xmlNode* arg) {
            desc->m_Arguments.emplace_back(childText(arg, "name").c_str(),
                                           childText(arg, "direction") == "out",
                                           childText(arg, "relatedStateVariable").c_str());
        });
        m_Actions.push_back(std::move(desc));
    });
    forEach(child(root, "serviceStateTable"), "stateVariable", [&](xmlNode* v) {
        std::unique_ptr<PLT_StateVariable> var(new PLT_StateVariable);
        var->m_Name = childText(v, "name");
        var->m_DataType = childText(v, "dataType");
        xmlChar* send = xmlGetProp(v, BAD_CAST "sendEvents");
        var->m_SendEvents = send == nullptr || xmlStrcmp(send, BAD_CAST "no") != 0;
        xmlFree(send);
        var->m_Value = childText(v, "defaultValue");
        if (xmlNode* range = child(v, "allowedValueRange")) {
            std::string lo = childText(range, "minimum");
            std::string hi = childText(range, "maximum");
            var->m_HasRange = !lo.empty() && !hi.empty();
            var->m_Min = std::strtoll(lo.c_str(), nullptr, 10);
            var->m_Max = std::strtoll(hi.c_str(), nullptr, 10);
        }
        forEach(child(v, "allowedValueList"), "allowedValue", [&](xmlNode* av) {
            xmlChar* text = xmlNodeGetContent(av);
            var->m_Allowed.emplace_back(reinterpret_cast<const char*>(text));
            xmlFree(text);
        });
        m_Vars.push_back(std::move(var));
    });
    xmlFreeDoc(doc);
    m_HasLastChange = find("LastChange") != nullptr;
    m_Scpd = scpd;
    return NPT_SUCCESS;
}

PLT_ActionDesc* PLT_Service::FindActionDesc(const char* name) const {
    for (const auto& a : m_Actions) {
        if (a->GetName() == name) {
            return a.get();
        }
    }
    return nullptr;
}

PLT_StateVariable* PLT_Service::find(const std::string& name) const {
    for (const auto& v : m_Vars) {
        if (v->m_Name == name.c_str()) {
            return v.get();
        }
    }
    return nullptr;
}

const PLT_StateVariable* PLT_Service::FindStateVariable(const char* name) const {
    return find(name);
}

bool PLT_Service::standsInLastChange(const PLT_StateVariable& v) const {
    // The positions change all the time: UPnP AV leaves them to GetPositionInfo.
    static const char* const kPolled[] = {"RelativeTimePosition", "AbsoluteTimePosition",
                                          "RelativeCounterPosition", "AbsoluteCounterPosition"};
    for (const char* name : kPolled) {
        if (v.m_Name == name) {
            return false;
        }
    }
    return m_HasLastChange && !v.m_SendEvents && !v.m_Name.StartsWith("A_ARG_TYPE_");
}

NPT_Result PLT_Service::SetStateVariable(const char* name, const char* value) {
    std::lock_guard<std::mutex> hold(m_Lock);
    PLT_StateVariable* var = find(name);
    if (var == nullptr) {
        NPT_LOG_WARNING("no state variable %s in %s", name, m_Type.GetChars());
        return NPT_FAILURE;
    }
    NPT_String text(value);
    if (var->m_Value == text) {
        return NPT_SUCCESS;
    }
    var->m_Value = text;
    if (standsInLastChange(*var)) {
        m_PendingLastChange.insert(name);
    } else if (var->m_SendEvents && var->m_Name != "LastChange") {
        m_PendingDirect.insert(name);
    } else {
        return NPT_SUCCESS;
    }
    PLT_ServiceBinding::scheduleLocked(this);
    return NPT_SUCCESS;
}

NPT_Result PLT_Service::GetStateVariableValue(const char* name, NPT_String& value) const {
    std::lock_guard<std::mutex> hold(m_Lock);
    PLT_StateVariable* var = find(name);
    if (var == nullptr) {
        return NPT_FAILURE;
    }
    value = var->m_Value;
    return NPT_SUCCESS;
}

NPT_Result PLT_Service::SetStateVariableExtraAttribute(const char* name, const char* key, const char* value) {
    std::lock_guard<std::mutex> hold(m_Lock);
    PLT_StateVariable* var = find(name);
    if (var == nullptr) {
        return NPT_FAILURE;
    }
    for (auto& kv : var->m_Extra) {
        if (kv.first == key) {
            kv.second = value;
            return NPT_SUCCESS;
        }
    }
    var->m_Extra.emplace_back(key, value);
    return NPT_SUCCESS;
}

NPT_Result PLT_Service::SetStateVariableRate(const char* name, NPT_TimeInterval rate) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (find(name) == nullptr || rate.ToSeconds() < 0) {
        return NPT_FAILURE;
    }
    // One rate for the service's events: only LastChange is rate-limited here.
    m_RateUs = static_cast<int64_t>(rate.ToSeconds() * 1e6);
    return NPT_SUCCESS;
}

std::string PLT_Service::lastChangeLocked(const std::set<std::string>* names) const {
    const char* ns = m_Type.Find("RenderingControl") >= 0 ? "urn:schemas-upnp-org:metadata-1-0/RCS/"
                                                          : "urn:schemas-upnp-org:metadata-1-0/AVT/";
    std::string out = std::string("<Event xmlns=\"") + ns + "\"><InstanceID val=\"0\">";
    for (const auto& v : m_Vars) {
        if (!standsInLastChange(*v) || (names != nullptr && names->count(v->m_Name.GetChars()) == 0)) {
            continue;
        }
        out += "<";
        out += v->m_Name.GetChars();
        for (const auto& kv : v->m_Extra) {
            std::string key = kv.first;
            if (!key.empty()) {
                key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
            }
            out += " " + key + "=\"";
            pltAppendXmlEscaped(out, kv.second.c_str());
            out += "\"";
        }
        out += " val=\"";
        pltAppendXmlEscaped(out, v->m_Value.GetChars());
        out += "\"/>";
    }
    out += "</InstanceID></Event>";
    return out;
}

std::string PLT_Service::BuildLastChange(const std::set<std::string>* names) const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return lastChangeLocked(names);
}
