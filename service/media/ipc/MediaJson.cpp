#include "MediaJson.h"

#include <cstdio>

#include "vyrhost/json_text.h"

namespace media {
namespace ipc {

bool parsePeerJson(const std::string& text, Json::Value* value, bool comments) {
    return vyrhost::parseJsonText(text, value, kPeerJsonDepth, comments);
}

namespace {

// The field, or null when the object has none; never inserts.
const Json::Value* field(const Json::Value& object, const char* key) {
    return object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

}  // namespace

bool readUInt(const Json::Value& object, const char* key, uint32_t* out) {
    const Json::Value* v = field(object, key);
    if (v == nullptr || v->isNull()) {
        *out = 0;
        return true;
    }
    if (v->isBool() || !v->isUInt()) {
        return false;
    }
    *out = v->asUInt();
    return true;
}

bool readInt(const Json::Value& object, const char* key, int32_t* out) {
    const Json::Value* v = field(object, key);
    if (v == nullptr || v->isNull()) {
        *out = 0;
        return true;
    }
    if (v->isBool() || !v->isInt()) {
        return false;
    }
    *out = v->asInt();
    return true;
}

bool readInt64(const Json::Value& object, const char* key, int64_t* out) {
    const Json::Value* v = field(object, key);
    if (v == nullptr || v->isNull()) {
        *out = 0;
        return true;
    }
    if (v->isBool() || !v->isInt64()) {
        return false;
    }
    *out = v->asInt64();
    return true;
}

bool readFlag(const Json::Value& object, const char* key, bool* out) {
    const Json::Value* v = field(object, key);
    if (v == nullptr || v->isNull()) {
        *out = false;
        return true;
    }
    if (v->isBool()) {
        *out = v->asBool();
        return true;
    }
    if (!v->isInt64()) {
        return false;
    }
    *out = v->asInt64() != 0;
    return true;
}

bool readText(const Json::Value& object, const char* key, char* out, size_t size) {
    const Json::Value* v = field(object, key);
    if (v != nullptr && !v->isNull() && !v->isString()) {
        return false;
    }
    std::string text = v != nullptr && v->isString() ? v->asString() : std::string();
    std::snprintf(out, size, "%s", text.c_str());
    return true;
}

}  // namespace ipc
}  // namespace media
