#pragma once
// The test control point, tests/support/upnp/control_point.py: a real GUPnP
// control point run with /usr/bin/python3 (the interpreter with gi). Tests
// start its command as a ChildProcess (inside their network namespace) and
// read its lines back with the parsers below.
#include <map>
#include <string>
#include <vector>

namespace vyrtest {

// True when /usr/bin/python3 can load GUPnP; else the reason.
bool controlPointSupported(std::string* reason);

// "/usr/bin/python3 control_point.py --iface IFACE --uuid UUID ARGS...".
std::vector<std::string> controlPointCommand(const std::string& uuid, const std::vector<std::string>& args,
                                             const std::string& iface = "lo");
// The same, finding the device by type.
std::vector<std::string> controlPointCommandByType(const std::string& type,
                                                   const std::vector<std::string>& args,
                                                   const std::string& iface = "lo");

// The arguments of one "call" run for several calls, each "SERVICE ACTION NAME=VALUE ...".
std::vector<std::string> callArgs(const std::vector<std::string>& calls);

// One action's answer from the "call" command.
struct UpnpReply {
    std::string action;
    bool ok = false;
    std::map<std::string, std::string> outs;
    int faultCode = 0;
    std::string faultText;
};
std::vector<UpnpReply> parseCallReplies(const std::string& output);

// The values of "event SERVICE VARIABLE VALUE" lines, in order.
std::vector<std::string> parseEvents(const std::string& output, const std::string& service,
                                     const std::string& variable);

}  // namespace vyrtest
