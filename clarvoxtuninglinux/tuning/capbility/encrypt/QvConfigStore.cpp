#include "QvConfigStore.h"

#include <cJSON.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "qv_crypt.h"
#include "qv_envelope.h"
#include "qv_platform.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace {

const char kStorePath[] = "/data/ferrant/ClarvoxTuningLinux.json";

}  // namespace

QvConfigStore* QvConfigStore::mInstance = nullptr;

QvConfigStore* QvConfigStore::getInstance() {
    static QvConfigStore* instance = mInstance = new QvConfigStore();
    return instance;
}

QvConfigStore::QvConfigStore() : mConfigFilePath(kStorePath) {
    loadCachedConfig();
}

int QvConfigStore::loadCachedConfig() {
    std::string path = vyrhost::rootPath(mConfigFilePath);
    std::string text;
    cJSON* doc = nullptr;
    vyrhost::removeStaleTemps(path);
    if (!vyrhost::readFile(path, &text)) {
        QVLOGE("[%s]%s: failed to open %s\n", path.c_str());
    } else {
        QVLOGD("[%s]%s: load config from %s\n", path.c_str());
        doc = cJSON_Parse(text.c_str());
        if (doc == nullptr) {
            QVLOGE("[%s]%s: invalid json config :%s\n", text.c_str());
        } else {
            doc = qvUnwrapEnvelope(doc);
        }
    }
    if (doc != nullptr && !cJSON_IsObject(doc)) {
        // Only an object can hold the store's members.
        cJSON_Delete(doc);
        doc = nullptr;
    }
    int rc = doc != nullptr ? 0 : -1;
    if (doc == nullptr) {
        doc = cJSON_CreateObject();
    }
    std::lock_guard<std::mutex> lock(mLock);
    cJSON_Delete(mConfigJson);
    mConfigJson = doc;
    return rc;
}

int QvConfigStore::updateCachedConfig() {
    std::lock_guard<std::mutex> lock(mLock);
    if (mConfigJson == nullptr || mConfigFilePath.empty()) {
        QVLOGE("[%s]%s: invalid params %p, %p\n", static_cast<void*>(mConfigJson),
               static_cast<const void*>(mConfigFilePath.c_str()));
        return -1;
    }
    std::string path = vyrhost::rootPath(mConfigFilePath);
    char* printed = cJSON_Print(mConfigJson);
    char* cipher = printed != nullptr ? encryt_json_config(printed) : nullptr;
    free(printed);
    if (cipher == nullptr) {
        // Keep the old store rather than write an envelope without content.
        QVLOGE("[%s]%s, failed update to %s\n\n", path.c_str());
        return -1;
    }
    cJSON* envelope = cJSON_CreateObject();
    cJSON_AddItemToObject(envelope, "isEncrypted", cJSON_CreateNumber(1));
    cJSON_AddItemToObject(envelope, "encryptType", cJSON_CreateNumber(2));
    cJSON_AddItemToObject(envelope, "encryptedContent", cJSON_CreateString(cipher));
    free(cipher);
    char* text = cJSON_Print(envelope);
    cJSON_Delete(envelope);
    if (text == nullptr) {
        QVLOGE("[%s]%s, failed update to %s\n\n", path.c_str());
        return -1;
    }
    std::string data(text);
    free(text);
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        vyrhost::makeDirs(path.substr(0, slash));
    }
    if (vyrhost::writeFileAtomic(path, data, 0644) != 0) {
        // Names the cause: a full partition reads differently from a missing folder.
        QVLOGE("[%s]%s: failed to write %s: %s\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    QVLOGD("[%s]%s write to %s\n\n", path.c_str());
    return 0;
}

int QvConfigStore::freeCachedConfig() {
    std::lock_guard<std::mutex> lock(mLock);
    cJSON_Delete(mConfigJson);
    mConfigJson = nullptr;
    return 0;
}

int QvConfigStore::putItem(const std::string& key, cJSON* item) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mConfigJson == nullptr || item == nullptr) {
        cJSON_Delete(item);
        QVLOGE("[%s]%s: config json is null\n");
        return -1;
    }
    if (cJSON_GetObjectItemCaseSensitive(mConfigJson, key.c_str()) != nullptr) {
        cJSON_ReplaceItemInObjectCaseSensitive(mConfigJson, key.c_str(), item);
    } else {
        cJSON_AddItemToObject(mConfigJson, key.c_str(), item);
    }
    return 1;
}

int QvConfigStore::putKeyValueString(std::string key, std::string value) {
    return putItem(key, cJSON_CreateString(value.c_str()));
}

int QvConfigStore::putKeyValueNumber(std::string key, double value) {
    return putItem(key, cJSON_CreateNumber(value));
}

std::string QvConfigStore::getKeyValueString(std::string key, std::string def) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mConfigJson == nullptr) {
        QVLOGE("[%s]%s: config json is null\n");
        return def;
    }
    cJSON* item = cJSON_GetObjectItemCaseSensitive(mConfigJson, key.c_str());
    if (!cJSON_IsString(item)) {
        QVLOGI("[%s]%s: filed %s is not a valid string \n", key.c_str());
        return def;
    }
    return item->valuestring;
}

double QvConfigStore::getKeyValueNumber(std::string key, double def) {
    std::lock_guard<std::mutex> lock(mLock);
    if (mConfigJson == nullptr) {
        QVLOGE("[%s]%s: config json is null\n");
        return def;
    }
    cJSON* item = cJSON_GetObjectItemCaseSensitive(mConfigJson, key.c_str());
    if (!cJSON_IsNumber(item)) {
        QVLOGI("[%s]%s: filed %s is not a valid number \n", key.c_str());
        return def;
    }
    return item->valuedouble;
}
