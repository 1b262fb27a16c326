#pragma once
// Build-time choice between the two copies of the layer. The network
// manager's copy is the older revision: default main context, a sender-less
// service-watch rule, the name cache filled before the first connect call, no
// flush of pending announcements, replies built for callers that want none,
// and the line-per-element introspection text.
namespace gdbus {
namespace variant {
#ifdef GDBUS_NETMGR_VARIANT
constexpr bool kNetwork = true;
#else
constexpr bool kNetwork = false;
#endif
constexpr bool kBluetooth = !kNetwork;
}  // namespace variant
}  // namespace gdbus
