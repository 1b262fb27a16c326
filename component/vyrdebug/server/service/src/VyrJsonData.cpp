// Life cycle of the debug data store: start-up checks of the data file, the
// write queue and the save thread that drains it into the file.
#include "VyrJsonData.h"

#include <json/json.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VyrJsonDataLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

const char* const VyrJsonData::fileName = "/data/flash/vyrMwJsonData.json";

namespace {
const char* const kDataDir = "/data/flash";
const char* const kConsole = "/dev/console";
// Retry pacing while the data file does not parse: the queue is kept and the
// file is tried again, sooner when new values arrive.
const int kRetryFirstMs = 1000;
const int kRetryMaxMs = 30000;

bool pathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}
}  // namespace

VyrJsonData* VyrJsonData::instance() {
    static VyrJsonData* s_instance = new VyrJsonData();  // lives for the whole process
    return s_instance;
}

VyrJsonData::VyrJsonData()
    : m_path(vyrhost::rootPath(fileName)), m_consolePath(vyrhost::rootPath(kConsole)) {}

VyrJsonData::~VyrJsonData() {
    deInit();
}

int VyrJsonData::checkDataFileIsOk() {
    // Never waits in open() (a FIFO put in its place) and never follows a link.
    vyrhost::UniqueFd fd(::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        ALOGE("checkDataFileIsOk Error opening file");
        return 1;  // unreadable, but not known to be empty
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ALOGE("checkDataFileIsOk Error opening file");
        return 1;
    }
    ALOGI("checkDataFileIsOk Size of file.cpp: %ld bytes.\n", static_cast<long>(st.st_size));
    return st.st_size == 0 ? -1 : 0;
}

int VyrJsonData::creatDataFile() {
    if (!pathExists(m_path)) {
        ALOGI("function = %s dir is not exist!!\n", __func__);
        if (vyrhost::makeDirs(vyrhost::rootPath(kDataDir)) != 0) {
            ALOGE("function = %s open err", __func__);
            return -1;
        }
    }
    if (!pathExists(m_path)) {
        ALOGI("function = %s file is ot exsit!!\n", __func__);
        vyrhost::UniqueFd fd(::open(
            m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        if (!fd) {
            ALOGE("function = %s open err", __func__);
            return -1;
        }
    }
    ALOGI("function = %s creat file ok!!\n", __func__);
    return 0;
}

int VyrJsonData::initDataFile() {
    return storeDocument(Json::Value());
}

int VyrJsonData::init() {
    ALOGI(" %s function = %d \n", "init", 55);
    int ret = 0;
    vyrhost::removeStaleTemps(m_path);
    bool missing = !pathExists(m_path);
    // Only a file known to be empty is removed; one we cannot read is left alone.
    if (!missing && checkDataFileIsOk() < 0) {
        ALOGI(" %s function = %d delete err file\n", "init", __LINE__);
        if (::unlink(m_path.c_str()) != 0 && errno != ENOENT) {
            ret |= -1;
        }
    }
    if (missing) {
        isCreatDataFile = true;
        ret |= creatDataFile();
        if (initDataFile() != 0) {
            ALOGE("init: cannot write %s: %s", m_path.c_str(), std::strerror(errno));
            m_saveFailing = true;
            ret = -1;
        }
    }
    isHasConsole = pathExists(m_consolePath);
    SaveDataThInit();
    m_inited = true;
    ALOGI(" %s function = %d \n", "init", 90);
    return ret;
}

int VyrJsonData::SaveDataThInit() {
    std::lock_guard<std::mutex> lk(mtxWriteData);
    if (m_saveThread.joinable()) {
        return 0;
    }
    isExitSaveDataTh = false;
    try {
        m_saveThread = std::thread(&VyrJsonData::SaveJsonDataTh, this);
    } catch (const std::system_error&) {
        ALOGE("SaveDataThInit error");
        return -1;
    }
    pthread_setname_np(m_saveThread.native_handle(), "SaveDataThInit");
    ALOGI("SaveDataThInit");
    return 0;
}

int VyrJsonData::deInit() {
    ALOGI(" %s function = %d \n", __func__, __LINE__);
    if (!m_inited.exchange(false)) {
        return 0;  // stopped already: later values stay queued for good
    }
    writeDataToFile();
    std::thread th;
    {
        std::lock_guard<std::mutex> lk(mtxWriteData);
        isExitSaveDataTh = true;
        condWriteData.notify_all();
        th.swap(m_saveThread);
    }
    if (th.joinable()) {
        if (th.get_id() == std::this_thread::get_id()) {
            th.detach();
        } else {
            try {
                th.join();
            } catch (const std::system_error&) {
                ALOGE("SaveDataThDeInit thread join error\n");
            }
        }
    }
    return 0;
}

int VyrJsonData::writeData(const std::string& field, const std::string& section, const std::string& key,
                           const std::string& value) {
    if (!m_inited.load()) {
        return -1;  // no save thread: the value would never reach the file
    }
    // Whether saves were failing is taken before this value wakes the saver,
    // so the answer does not depend on how fast the saver fails with it.
    const bool failing = m_saveFailing.load() && m_inited.load();
    {
        std::lock_guard<std::mutex> lk(mtxWriteData);
        qJsonData.push_back(JSON_DATA{field, section, key, value});
        m_newData = true;
        if (json_thread_status == 1) {
            json_thread_status = 0;
            condWriteData.notify_one();
        }
    }
    // While saves fail (full disk, a file that is not ours) the caller learns
    // whether this value reached the file; it stays queued either way.
    if (failing) {
        return writeDataToFile() ? 0 : -1;
    }
    return 0;
}

void VyrJsonData::SaveJsonDataTh() {
    std::unique_lock<std::mutex> lk(mtxWriteData);
    int retryMs = 0;
    while (!isExitSaveDataTh) {
        if (!qJsonData.empty()) {
            m_newData = false;
            lk.unlock();
            bool written = writeDataToFile();
            lk.lock();
            if (written) {
                retryMs = 0;
                continue;
            }
            // The file is unreadable: keep the values and try again later.
            retryMs = retryMs == 0 ? kRetryFirstMs : std::min(retryMs * 2, kRetryMaxMs);
            json_thread_status = 1;
            condWriteData.wait_for(lk, std::chrono::milliseconds(retryMs),
                                   [this] { return isExitSaveDataTh || m_newData; });
            json_thread_status = 0;
            continue;
        }
        json_thread_status = 1;
        condWriteData.wait(lk, [this] { return isExitSaveDataTh || !qJsonData.empty(); });
        json_thread_status = 0;
    }
}

bool VyrJsonData::writeDataToFile() {
    std::lock_guard<std::mutex> fileLock(mtxFile);
    std::deque<JSON_DATA> batch;
    {
        std::lock_guard<std::mutex> lk(mtxWriteData);
        batch = qJsonData;
    }
    if (batch.empty()) {
        return true;
    }
    if (!pathExists(m_path)) {
        creatDataFile();
        initDataFile();
    }
    Json::Value doc;
    if (loadDocument(doc, "writeData open error") < 0) {
        m_saveFailing = true;
        return false;
    }
    for (const JSON_DATA& d : batch) {
        if (!checkNodeNum(doc, d)) {
            continue;  // beyond the limits: dropped
        }
        Json::Value& field = doc[d.field];
        if (!field.isObject() && !field.isNull()) {
            continue;  // a member of another shape is never replaced
        }
        Json::Value& section = field[d.section];
        if (!section.isObject() && !section.isNull()) {
            continue;
        }
        section[d.key] = d.value;
    }
    if (storeDocument(doc) != 0) {
        ALOGE("writeData open error: %s", std::strerror(errno));
        m_saveFailing = true;
        return false;
    }
    m_saveFailing = false;
    std::lock_guard<std::mutex> lk(mtxWriteData);
    for (size_t i = 0; i < batch.size() && !qJsonData.empty(); ++i) {
        qJsonData.pop_front();
    }
    return true;
}
