#include "config_loaders.h"

#include <cJSON.h>
#include <cstdio>
#include <cstdlib>

#include "ChannelManager.h"
#include "ConfigManager.h"
#include "config_parser.h"
#include "qv_envelope.h"
#include "qv_platform.h"

namespace {

typedef int (*ConfigNameRoutine)(char* buf, int size);

// The text of a profile file: the name the profile's routine gives (its
// "_amp" variant, say), else the plain name, in the profile's folder (the
// base folder itself when no profile is active).
char* readProfileFile(ConfigNameRoutine ChannelBase::*routine, const char* plainName) {
    ChannelBase* channel = getChannelManagerInstance()->getCurrentChannel();
    const char* dir = channel != nullptr ? channel->name : "";
    char name[512];
    bool fromProfile =
        channel != nullptr && channel->*routine != nullptr && (channel->*routine)(name, sizeof name) == 0;
    char* text = read_config_for_channel(dir, fromProfile ? name : plainName);
    if (text == nullptr && fromProfile) {
        text = read_config_for_channel(dir, plainName);
    }
    return text;
}

// The text of dir/name on a USB disk; the disk's path is the platform's own
// and is not moved under the root prefix.
char* readDiskFile(const char* dir, const char* name) {
    if (dir == nullptr) {
        QVLOGE("[%s]%s: invalid params\n");
        return nullptr;
    }
    char path[QV_CONFIG_PATH_MAX + 1];
    int n = snprintf(path, sizeof path, "%s/%s", dir, name);
    if (n < 0 || n > QV_CONFIG_PATH_MAX) {
        QVLOGE("[%s]%s: invalid params\n");
        return nullptr;
    }
    QVLOGE("[%s]%s: try to load from %s\n", path);
    return read_config_from_path(path);
}

int parseGlobal(char* text) {
    return parseConfigFromJsonString(&getConfigManager()->mKaraokeConfig, text);
}

int parseEffects(char* text) {
    return parseEffectConfigFromJsonString(getConfigManager()->mSoundEffects, text);
}

// Parses and frees `text`.
int parseLoaded(char* text, int (*parse)(char* text)) {
    int rc = parse(text);
    free(text);
    if (rc < 0) {
        QVLOGE("[%s]%s: failed to load config\n");
    }
    return rc;
}

// A replacement file from a USB disk: always the plain name, no profile folder.
int loadFromDisk(const char* dir, const char* name, int (*parse)(char* text)) {
    char* text = readDiskFile(dir, name);
    if (text == nullptr) {
        QVLOGE("[%s]%s: failed to read from sdcard\n");
        return -1;
    }
    return parseLoaded(text, parse);
}

}  // namespace

int tryLoadBasicConfig() {
    ConfigManager* mgr = getConfigManager();
    if (!mgr->mKaraokeConfig.init) {
        return -1;
    }
    HotParams& hot = mgr->mHotParams;
    hot.micPower = 0;
    hot.effectType = 1;
    hot.sysMinVolume = 0;
    hot.micVolume = mgr->mKaraokeConfig.defMicVolume;
    hot.sysVolume = mgr->mKaraokeConfig.defSystemVolume;
    hot.sysMaxVolume = mgr->mKaraokeConfig.defSystemVolumeMax;
    hot.init = 1;
    return 0;
}

int tryLoadGlobalConfigFromAssets() {
    char* text = readProfileFile(&ChannelBase::getSoundEffectConfigName, QV_GLOBAL_CONFIG_FILE);
    if (text == nullptr) {
        QVLOGE("[%s]%s: failed to load config from assets\n");
        return -1;
    }
    int rc = parseGlobal(text);
    free(text);
    if (rc == 0) {
        QVLOGD("[%s]%s: success load config from assets\n");
    } else {
        QVLOGE("[%s]%s: failed to load config from assets\n");
    }
    return rc;
}

int tryLoadEffectConfigFromAssets() {
    char* text = readProfileFile(&ChannelBase::getEnvirEffectConfigName, QV_EFFECT_CONFIG_FILE);
    if (text == nullptr) {
        QVLOGE("[%s]%s: failed to read from assets\n");
        return -1;
    }
    return parseLoaded(text, parseEffects);
}

int tryLoadGlobalConfigFromSDCard(const char* dir) {
    return loadFromDisk(dir, QV_GLOBAL_CONFIG_FILE, parseGlobal);
}

int tryLoadEffectConfigFromSDCard(const char* dir) {
    return loadFromDisk(dir, QV_EFFECT_CONFIG_FILE, parseEffects);
}

cJSON* tryParseConfigFromString(char* text) {
    if (text == nullptr) {
        QVLOGE("[%s]%s: invalid json settings :%s\n", "");
        return nullptr;
    }
    cJSON* doc = cJSON_Parse(text);
    if (doc == nullptr) {
        QVLOGE("[%s]%s: invalid json settings :%s\n", text);
        return nullptr;
    }
    return qvUnwrapEnvelope(doc);
}
