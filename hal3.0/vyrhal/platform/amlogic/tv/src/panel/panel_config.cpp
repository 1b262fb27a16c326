// The fitted panel: board model and type from the boot loader, the panel list
// of board.ini, the panel index from the EEPROM, and the panel's files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

#include <log/log.h>

#include "HalTools_IniCfg.h"
#include "VyrHalPanelCtrl.h"
#include "amlapi_device.h"
#include "amlapi_panel.h"
#include "amlapi_platform.h"
#include "panelctrl_state.h"
#include "vyr_board_defaults.h"
#include "vyrflasheep.h"
#include "vyrhost/root_path.h"
#include "vyrsoc/sysfs.h"

#undef LOG_TAG
#define LOG_TAG "ATVMW@VyrHalPanelCtrl"

unsigned int m_u8ProjectId = 0;
unsigned int m_u8PanelTotalNum = 0;
std::vector<std::string> m_pPanelList;
std::vector<std::string> m_pPanelSizeList;
std::string m_CurrentPanelName;
std::string m_CurrentPanelSize;
CHAR aVyrModel[16] = {0};
CHAR aVyrType[16] = {0};
char display_mode[32] = {0};

namespace {

const char kPanelRoot[] = "/factory/atv/panel/";
const char kPanelIniCopy[] = "/atv/db/aml_panel.ini";
const char kModelKey[] = "ubootenv.var.ro.build.vyrmodel";
const char kTypeKey[] = "ubootenv.var.ro.build.vyrtype";
constexpr U32 kPanelIndexAddress = 516;  // four bytes, the index is the last

// The codes come from the writable boot environment: one that would leave
// the panel root is not used.
bool readBoardCode(const char* key, CHAR* code, const char* fallback) {
    CHAR value[16] = {0};
    if (DevGetUbootEnvBounded(key, value, sizeof value) != 0 || std::strchr(value, '/') != nullptr) {
        std::snprintf(code, 16, "%s", fallback);
        return false;
    }
    std::snprintf(code, 16, "%s", value);
    return true;
}

// The board's folder under the panel root, "" when a code is "0".
std::string boardFolder() {
    if (std::strcmp(aVyrModel, "0") == 0 || std::strcmp(aVyrType, "0") == 0) {
        return kPanelRoot;
    }
    return std::string(kPanelRoot) + aVyrModel + "_" + aVyrType + "/";
}

// A board.ini panel name becomes a folder name: one that would leave the
// picture directory counts as absent.
bool usableName(const char* name) {
    return name != nullptr && std::strchr(name, '/') == nullptr && std::strcmp(name, "..") != 0;
}

bool isFile(const std::string& devicePath) {
    struct stat st;
    return stat(VYR_PATH(devicePath), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

namespace panelctrl {

std::string pqDirectory() {
    std::string folder = boardFolder();
    return folder == kPanelRoot ? folder : folder + "pq/";
}

}  // namespace panelctrl

S32 VyrHalPanelCtrl::setInitParam(VYR_MW_PANEL_INIT_PARAM_S) {
    if (tvReadSysfs("/sys/class/display/mode", display_mode, sizeof display_mode) == 0) {
        ALOGD("%s success!", __func__);
    } else {
        ALOGE("%s error!", __func__);
    }
    getVyrmode_type();
    loadBoardIniFile();
    return 0;
}

S32 VyrHalPanelCtrl::init() {
    std::string pqPath = panelctrl::pqDirectory();
    ALOGD("[func: %s][line: %d], pqPath:%s ", __func__, __LINE__, pqPath.c_str());
    int ret = PanelcusIntfAttr_Init(kPanelIniCopy);
    ALOGD("[func: %s][line: %d], PanelcusIntfAttr_Init :%d ", __func__, __LINE__, ret);
    std::string tvconfig = pqPath + m_CurrentPanelName + "/tvconfig.conf";
    if (isFile(tvconfig)) {
        LoadTvconfig(&tvconfig[0]);
    }
    return ret;
}

S32 VyrHalPanelCtrl::getVyrmode_type() {
    if (!readBoardCode(kModelKey, aVyrModel, VYR_DEFAULT_BOARD_MODEL)) {
        ALOGE("[func: %s][line: %d], failure!!", __func__, __LINE__);
    }
    if (!readBoardCode(kTypeKey, aVyrType, VYR_DEFAULT_PRODUCT_TYPE)) {
        ALOGE("[func: %s][line: %d], failure!!", __func__, __LINE__);
    }
    ALOGD("[func: %s][line: %d], aVyrModel:%s aVyrType:%s ", __func__, __LINE__, aVyrModel, aVyrType);
    return 0;
}

U32 VyrHalPanelCtrl::getProjectId() {
    U8 bytes[4] = {0, 0, 0, 0};
    if (VyrFlashEepReadMulti(kPanelIndexAddress, sizeof bytes, bytes) != 0) {
        return 0;
    }
    return bytes[3];
}

S32 VyrHalPanelCtrl::loadBoardIniFile() {
    std::string panelPath = boardFolder() + "board.ini";
    ALOGD("[func: %s][line: %d], panelPath:%s ", __func__, __LINE__, panelPath.c_str());
    std::unique_ptr<HalTools_IniCfg> ini(new HalTools_IniCfg(panelPath.c_str()));
    if (ini->getInitStatus() < 0) {
        ALOGE(" %s:%d, ini load %s fail! ", __func__, __LINE__, panelPath.c_str());
        return -1;
    }
    m_pIni[0] = ini.get();
    unsigned int max = static_cast<unsigned int>(ini->value("PANEL_INFO:MAX_PROJECT_ID", 0)) & 0xff;
    unsigned int count = 0;
    std::vector<std::string> names(max);
    std::vector<std::string> sizes(max);
    char key[32];
    for (unsigned int n = 1; n <= max; ++n) {
        std::snprintf(key, sizeof key, "PANEL_INFO:%u", n);
        const char* name = ini->value(key, static_cast<const char*>(nullptr));
        if (name != nullptr && usableName(name)) {
            names[n - 1] = name;
            ++count;
        }
    }
    for (unsigned int n = 1; n <= max; ++n) {
        std::snprintf(key, sizeof key, "PANEL_SIZE:%u", n);
        const char* size = ini->value(key, static_cast<const char*>(nullptr));
        if (size != nullptr) {
            sizes[n - 1] = size;
        }
    }
    names.resize(count);
    sizes.resize(count);
    m_pPanelList = names;
    m_pPanelSizeList = sizes;
    m_u8PanelTotalNum = count;
    ALOGD("[func: %s][line: %d], m_u8PanelTotalNum:%u ", __func__, __LINE__, m_u8PanelTotalNum);

    U32 index = getProjectId();
    if (index >= m_u8PanelTotalNum) {
        index = 0;
    }
    m_u8ProjectId = index;
    ALOGD("[func: %s][line: %d], m_u8ProjectId:%u ", __func__, __LINE__, m_u8ProjectId);
    // An empty list, or an index on a gap, leaves the current panel without a name.
    m_CurrentPanelName = index < m_pPanelList.size() ? m_pPanelList[index] : std::string();
    m_CurrentPanelSize = index < m_pPanelSizeList.size() ? m_pPanelSizeList[index] : std::string();
    ALOGD("[func: %s][line: %d], m_CurrentPanelName:%s m_CurrentPanelSize:%s ", __func__, __LINE__,
          m_CurrentPanelName.c_str(), m_CurrentPanelSize.c_str());
    m_pIni[0] = nullptr;
    return 0;
}

S32 VyrHalPanelCtrl::getCurrentPanelPqPath(std::string& pqPath) {
    pqPath += m_CurrentPanelName + "/";
    ALOGD("[func: %s][line: %d], pqPath:%s ", __func__, __LINE__, pqPath.c_str());
    return 0;
}

S32 VyrHalPanelCtrl::getPanelNameList(std::string& strPanelList) {
    for (const std::string& name : m_pPanelList) {
        if (!name.empty()) {
            strPanelList += name + "/";
        }
    }
    return 0;
}

S32 VyrHalPanelCtrl::getDescription(std::string& description) {
    std::string panelDir = panelctrl::pqDirectory() + m_CurrentPanelName;
    DIR* dir = opendir(VYR_PATH(panelDir));
    if (dir == nullptr) {
        ALOGE("%s:%d, NOT EXIST:%s    ", __func__, __LINE__, panelDir.c_str());
        return 0;
    }
    closedir(dir);
    std::string iniPath = panelDir + "/aml_panel.ini";
    char* model = PanelgetIniString(iniPath.c_str(), "lcd_Attr", "model_name", "NULL");
    char* intf = PanelgetIniString(iniPath.c_str(), "lcd_Attr", "interface", "NULL");
    description =
        iniPath + "/" + (model != nullptr ? model : "NULL") + "/" + (intf != nullptr ? intf : "NULL");
    ALOGD("%s, panelDir:%s model_name:%s interface:%s", __func__, panelDir.c_str(), model, intf);
    std::free(model);
    std::free(intf);
    return 0;
}
