// Endpoints of the cloud services from "/data/json/service.json". The file
// is only read; the speech key and region are cached once both are found.
#include <cctype>
#include <fstream>

#include "QuorinLogger.h"
#include "VoxService.h"
#include "VoxJson.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace quorin {
namespace service {

namespace lg = quorin::utils::logger;

namespace {
const char* const kConfigPath = "/data/json/service.json";
const char* const kFallbackKeyPath = "/factory/vox/speech.key";
const char* const kFallbackRegion = "germanywestcentral";
constexpr size_t kConfigMaxBytes = 1u << 20;
constexpr size_t kKeyMaxBytes = 4096;

// The first node of the first entry named `id`; false when there is none.
bool findServiceNode(const std::string& id, Json::Value& node) {
    std::string path = vyrhost::rootPath(kConfigPath);
    std::string text;
    // Placed by the platform: never waited on, a regular file of bounded size.
    if (!vyrhost::readOutsideFile(path, &text, kConfigMaxBytes, true)) {
        lg::getConsoleLogger().log(
            lg::kLevelError, lg::LogEntry("VoxService", __func__).d("path", path).m("open file failed"));
        return false;
    }
    Json::Value root;
    if (!parseVoxJson(text, &root)) {
        lg::getConsoleLogger().log(lg::kLevelError,
                                   lg::LogEntry("VoxService", __func__).d("path", path).m("invalid json"));
        return false;
    }
    if (!root.isObject()) {
        return false;
    }
    const Json::Value& data = root["data"];
    if (!data.isArray()) {
        return false;
    }
    for (const Json::Value& entry : data) {
        if (!entry.isObject() || !entry["serviceUniqueId"].isString() ||
            entry["serviceUniqueId"].asString() != id) {
            continue;
        }
        // Only the first entry of that name counts.
        const Json::Value& nodes = entry["serviceNodes"];
        if (!nodes.isArray() || nodes.empty() || nodes[0].isNull()) {
            return false;
        }
        node = nodes[0];
        return node.isObject();
    }
    return false;
}
}  // namespace

std::string provisionedSpeechKey() {
    std::string key;
    if (!vyrhost::readOutsideFile(vyrhost::rootPath(kFallbackKeyPath), &key, kKeyMaxBytes, true)) {
        return std::string();
    }
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) {
        key.pop_back();
    }
    if (key.size() != 32) {
        return std::string();
    }
    for (char c : key) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'a' && c <= 'f')) {
            return std::string();
        }
    }
    return key;
}

bool VoxService::getBaseUrl(std::string serviceUniqueId, std::string& url) {
    Json::Value node;
    if (!findServiceNode(serviceUniqueId, node) || !node["serviceUrl"].isString()) {
        return false;
    }
    url = node["serviceUrl"].asString();
    return true;
}

bool VoxService::getVoicePlatformUrl(std::string& url) {
    return getBaseUrl("VoicePlatform", url);
}

bool VoxService::getSpeechApiKeyFromConfig(std::string& key, std::string& region) {
    Json::Value node;
    if (!findServiceNode("SttPlatform", node) || !node["region"].isString() || !node["apiKey"].isString()) {
        return false;
    }
    region = node["region"].asString();
    key = node["apiKey"].asString();
    return !key.empty() && !region.empty();
}

bool VoxService::getSpeechApiKey(std::string& key, std::string& region) {
    std::lock_guard<std::mutex> lk(m_keyMutex);
    if (!m_speechKey.empty() && !m_speechRegion.empty()) {
        key = m_speechKey;
        region = m_speechRegion;
        return true;
    }
    std::string k, r;
    if (getSpeechApiKeyFromConfig(k, r)) {
        m_speechKey = k;
        m_speechRegion = r;
        key = k;
        region = r;
        return true;
    }
    // Not cached: the next call reads the file again.
    key = provisionedSpeechKey();
    region = kFallbackRegion;
    return true;
}

}  // namespace service
}  // namespace quorin
