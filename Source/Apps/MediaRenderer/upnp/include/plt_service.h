#pragma once
// A UPnP service of a hosted device: its SCPD (actions, arguments, state
// variables), the variables' values and their eventing. Values may be set from
// any thread; changes reach subscribers from the UPnP thread, so a setter never
// waits on it. Variables a LastChange variable stands for are gathered into one
// LastChange event at most every rate interval.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "npt_result.h"
#include "npt_string.h"

class PLT_DeviceHost;
class PLT_Service;
struct PLT_ServiceBinding;

class NPT_TimeInterval {
public:
    explicit NPT_TimeInterval(double seconds) : m_Seconds(seconds) {}
    double ToSeconds() const { return m_Seconds; }

private:
    double m_Seconds;
};

class PLT_StateVariable {
public:
    const NPT_String& GetName() const { return m_Name; }
    const NPT_String& GetDataType() const { return m_DataType; }
    bool IsSendingEvents() const { return m_SendEvents; }
    const std::vector<NPT_String>& GetAllowedValues() const { return m_Allowed; }
    // True when `value` lies in the allowedValueRange (or there is none).
    bool InRange(long long value) const { return !m_HasRange || (value >= m_Min && value <= m_Max); }

private:
    friend class PLT_Service;
    friend struct PLT_ServiceBinding;
    NPT_String m_Name;
    NPT_String m_DataType;
    bool m_SendEvents = false;
    std::vector<NPT_String> m_Allowed;
    // allowedValueRange, when the SCPD gives one
    bool m_HasRange = false;
    long long m_Min = 0;
    long long m_Max = 0;
    NPT_String m_Value;
    std::vector<std::pair<std::string, std::string>> m_Extra;
};

class PLT_ArgumentDesc {
public:
    PLT_ArgumentDesc(const char* name, bool out, const char* related)
        : m_Name(name), m_Out(out), m_Related(related) {}
    const NPT_String& GetName() const { return m_Name; }
    bool IsOutput() const { return m_Out; }
    const NPT_String& GetRelatedStateVariable() const { return m_Related; }

private:
    NPT_String m_Name;
    bool m_Out;
    NPT_String m_Related;
};

class PLT_ActionDesc {
public:
    PLT_ActionDesc(const char* name, PLT_Service* service) : m_Name(name), m_Service(service) {}
    const NPT_String& GetName() const { return m_Name; }
    PLT_Service* GetService() const { return m_Service; }
    const std::vector<PLT_ArgumentDesc>& GetArgumentDescs() const { return m_Arguments; }
    const PLT_ArgumentDesc* GetArgumentDesc(const char* name) const;

private:
    friend class PLT_Service;
    NPT_String m_Name;
    PLT_Service* m_Service;
    std::vector<PLT_ArgumentDesc> m_Arguments;
};

// One invocation: the in-arguments as received, the outputs set so far, the error.
class PLT_Action {
public:
    explicit PLT_Action(const PLT_ActionDesc& desc) : m_Desc(desc) {}

    const PLT_ActionDesc& GetActionDesc() const { return m_Desc; }

    // NPT_FAILURE when the argument was not sent (or is no argument of the action).
    NPT_Result GetArgumentValue(const char* name, NPT_String& value) const;
    NPT_Result SetArgumentValue(const char* name, const char* value);
    // Sets every output not set yet from its related state variable.
    NPT_Result SetArgumentsOutFromStateVariable();
    // Every in-argument present and of its variable's SCPD type, else 402;
    // an integer outside its variable's allowedValueRange, 601.
    NPT_Result VerifyArguments();

    void SetError(unsigned int code, const char* description);
    unsigned int GetErrorCode() const { return m_ErrorCode; }
    const NPT_String& GetErrorDescription() const { return m_ErrorText; }

    // Outputs in SCPD order (the answer); filled ones only.
    std::vector<std::pair<NPT_String, NPT_String>> GetOutputs() const;
    // Used by the host while building the action.
    void SetInput(const char* name, const char* value) { m_Inputs[name] = value; }

private:
    const PLT_ActionDesc& m_Desc;
    std::map<std::string, NPT_String> m_Inputs;
    std::map<std::string, NPT_String> m_Outputs;
    unsigned int m_ErrorCode = 0;
    NPT_String m_ErrorText;
};

typedef std::shared_ptr<PLT_Action> PLT_ActionReference;

class PLT_Service {
public:
    PLT_Service(PLT_DeviceHost* device, const char* type, const char* id, const char* name);
    ~PLT_Service();
    PLT_Service(const PLT_Service&) = delete;
    PLT_Service& operator=(const PLT_Service&) = delete;

    // Parses the SCPD: actions, arguments, state variables (their default values).
    NPT_Result SetSCPDXML(const char* scpd);
    const NPT_String& GetSCPDXML() const { return m_Scpd; }

    const NPT_String& GetServiceType() const { return m_Type; }
    const NPT_String& GetServiceID() const { return m_Id; }
    const NPT_String& GetServiceName() const { return m_Name; }
    PLT_DeviceHost* GetDevice() const { return m_Device; }

    const std::vector<std::unique_ptr<PLT_ActionDesc>>& GetActionDescs() const { return m_Actions; }
    // Exact name, as the SCPD spells it.
    PLT_ActionDesc* FindActionDesc(const char* name) const;
    const PLT_StateVariable* FindStateVariable(const char* name) const;

    // Safe from any thread; queues the event and returns.
    NPT_Result SetStateVariable(const char* name, const char* value);
    NPT_Result GetStateVariableValue(const char* name, NPT_String& value) const;
    // An attribute written beside "val" in LastChange ("Channel" -> channel="Master").
    NPT_Result SetStateVariableExtraAttribute(const char* name, const char* key, const char* value);
    // Minimum time between two events of the variable (LastChange).
    NPT_Result SetStateVariableRate(const char* name, NPT_TimeInterval rate);

    // The LastChange text for `names` (all variables it stands for when null).
    std::string BuildLastChange(const std::set<std::string>* names) const;

private:
    friend struct PLT_ServiceBinding;
    PLT_StateVariable* find(const std::string& name) const;
    bool standsInLastChange(const PLT_StateVariable& v) const;
    std::string lastChangeLocked(const std::set<std::string>* names) const;

    PLT_DeviceHost* m_Device;
    NPT_String m_Type, m_Id, m_Name, m_Scpd;
    std::vector<std::unique_ptr<PLT_ActionDesc>> m_Actions;
    std::vector<std::unique_ptr<PLT_StateVariable>> m_Vars;
    bool m_HasLastChange = false;

    mutable std::mutex m_Lock;
    std::set<std::string> m_PendingLastChange;
    std::set<std::string> m_PendingDirect;
    int64_t m_RateUs = 0;
    std::unique_ptr<PLT_ServiceBinding> m_Binding;
};
