#pragma once
// JSON form of the platform records, shared by the client and the stand-in
// platform service.
#include <json/json.h>

#include "QuorinTypes.h"

namespace pemora {
namespace ipc {

Json::Value toJson(const DeviceInfo& info);
Json::Value toJson(const NetInfo& info);
Json::Value toJson(const BtInfo& info);
// Missing or mistyped members leave the record's field as it was.
void fromJson(const Json::Value& value, DeviceInfo& info);
void fromJson(const Json::Value& value, NetInfo& info);
void fromJson(const Json::Value& value, BtInfo& info);

}  // namespace ipc
}  // namespace pemora
