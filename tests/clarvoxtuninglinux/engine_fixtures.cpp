#include "engine_fixtures.h"

#include <cJSON.h>
#include <cstdlib>
#include <mutex>
#include <unistd.h>

#include "ClarvoxTuingIntf.h"
#include "qv_crypt.h"
#include "vyrtest/karaoke_nodes.h"

namespace karaoke_test {

const std::vector<std::string> kQuorinEffects = {"shuochangzhishen", "ktv",           "changjiang",
                                                 "luyinpeng",        "liuxinggeshou", "yaogunmingxing"};
const std::vector<std::string> kDunmarEffects = {"ktv", "changjiang", "luyinpeng", "liuxinggeshou"};

namespace {

CallbackLog* gLog = nullptr;

void record(int kind, int value) {
    if (gLog != nullptr) {
        gLog->events.add(Callback{kind, value, std::this_thread::get_id()});
    }
}

}  // namespace

std::string followingGlobalConfig(const std::function<void(cJSON* root)>& edit) {
    return globalConfigJson([&](cJSON* root) {
        setMember(root, "micLevelFollowSysVol", cJSON_CreateNumber(1));
        if (edit) {
            edit(root);
        }
    });
}

std::string namedEffectList(const std::vector<std::string>& names) {
    return effectListJson(static_cast<int>(names.size()), [&](cJSON* list) {
        for (int i = 0; i < cJSON_GetArraySize(list); ++i) {
            cJSON* entry = cJSON_GetArrayItem(list, i);
            setMember(entry, "name", cJSON_CreateString(names[static_cast<size_t>(i)].c_str()));
            setMember(entry, "aef2EchoGain", cJSON_CreateNumber(10 + i));
        }
    });
}

std::string profileFile(const std::string& profile, const std::string& file) {
    return "/orvell/third/ferrant/" + profile + "/" + file;
}

bool waitNode(const std::string& root, const std::string& name, const std::string& value) {
    const long long deadline = vyrtest::nowMs() + vyrtest::kWaitMs;
    while (vyrtest::readKaraokeNode(root, name) != value) {
        if (vyrtest::nowMs() > deadline) {
            ADD_FAILURE() << name << " reads \"" << vyrtest::readKaraokeNode(root, name) << "\", not \""
                          << value << "\"";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int storedNumber(const vyrtest::TempRoot& root, const std::string& key, int def) {
    if (!root.exists("/data/ferrant/ClarvoxTuningLinux.json")) {
        return def;
    }
    cJSON* env = cJSON_Parse(root.read("/data/ferrant/ClarvoxTuningLinux.json").c_str());
    cJSON* content = cJSON_GetObjectItem(env, "encryptedContent");
    int value = def;
    if (cJSON_IsString(content)) {
        char* plain = decryt_json_config(content->valuestring);
        cJSON* doc = plain != nullptr ? cJSON_Parse(plain) : nullptr;
        cJSON* item = cJSON_GetObjectItemCaseSensitive(doc, key.c_str());
        if (cJSON_IsNumber(item)) {
            value = static_cast<int>(item->valuedouble);
        }
        cJSON_Delete(doc);
        free(plain);
    } else {
        ADD_FAILURE() << "the store is not enciphered";
    }
    cJSON_Delete(env);
    return value;
}

bool operator==(const Callback& a, const Callback& b) {
    return a.kind == b.kind && a.value == b.value;
}

CallbackLog::CallbackLog() : m_listeners{1, dongle, effect, power, volume} {
    gLog = this;
}

CallbackLog::~CallbackLog() {
    gLog = nullptr;
}

void CallbackLog::power(int v) {
    record(0, v);
}

void CallbackLog::volume(int v) {
    record(1, v);
}

void CallbackLog::effect(int v) {
    record(2, v);
}

void CallbackLog::dongle(int v) {
    record(3, v);
}

bool CallbackLog::waitFor(int kind, int value, size_t from) {
    bool ok = events.waitUntil([&](const std::vector<Callback>& v) {
        for (size_t i = from; i < v.size(); ++i) {
            if (v[i].kind == kind && v[i].value == value) {
                return true;
            }
        }
        return false;
    });
    if (!ok) {
        ADD_FAILURE() << "no callback " << kind << " with " << value;
    }
    return ok;
}

std::vector<Callback> CallbackLog::of(int kind) const {
    std::vector<Callback> out;
    for (const Callback& c : events.values()) {
        if (c.kind == kind) {
            out.push_back(c);
        }
    }
    return out;
}

void EngineFixture::SetUp() {
    for (const char* profile : {"quorin", "dunmar"}) {
        const bool dunmar = std::string(profile) == "dunmar";
        root.write(profileFile(profile, "config.json"), followingGlobalConfig());
        root.write(profileFile(profile, "environmental_sound.json"),
                   namedEffectList(dunmar ? kDunmarEffects : kQuorinEffects));
    }
    // Abstract socket names are host-wide.
    setenv("VYR_KARAOKE_HAL_SOCKET", ("vyrtest.engine." + std::to_string(getpid())).c_str(), 1);
    unsetenv("VYR_KARAOKE_HAL_UID");
    ASSERT_TRUE(vyrtest::makeKaraokeNodes(root.dir()));
    Json::Value state(Json::objectValue);
    state["volume"] = 100;
    state["mute"] = false;
    state["usbDiskPath"] = disk.dir();
    Json::StreamWriterBuilder writer;
    root.write("/data/quorin/platform.json", Json::writeString(writer, state));
    ASSERT_TRUE(platform.start());
    if (plugDongle) {
        bus.add(compositeDongle(dongle));
    }
}

void EngineFixture::TearDown() {
    // Every engine thread ends before the fakes go.
    deinitializeTuningService();
}

std::string EngineFixture::node(const std::string& name) const {
    return vyrtest::readKaraokeNode(root.dir(), name);
}

}  // namespace karaoke_test
