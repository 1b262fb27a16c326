#include "config_parser.h"
#include <algorithm>
#include <cerrno>
#include <string>

#include <cJSON.h>
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "ConfigManager.h"
#include "qv_platform.h"
#include "vyrhost/atomic_file.h"

namespace {

// Reads the int keys of one section; a missing required key fails the
// section only after every key of it was read, so all gaps get logged.
class KeyReader {
public:
    KeyReader(cJSON* obj, const char* func) : mObj(obj), mFunc(func) {}

    void required(const char* key, int* out) {
        cJSON* item = cJSON_GetObjectItemCaseSensitive(mObj, key);
        if (cJSON_IsNumber(item)) {
            *out = item->valueint;
        } else {
            qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: name %s missing\n", QV_TAG, mFunc, key);
            mOk = false;
        }
    }

    void optional(const char* key, int* out, int def) {
        cJSON* item = cJSON_GetObjectItemCaseSensitive(mObj, key);
        if (cJSON_IsNumber(item)) {
            *out = item->valueint;
        } else {
            qv_vyr_platform_log(QvLogLevel_INFO, "[%s]%s: %s missing, default %d\n", QV_TAG, mFunc, key, def);
            *out = def;
        }
    }

    bool ok() const { return mOk; }

    // 0 when every required key was there, else -1 after "failed!".
    int result() const {
        if (!mOk) {
            qv_vyr_platform_log(QvLogLevel_ERROR, "[%s]%s: failed!\n", QV_TAG, mFunc);
            return -1;
        }
        return 0;
    }

private:
    cJSON* mObj;
    const char* mFunc;
    bool mOk = true;
};

// Curve points come from files anyone can write; keep them finite floats.
float toCurvePoint(double value) {
    if (!(value == value)) {
        return 0.0f;
    }
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

// The document of `text`, unwrapped from the envelope; null after logging.
cJSON* parseDocument(char* text) {
    if (text == nullptr) {
        QVLOGE("[%s]%s: invalid json string \n");
        return nullptr;
    }
    return getConfigManager()->tryParseConfigFromString(text);
}

}  // namespace

int parseBasicParams(cJSON* root, KaraokeConfig* cfg) {
    KeyReader keys(root, __func__);
    keys.required("channel", &cfg->channel);
    keys.required("configVersion", &cfg->version);
    keys.optional("micVolume", &cfg->defMicVolume, 100);
    keys.optional("systemVolume", &cfg->defSystemVolume, 50);
    keys.optional("defSystemVolumeMax", &cfg->defSystemVolumeMax, 100);
    keys.required("micVolumeStep", &cfg->micVolumeStep);
    keys.required("reverbVolumeStep", &cfg->reverbVolumeStep);
    keys.required("listenSystemVolume", &cfg->listenSystemVolume);
    keys.optional("sysVolCurveSwitch", &cfg->sysVolCurveSwitch, 0);
    keys.optional("micLevelFollowSysVol", &cfg->micLevelFollowSysVol, 1);
    keys.required("audioRecord", &cfg->needAudioRecord);
    keys.optional("micSource", &cfg->micSource, 7);
    // 4800 is what shipped files have always defaulted to; capture is a no-op here.
    keys.optional("captureRate", &cfg->inRate, 4800);
    keys.optional("captureChannel", &cfg->inChannel, 2);
    keys.required("audioTrack", &cfg->needAudioTrack);
    keys.optional("streamType", &cfg->streamType, 7);
    keys.optional("playbackRate", &cfg->outRate, 48000);
    keys.optional("playbackChannel", &cfg->outChannel, 2);
    keys.optional("fbcLevel", &cfg->fbcLevel, 2);
    return keys.result();
}

int parseEqListParams(cJSON* root, AefParamEQ* eq) {
    KeyReader top(root, __func__);
    top.required("aef2EQEnable", &eq->enableFlag);
    cJSON* list = cJSON_GetObjectItemCaseSensitive(root, "eqList");
    if (!cJSON_IsArray(list) || cJSON_GetArraySize(list) < 1) {
        QVLOGE("[%s]%s: eq list is missing!\n");
        QVLOGE("[%s]%s: failed!\n");
        return -1;
    }
    // Only the first band set is used.
    KeyReader bands(cJSON_GetArrayItem(list, 0), __func__);
    char key[32];
    for (int b = 1; b <= LST_VAL_EQ_CNT; ++b) {
        snprintf(key, sizeof key, "eq%d", b);
        bands.required(key, &eq->gain[b - 1]);
        snprintf(key, sizeof key, "frequency%d", b);
        bands.required(key, &eq->frequency[b - 1]);
        snprintf(key, sizeof key, "q%d", b);
        bands.optional(key, &eq->q[b - 1], 0);
        snprintf(key, sizeof key, "type%d", b);
        bands.optional(key, &eq->type[b - 1], 0);
    }
    if (!top.ok() || !bands.ok()) {
        QVLOGE("[%s]%s: failed!\n");
        return -1;
    }
    return 0;
}

int parseEchoParams(cJSON* root, AefParamEcho* echo) {
    KeyReader keys(root, __func__);
    keys.required("aef2EchoEnable", &echo->enableFlag);
    keys.required("aef2EchoGain", &echo->echoVol);
    keys.required("aef2EchoType", &echo->echoType);
    keys.required("aef2EchoTime", &echo->echoTime);
    keys.required("aef2EchoFeedback", &echo->echoFbk);
    keys.optional("aef3EchoHicut", &echo->highCut, 4000);
    keys.optional("aef3EchoLowcut", &echo->lowCut, 50);
    keys.optional("aef3EchoStwide", &echo->stWide, 10);
    return keys.result();
}

int parseReverbParams(cJSON* root, AefParamReverb* reverb) {
    KeyReader keys(root, __func__);
    keys.required("aef2ReverbEnable", &reverb->enableFlag);
    keys.required("aef2ReverbType", &reverb->rvbType);
    keys.required("aef2ReverbVolume", &reverb->rvbVol);
    keys.required("aef2ReverbTime", &reverb->rvbTime);
    keys.optional("aef3ReverbHicut", &reverb->highCut, 22000);
    keys.optional("aef3ReverbHidamp", &reverb->hiDamp, 127);
    keys.optional("aef3ReverbLowcut", &reverb->lowCut, 0);
    keys.optional("aef3ReverbStwide", &reverb->stWide, 10);
    return keys.result();
}

int parseCompressorParams(cJSON* root, AefParamCompress* compress) {
    KeyReader keys(root, __func__);
    keys.required("aef2CompressorEnable", &compress->enableFlag);
    keys.required("aef2CompressorRatio", &compress->compressRatio);
    keys.required("aef2CompressorAttack", &compress->compressAttack);
    keys.required("aef2CompressorRelease", &compress->compressRelease);
    keys.required("aef2CompressorPregain", &compress->compressPregain);
    keys.required("aef2CompressorThreshold", &compress->compressThreshold);
    return keys.result();
}

int parseVolumeCurveParamFor(cJSON* root, const char* key, float* points, int* size) {
    cJSON* list = cJSON_GetObjectItemCaseSensitive(root, key);
    int count = cJSON_IsArray(list) ? cJSON_GetArraySize(list) : 0;
    if (count < 1) {
        QVLOGE("[%s]%s: list %s is missing!\n", key);
        return -1;
    }
    if (count > QV_VOLUME_CURVE_POINTS) {
        count = QV_VOLUME_CURVE_POINTS;
    }
    *size = count;
    int rc = 0;
    int index = 0;
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list) {
        if (index >= count) {
            break;
        }
        if (cJSON_IsNumber(item)) {
            points[index] = toCurvePoint(item->valuedouble);
        } else {
            QVLOGE("[%s]%s: index %d missing\n", index);
            rc = -1;
        }
        ++index;
    }
    return rc;
}

int parseVolumeCurveParams(cJSON* root, AefParamSystemVolume* curve) {
    memset(curve, 0, sizeof *curve);
    curve->size = QV_VOLUME_CURVE_POINTS;
    struct {
        const char* key;
        float* points;
    } lists[] = {
        {"sysVolcurveX", curve->sysVolcurveX},
        {"sysVolcurveY", curve->sysVolcurveY},
        {"micVolcurveX", curve->micVolcurveX},
        {"micVolcurveY", curve->micVolcurveY},
    };
    int rc = 0;
    // The point count is that of the last list read.
    for (const auto& list : lists) {
        if (parseVolumeCurveParamFor(root, list.key, list.points, &curve->size) != 0) {
            QVLOGE("[%s]%s: %s failed!\n", list.key);
            rc = -1;
        }
    }
    if (rc != 0) {
        QVLOGE("[%s]%s: failed!\n");
    }
    return rc;
}

int parseConfigFromJsonString(KaraokeConfig* dst, char* text) {
    if (dst == nullptr) {
        QVLOGE("[%s]%s: invalid json string \n");
        return -1;
    }
    cJSON* root = parseDocument(text);
    if (root == nullptr) {
        return -1;
    }
    KaraokeConfig cfg;
    memset(&cfg, 0, sizeof cfg);
    int rc = -1;
    if (parseBasicParams(root, &cfg) != 0) {
        QVLOGE("[%s]%s: failed to parseBasicParams\n");
    } else if (parseEqListParams(root, &cfg.aefParamEQ) != 0) {
        QVLOGE("[%s]%s: failed to parseEqListParams\n");
    } else if (parseEchoParams(root, &cfg.aefParamEcho) != 0) {
        QVLOGE("[%s]%s: failed to parseEchoParams\n");
    } else if (parseReverbParams(root, &cfg.aefParamReverb) != 0) {
        QVLOGE("[%s]%s: failed to parseReverbParams\n");
    } else if (parseCompressorParams(root, &cfg.aefParamCompress) != 0) {
        QVLOGE("[%s]%s: failed to parseCompressorParams\n");
    } else if (parseVolumeCurveParams(root, &cfg.aefParamVolumeCurve) != 0) {
        QVLOGE("[%s]%s: failed to parseVolumeCurveParams\n");
    } else {
        cfg.init = 1;
        QVLOGD("[%s]%s: success load global config from\n");
        *dst = cfg;
        rc = 0;
    }
    cJSON_Delete(root);
    return rc;
}

int parseSoundEftEchoParams(cJSON* entry, AefParamEcho* echo) {
    KeyReader keys(entry, __func__);
    keys.required("aef2EchoEnable", &echo->enableFlag);
    keys.required("aef2EchoGain", &echo->echoVol);
    keys.required("aef2EchoMode", &echo->echoType);
    keys.required("aef2EchoTime", &echo->echoTime);
    keys.required("aef2EchoFeedback", &echo->echoFbk);
    return keys.result();
}

int parseSoundEftReverbParams(cJSON* entry, AefParamReverb* reverb) {
    KeyReader keys(entry, __func__);
    keys.required("aef2ReverbEnable", &reverb->enableFlag);
    keys.required("aef2ReverbMode", &reverb->rvbType);
    keys.required("aef2ReverbVolume", &reverb->rvbVol);
    keys.required("aef2ReverbTime", &reverb->rvbTime);
    return keys.result();
}

int parseEffectConfigFromJsonString(SoundEffectConfig* slots, char* text) {
    if (slots == nullptr) {
        QVLOGE("[%s]%s: invalid json string \n");
        return -1;
    }
    cJSON* root = parseDocument(text);
    if (root == nullptr) {
        return -1;
    }
    cJSON* list = cJSON_GetObjectItemCaseSensitive(root, "environmentalSoundList");
    int index = 0;
    cJSON* entry = nullptr;
    if (cJSON_IsArray(list)) {
        cJSON_ArrayForEach(entry, list) {
            if (index >= QV_SOUND_EFFECT_SLOTS) {
                break;
            }
            SoundEffectConfig effect;
            memset(&effect, 0, sizeof effect);
            cJSON* name = cJSON_GetObjectItemCaseSensitive(entry, "name");
            if (cJSON_IsString(name)) {
                snprintf(effect.name, sizeof effect.name, "%s", name->valuestring);
            }
            if (parseSoundEftEchoParams(entry, &effect.aefParamEcho) != 0) {
                QVLOGE("[%s]%s: failed to parseEchoParams\n");
            } else if (parseSoundEftReverbParams(entry, &effect.aefParamReverb) != 0) {
                QVLOGE("[%s]%s: failed to parseReverbParams\n");
            } else {
                effect.init = 1;
                slots[index] = effect;
                QVLOGD("[%s]%s: load enviroment config %s\n", effect.name);
            }
            ++index;
        }
    }
    cJSON_Delete(root);
    return 0;
}

namespace {
// Past this a file is no configuration; below it only the first 4095 bytes are parsed.
constexpr size_t kMaxConfigFileBytes = 1024 * 1024;
}  // namespace

int parseConfigFromJsonFile(KaraokeConfig* dst, const char* path) {
    if (path == nullptr) {
        QVLOGE("[%s]%s: invalid file path\n");
        return -1;
    }
    // Never waits in open() (a FIFO on a stick) and reads no device: only a
    // regular file, of which the first 4095 bytes count.
    std::string text;
    if (!vyrhost::readOutsideFile(path, &text, kMaxConfigFileBytes, true)) {
        if (errno == EFBIG || errno == EIO) {
            QVLOGE("[%s]%s: failed to read from file\n");
        } else {
            QVLOGE("[%s]%s: failed to open file %s\n", path);
        }
        return -1;
    }
    if (text.empty()) {
        QVLOGE("[%s]%s: failed to read from file\n");
        return -1;
    }
    char buf[4096] = {0};
    memcpy(buf, text.data(), std::min(text.size(), sizeof buf - 1));
    return parseConfigFromJsonString(dst, buf);
}
