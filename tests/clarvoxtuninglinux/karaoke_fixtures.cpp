#include "karaoke_fixtures.h"

#include <cJSON.h>
#include <cstdlib>
#include <string>

#include "CommonIPCClient.h"
#include "QuorinClient.h"
#include "qv_crypt.h"

namespace karaoke_test {

namespace {

void addNumbers(cJSON* obj, std::initializer_list<std::pair<const char*, double>> items) {
    for (const auto& item : items) {
        cJSON_AddNumberToObject(obj, item.first, item.second);
    }
}

cJSON* numberArray(std::initializer_list<double> values) {
    cJSON* array = cJSON_CreateArray();
    for (double v : values) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(v));
    }
    return array;
}

std::string printAndDelete(cJSON* root) {
    char* text = cJSON_Print(root);
    std::string out = text;
    free(text);
    cJSON_Delete(root);
    return out;
}

}  // namespace

void setMember(cJSON* obj, const char* key, cJSON* item) {
    if (cJSON_GetObjectItemCaseSensitive(obj, key) != nullptr) {
        cJSON_ReplaceItemInObjectCaseSensitive(obj, key, item);
    } else {
        cJSON_AddItemToObject(obj, key, item);
    }
}

std::string globalConfigJson(const std::function<void(cJSON* root)>& edit) {
    cJSON* root = cJSON_CreateObject();
    addNumbers(root, {{"channel", 1},
                      {"configVersion", 3},
                      {"micVolume", 80},
                      {"systemVolume", 30},
                      {"defSystemVolumeMax", 100},
                      {"micVolumeStep", 5},
                      {"reverbVolumeStep", 4},
                      {"listenSystemVolume", 1},
                      {"sysVolCurveSwitch", 0},
                      {"micLevelFollowSysVol", 0},
                      {"audioRecord", 0},
                      {"audioTrack", 0},
                      {"aef2EQEnable", 1}});
    cJSON* bands = cJSON_CreateObject();
    for (int b = 1; b <= 9; ++b) {
        cJSON_AddNumberToObject(bands, ("eq" + std::to_string(b)).c_str(), b);
        cJSON_AddNumberToObject(bands, ("frequency" + std::to_string(b)).c_str(), 100 * b);
        cJSON_AddNumberToObject(bands, ("q" + std::to_string(b)).c_str(), 10 + b);
        cJSON_AddNumberToObject(bands, ("type" + std::to_string(b)).c_str(), b % 3);
    }
    cJSON* eqList = cJSON_CreateArray();
    cJSON_AddItemToArray(eqList, bands);
    cJSON_AddItemToObject(root, "eqList", eqList);
    addNumbers(root, {{"aef2EchoEnable", 1},
                      {"aef2EchoGain", 20},
                      {"aef2EchoType", 2},
                      {"aef2EchoTime", 150},
                      {"aef2EchoFeedback", 40},
                      {"aef2ReverbEnable", 1},
                      {"aef2ReverbType", 3},
                      {"aef2ReverbVolume", 60},
                      {"aef2ReverbTime", 900},
                      {"aef2CompressorEnable", 1},
                      {"aef2CompressorRatio", 4},
                      {"aef2CompressorAttack", 10},
                      {"aef2CompressorRelease", 200},
                      {"aef2CompressorPregain", 6},
                      {"aef2CompressorThreshold", -20}});
    cJSON_AddItemToObject(root, "sysVolcurveX", numberArray({0, 1}));
    cJSON_AddItemToObject(root, "sysVolcurveY", numberArray({0, 1}));
    cJSON_AddItemToObject(root, "micVolcurveX", numberArray({0, 1}));
    cJSON_AddItemToObject(root, "micVolcurveY", numberArray({0, 1}));
    if (edit) {
        edit(root);
    }
    return printAndDelete(root);
}

std::string effectListJson(int count, const std::function<void(cJSON* list)>& edit) {
    cJSON* root = cJSON_CreateObject();
    cJSON* list = cJSON_CreateArray();
    for (int i = 0; i < count; ++i) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddStringToObject(entry, "name", ("fx" + std::to_string(i)).c_str());
        addNumbers(entry, {{"aef2EchoEnable", 1},
                           {"aef2EchoGain", i},
                           {"aef2EchoMode", 2},
                           {"aef2EchoTime", 100},
                           {"aef2EchoFeedback", 30},
                           {"aef2ReverbEnable", 1},
                           {"aef2ReverbMode", 1},
                           {"aef2ReverbVolume", 50 + i},
                           {"aef2ReverbTime", 700}});
        cJSON_AddItemToArray(list, entry);
    }
    cJSON_AddItemToObject(root, "environmentalSoundList", list);
    if (edit) {
        edit(list);
    }
    return printAndDelete(root);
}

std::string envelopeOf(const std::string& plain) {
    char* cipher = encryt_json_config(plain.c_str());
    cJSON* env = cJSON_CreateObject();
    cJSON_AddNumberToObject(env, "isEncrypted", 1);
    cJSON_AddNumberToObject(env, "encryptType", 2);
    cJSON_AddStringToObject(env, "encryptedContent", cipher != nullptr ? cipher : "");
    free(cipher);
    return printAndDelete(env);
}

PlatformStandIn::PlatformStandIn() = default;

PlatformStandIn::~PlatformStandIn() {
    m_control.reset();
    m_child.stop();
}

bool PlatformStandIn::start() {
    if (!m_child.start({vyrtest::builtProgram("quorinplatformd")}) ||
        !m_child.waitForOutput("ready", 20000)) {
        return false;
    }
    m_control = std::make_shared<pemora::ipc::CommonIPCClient>();
    return m_control->init(pemora::ipc::QuorinClient::kServiceName) &&
           pemora::ipc::QuorinClient::getInstance().init();
}

bool PlatformStandIn::setSoundOutput(const Json::Value& mode) {
    Json::Value members(Json::objectValue);
    members["soundOutput"] = mode;
    return setState(members);
}

bool PlatformStandIn::setState(const Json::Value& members) {
    return control("setState", members);
}

bool PlatformStandIn::raiseEvent(int type, int id, const Json::Value& data) {
    Json::Value param(Json::objectValue);
    param["type"] = type;
    param["id"] = id;
    param["data"] = data;
    return control("raiseEvent", param);
}

bool PlatformStandIn::control(const char* method, const Json::Value& param) {
    Json::Value request(Json::objectValue);
    request["method"] = method;
    request["param"] = param;
    Json::Value reply;
    return m_control != nullptr && m_control->sendCmd(request, reply);
}

}  // namespace karaoke_test
