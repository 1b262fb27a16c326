#pragma once
// The engine's persistent key-value store: one JSON object kept in memory and
// written whole, enciphered in the envelope {"isEncrypted": 1, "encryptType": 2,
// "encryptedContent": "<Base64>"}. A plain JSON file is read as well.
#include <mutex>
#include <string>

struct cJSON;

class QvConfigStore {
public:
    static QvConfigStore* getInstance();

    // Reads and unwraps the file; afterwards there is always a document (an
    // empty one when the file is missing or unreadable). 0, or -1 when it started empty.
    int loadCachedConfig();
    // Writes the document; the old file stays as it was unless the new one is
    // complete. 0 or -1.
    int updateCachedConfig();
    int freeCachedConfig();

    // Replace or add the member `key` (case-sensitive); 1, or -1 without a document.
    int putKeyValueString(std::string key, std::string value);
    int putKeyValueNumber(std::string key, double value);
    // The member's value, or `def` when it is missing or of another type.
    std::string getKeyValueString(std::string key, std::string def);
    double getKeyValueNumber(std::string key, double def);

private:
    QvConfigStore();
    int putItem(const std::string& key, cJSON* item);

    static QvConfigStore* mInstance;
    std::string mConfigFilePath;  // device path; opened through the root prefix
    cJSON* mConfigJson = nullptr;
    std::mutex mLock;
};
