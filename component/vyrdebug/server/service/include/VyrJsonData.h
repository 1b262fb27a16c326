#pragma once
// Store of the debug data service: named debug values (field, section, key)
// kept in one JSON file on the flash partition, written from a queue by a
// save thread, printed to the system console, plus a registry of "callback"
// sections whose values live in another TV service.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Json {
class Value;
}

class VyrJsonData {
public:
    struct JSON_DATA {
        std::string field;
        std::string section;
        std::string key;
        std::string value;
    };
    struct DEBUG_CB_S {
        int event;
        std::string field;
        std::string section;
        std::string tag;
    };
    struct DEBUG_CB_TAG_S {
        int event;
        std::string tag;
    };

    static VyrJsonData* instance();

    // Tests build their own stores; the service uses instance().
    VyrJsonData();
    ~VyrJsonData();
    VyrJsonData(const VyrJsonData&) = delete;
    VyrJsonData& operator=(const VyrJsonData&) = delete;

    int init();
    int deInit();
    int writeData(const std::string& field, const std::string& section, const std::string& key,
                  const std::string& value);
    int readData(const std::string& field, const std::string& section, const std::string& key,
                 std::string& value);
    int deleteData(const std::string& field, const std::string& section, const std::string& key);
    int printData(const std::string& field, const std::string& section, const std::string& key, int n,
                  const std::string* args);
    int getModuleInfo(std::vector<std::string>& out);
    int registerEvent(int event, const std::string& field, const std::string& section,
                      const std::string& tag);
    int checkCBData(const std::string& field, const std::string& section, int event);
    int notify(int event, int n, const std::string* args);
    int printToConsole(const std::string& text);

    // Device path of the data file.
    static const char* const fileName;
    static const int MaxDisplayKeyPlusSpaceLen = 40;

private:
    using SectionKeys = std::map<std::string, std::vector<std::string>>;

    int checkDataFileIsOk();
    int creatDataFile();
    int initDataFile();
    int SaveDataThInit();
    void SaveJsonDataTh();
    bool writeDataToFile();
    bool checkNodeNum(const Json::Value& doc, const JSON_DATA& data) const;
    // 1 parsed, 0 missing, -1 does not parse, -2 cannot be read (never rewritten then).
    int loadDocument(Json::Value& doc, const char* openErrorLog);
    int storeDocument(const Json::Value& doc);
    // The string at field/section/key ("" when absent); false when the field is missing.
    static bool valueOf(const Json::Value& doc, const std::string& field, const std::string& section,
                        const std::string& key, std::string& value);
    int writeConsoleLine(const std::string& text);
    int checkCBDataLocked(const std::string& field, const std::string& section, int event) const;

    std::string m_path;         // root-prefixed data file
    std::string m_consolePath;  // root-prefixed console device

    std::mutex mtxWriteData;
    std::condition_variable condWriteData;
    std::deque<JSON_DATA> qJsonData;
    int json_thread_status = 0;
    bool isExitSaveDataTh = false;
    bool m_newData = false;

    // Serialises every read and rewrite of the data file and JDInfo: the save
    // thread, deletes and listings would otherwise lose each other's updates.
    std::mutex mtxFile;
    std::mutex mtxRegCB;
    std::map<std::string, std::map<std::string, DEBUG_CB_TAG_S>> JDCB;
    std::map<std::string, SectionKeys> JDInfo;

    std::thread m_saveThread;  // the save thread; not joinable when none runs
    bool isCreatDataFile = false;
    bool isHasConsole = false;
    std::atomic<bool> m_inited{false};       // between init and the first deInit
    std::atomic<bool> m_saveFailing{false};  // the last save did not reach the file
};
