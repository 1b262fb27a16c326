#pragma once
// Plain HTTP to a UPnP device on loopback, for what the control point cannot
// send: many short connections, oversized bodies, floods of SUBSCRIBE.
#include <string>

#include "vyrhost/unique_fd.h"

namespace vyrtest {

// Sends `request` on a new connection to 127.0.0.1:`port` and reads the answer
// until the server closes (or its Content-Length is in). The status code, -1
// when nothing came back.
int httpExchange(int port, const std::string& request, std::string* answer = nullptr);
// The same to `host` (dotted IPv4 address); -1 also for an address that is not one.
int httpExchange(const std::string& host, int port, const std::string& request,
                 std::string* answer = nullptr);

// The same from the local address `source` (another peer on loopback: 127.0.0.2).
int httpExchangeFrom(const std::string& source, const std::string& host, int port, const std::string& request,
                     std::string* answer = nullptr);
// A connection to `host`:`port` from `source` ("" for any), blocking once
// connected; none when it is refused or not made within `timeoutMs`.
vyrhost::UniqueFd connectTcp(const std::string& host, int port, const std::string& source = "",
                             int timeoutMs = 30000);

// A SOAP request for `action` of the AVTransport:1 style `service` ("AVTransport")
// with the argument elements `args` ("<InstanceID>0</InstanceID>").
std::string soapRequest(int port, const std::string& service, const std::string& action,
                        const std::string& args);
// The same to `controlPath` on `host`:`port` (another device's control URL).
std::string soapRequest(const std::string& host, int port, const std::string& controlPath,
                        const std::string& service, const std::string& action, const std::string& args);

// The port of a LOCATION URL ("http://127.0.0.1:PORT/..."), 0 when none.
int portOfLocation(const std::string& location);
// An "http://HOST:PORT/PATH" URL in its parts (PATH with its leading '/'); false
// when it is not one.
bool splitHttpUrl(const std::string& url, std::string* host, int* port, std::string* path);

}  // namespace vyrtest
