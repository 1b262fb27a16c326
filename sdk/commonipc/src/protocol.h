#pragma once
// Messages on a link. Every frame is an object with "t":
//   client -> service  {"t":"hello"}                       first frame of a link
//   service -> client  {"t":"welcome","pid":n}             the link is up
//   client -> service  {"t":"call","id":n,"req":{...}}     a method call
//   service -> client  {"t":"reply","id":n,"ok":b,"result":v}  the handler's answer
//   service -> client  {"t":"reply","id":n,"error":"..."}  the call failed in the service
//   service -> client  {"t":"event","type":t,"id":i,"data":v}
// A frame that breaks these rules closes its connection.
namespace pemora {
namespace ipc {
namespace detail {

constexpr const char* kKind = "t";
constexpr const char* kHello = "hello";
constexpr const char* kWelcome = "welcome";
constexpr const char* kCall = "call";
constexpr const char* kReply = "reply";
constexpr const char* kEvent = "event";

}  // namespace detail
}  // namespace ipc
}  // namespace pemora
