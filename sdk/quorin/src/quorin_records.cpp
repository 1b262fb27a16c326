#include "QuorinRecords.h"

#include <string>

namespace pemora {
namespace ipc {

namespace {

struct StringField {
    const char* key;
    std::string DeviceInfo::*member;
};

// Record order; the keys are the JSON member names.
const StringField kDeviceStrings[] = {
    {"deviceId", &DeviceInfo::deviceId},
    {"customer", &DeviceInfo::customer},
    {"project", &DeviceInfo::project},
    {"brand", &DeviceInfo::brand},
    {"model", &DeviceInfo::model},
    {"serialNumber", &DeviceInfo::serialNumber},
    {"hardwareVersion", &DeviceInfo::hardwareVersion},
    {"softwareVersion", &DeviceInfo::softwareVersion},
    {"macAddress", &DeviceInfo::macAddress},
    {"wifiMacAddress", &DeviceInfo::wifiMacAddress},
    {"ipAddress", &DeviceInfo::ipAddress},
    {"country", &DeviceInfo::country},
    {"regionCode", &DeviceInfo::regionCode},
    {"languageCode", &DeviceInfo::languageCode},
    {"timeZone", &DeviceInfo::timeZone},
    {"platform", &DeviceInfo::platform},
    {"osVersion", &DeviceInfo::osVersion},
    {"screenSize", &DeviceInfo::screenSize},
    {"chip", &DeviceInfo::chip},
    {"cpuArch", &DeviceInfo::cpuArch},
    {"memorySize", &DeviceInfo::memorySize},
    {"storageSize", &DeviceInfo::storageSize},
    {"buildDate", &DeviceInfo::buildDate},
    {"buildType", &DeviceInfo::buildType},
    {"firmwareVersion", &DeviceInfo::firmwareVersion},
    {"deviceName", &DeviceInfo::deviceName},
    {"uuid", &DeviceInfo::uuid},
};

void readString(const Json::Value& v, const char* key, std::string& out) {
    if (v.isObject() && v[key].isString()) {
        out = v[key].asString();
    }
}

void readBool(const Json::Value& v, const char* key, bool& out) {
    if (v.isObject() && v[key].isBool()) {
        out = v[key].asBool();
    }
}

void readInt(const Json::Value& v, const char* key, int& out) {
    if (v.isObject() && v[key].isInt()) {
        out = v[key].asInt();
    }
}

}  // namespace

Json::Value toJson(const DeviceInfo& info) {
    Json::Value v(Json::objectValue);
    for (const auto& f : kDeviceStrings) {
        v[f.key] = info.*f.member;
    }
    v["panelResolution"] = info.panelResolution;
    return v;
}

void fromJson(const Json::Value& value, DeviceInfo& info) {
    for (const auto& f : kDeviceStrings) {
        readString(value, f.key, info.*f.member);
    }
    readInt(value, "panelResolution", info.panelResolution);
}

Json::Value toJson(const NetInfo& info) {
    Json::Value v(Json::objectValue);
    v["connected"] = info.connected;
    v["netType"] = info.netType;
    v["ipAddress"] = info.ipAddress;
    v["macAddress"] = info.macAddress;
    v["ssid"] = info.ssid;
    return v;
}

void fromJson(const Json::Value& value, NetInfo& info) {
    readBool(value, "connected", info.connected);
    readInt(value, "netType", info.netType);
    readString(value, "ipAddress", info.ipAddress);
    readString(value, "macAddress", info.macAddress);
    readString(value, "ssid", info.ssid);
}

Json::Value toJson(const BtInfo& info) {
    Json::Value v(Json::objectValue);
    v["connected"] = info.connected;
    v["deviceType"] = info.deviceType;
    v["name"] = info.name;
    v["address"] = info.address;
    return v;
}

void fromJson(const Json::Value& value, BtInfo& info) {
    readBool(value, "connected", info.connected);
    readString(value, "deviceType", info.deviceType);
    readString(value, "name", info.name);
    readString(value, "address", info.address);
}

}  // namespace ipc
}  // namespace pemora
