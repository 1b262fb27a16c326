// The picture database: its start from the panel's factory files (copied
// into /atv/db/ once the EEPROM flags the panel as new) and the settings
// reload after a signal change.
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <log/log.h>

#include "VyrHalPQCtrl.h"
#include "VyrHalVideoCtrl.h"
#include "aml_common.h"
#include "amlapi_pq.h"
#include "vyrflasheep.h"
#include "vyrhal_report.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"
#include "vyrsoc/tvin.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@pqctrl"

namespace {

const char kDatabase[] = "/atv/db/";
constexpr U32 kPanelNeedUpdateAddress = 96;
constexpr U32 kManufacturerAddress = 645;
// The database is the picture service's, not everyone's: no world write.
constexpr mode_t kFileMode = 0664;
constexpr mode_t kDirMode = 0775;
constexpr int kMediaFmt = 1043;  // 1920x1080 progressive 50 Hz

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool isDotName(const char* name) {
    return name[0] == '.';
}

// Copies the entries of `src` whose names do not begin with a dot into
// `dst`, replacing files of the same name; links are not followed. False
// when anything could not be copied (the rest is still tried).
bool copyTree(const std::string& src, const std::string& dst) {
    DirHandle dir(opendir(src.c_str()));
    if (!dir) {
        ALOGE("%s, cannot open %s: %s", __func__, src.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    while (dirent* entry = readdir(dir.get())) {
        if (isDotName(entry->d_name)) {
            continue;
        }
        std::string from = src + "/" + entry->d_name;
        std::string to = dst + "/" + entry->d_name;
        struct stat st;
        if (lstat(from.c_str(), &st) != 0) {
            ok = false;
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            ALOGW("%s, %s is a link, not copied", __func__, from.c_str());
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (vyrhost::makeDirs(to, kDirMode) != 0 || !copyTree(from, to)) {
                ok = false;
            }
            continue;
        }
        std::string data;
        if (!S_ISREG(st.st_mode) || !vyrhost::readRegularFile(from, &data) ||
            vyrhost::writeFileAtomic(to, data, kFileMode) != 0) {
            ALOGE("%s, cannot copy %s", __func__, from.c_str());
            ok = false;
        }
    }
    return ok;
}

// The database modes on `path` and, for a folder, on everything inside it.
bool setModes(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        return true;
    }
    if (!S_ISDIR(st.st_mode)) {
        return chmod(path.c_str(), kFileMode) == 0;
    }
    bool ok = chmod(path.c_str(), kDirMode) == 0;
    DirHandle dir(opendir(path.c_str()));
    if (!dir) {
        return false;
    }
    while (dirent* entry = readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            ok = setModes(path + "/" + entry->d_name) && ok;
        }
    }
    return ok;
}

bool setDatabaseModes(const std::string& db) {
    DirHandle dir(opendir(db.c_str()));
    if (!dir) {
        return false;
    }
    bool ok = true;
    while (dirent* entry = readdir(dir.get())) {
        if (!isDotName(entry->d_name)) {
            ok = setModes(db + "/" + entry->d_name) && ok;
        }
    }
    return ok;
}

bool copyFactoryFiles(const char* path) {
    std::string db = vyrhost::rootPath(kDatabase);
    db.pop_back();  // without the closing "/"
    if (vyrhost::makeDirs(db, kDirMode) != 0) {
        ALOGE("%s, cannot make %s: %s", __func__, db.c_str(), std::strerror(errno));
        return false;
    }
    const std::string source = vyrhost::rootPath(path);
    // A source holding the database would be copied into itself without end.
    if (vyrhost::folderInsideTree(db, source)) {
        ALOGE("%s, %s holds or cannot be told apart from %s: not copied", __func__, source.c_str(),
              db.c_str());
        return false;
    }
    bool copied = copyTree(source, db);
    bool moded = setDatabaseModes(db);
    sync();
    return copied && moded;
}

void setVideoPath(int index) {
    if (AML_HAL_Tvin_SetVideoPath(1, index) == 0) {
        AML_HAL_Tvin_SetVideoPath(0, index);
    }
}

}  // namespace

S32 VyrHalPQCtrl::init(const CHAR* path) {
    VYRHAL_CHECK_PTR(path);
    setVideoPath(0);
    setVideoPath(1);
    ALOGD("%s, pq_path = %s", __func__, path);
    U8 panelNeedUpdate = 0;
    U8 manufacturer = 0;
    if (VyrFlashEepReadByte(kPanelNeedUpdateAddress, &panelNeedUpdate) != 0) {
        panelNeedUpdate = 0;
    }
    if (VyrFlashEepReadByte(kManufacturerAddress, &manufacturer) != 0) {
        manufacturer = 0;
    }
    ALOGD("%s, panelNeedUpdate = %d,manufacturer = %d", __func__, panelNeedUpdate, manufacturer);
    if (panelNeedUpdate == 1) {
        ALOGD("%s, copy the factory picture files from %s to %s", __func__, path, kDatabase);
        // The flag stays set until a copy is complete, so a failed one is tried again.
        if (copyFactoryFiles(path)) {
            VyrFlashEepWriteByte(kPanelNeedUpdateAddress, 0);
        } else {
            ALOGE("[func: %s][line: %d], copy of %s failed, tried again at the next start", __func__,
                  __LINE__, path);
        }
    }
    if (PQInit(kDatabase) < 0) {
        ALOGE("[func: %s][line: %d], failure!!!", __func__, __LINE__);
        return -1;
    }
    return 0;
}

S32 VyrHalPQCtrl::notifyUpdatePQStart() {
    VYR_MW_SRC_E cur_source = VyrHalVideoCtrl::getVideoInputSource();
    ALOGD("[%s][cur_source:%d]", __func__, cur_source);
    tv_source_input_t source = transToAmlSourceInput(cur_source);
    tvin_info_t info;
    std::memset(&info, 0, sizeof info);
    if (source == SOURCE_MPEG) {
        info.fmt = static_cast<tvin_sig_fmt_t>(kMediaFmt);
        info.status = TVIN_SIG_STATUS_STABLE;
        PQSetCurrentSourceInputInfo(source, info);
    } else if (source == SOURCE_DTV) {
        info.fmt = static_cast<tvin_sig_fmt_t>(VyrHalVideoCtrl::instance()->getDtvResolutionToFmt());
        info.status = TVIN_SIG_STATUS_STABLE;
        PQSetCurrentSourceInputInfo(source, info);
    } else {
        if (VDIN_GetSignalInfo(&info) < 0) {
            ALOGE("[%s]VDIN_GetSignalInfo failed", __func__);
            return -1;
        }
        if (info.status != TVIN_SIG_STATUS_STABLE) {
            return 0;
        }
        ALOGD("[%s]not MPEG source, signal stable.", __func__);
        PQSetCurrentSourceInputInfo(source, info);
    }
    info.trans_fmt = TVIN_TFMT_2D;
    PQParametersLoad(source, &info, INDEX_2D);
    return 0;
}
