#include <gtest/gtest.h>

#include <cJSON.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "config_parser.h"
#include "karaoke_fixtures.h"
#include "vyrhost/atomic_file.h"
#include "vyrtest/capture.h"
#include "vyrtest/hostile_stick.h"
#include "vyrtest/temp_root.h"

using karaoke_test::effectListJson;
using karaoke_test::globalConfigJson;
using karaoke_test::setMember;

namespace {

int parseGlobal(KaraokeConfig* cfg, std::string text) {
    return parseConfigFromJsonString(cfg, &text[0]);
}

int parseEffects(SoundEffectConfig* slots, std::string text) {
    return parseEffectConfigFromJsonString(slots, &text[0]);
}

cJSON* numbers(std::initializer_list<double> values) {
    cJSON* array = cJSON_CreateArray();
    for (double v : values) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(v));
    }
    return array;
}

}  // namespace

TEST(KaraokeConfigParser, CompleteFileAndDefaults) {
    KaraokeConfig cfg;
    memset(&cfg, 0, sizeof cfg);
    ASSERT_EQ(parseGlobal(&cfg, globalConfigJson()), 0);
    EXPECT_EQ(cfg.init, 1);
    EXPECT_EQ(cfg.channel, 1);
    EXPECT_EQ(cfg.version, 3);
    EXPECT_EQ(cfg.defMicVolume, 80);
    EXPECT_EQ(cfg.micVolumeStep, 5);
    // Optional keys that the fixture leaves out.
    EXPECT_EQ(cfg.inRate, 4800);
    EXPECT_EQ(cfg.outRate, 48000);
    EXPECT_EQ(cfg.micSource, 7);
    EXPECT_EQ(cfg.inChannel, 2);
    EXPECT_EQ(cfg.streamType, 7);
    EXPECT_EQ(cfg.outChannel, 2);
    EXPECT_EQ(cfg.fbcLevel, 2);
    EXPECT_EQ(cfg.aefParamEQ.enableFlag, 1);
    EXPECT_EQ(cfg.aefParamEQ.gain[8], 9);
    EXPECT_EQ(cfg.aefParamEQ.frequency[0], 100);
    EXPECT_EQ(cfg.aefParamEQ.q[2], 13);
    EXPECT_EQ(cfg.aefParamEcho.echoType, 2);
    EXPECT_EQ(cfg.aefParamEcho.highCut, 4000);
    EXPECT_EQ(cfg.aefParamEcho.lowCut, 50);
    EXPECT_EQ(cfg.aefParamEcho.stWide, 10);
    EXPECT_EQ(cfg.aefParamReverb.rvbType, 3);
    EXPECT_EQ(cfg.aefParamReverb.highCut, 22000);
    EXPECT_EQ(cfg.aefParamReverb.hiDamp, 127);
    EXPECT_EQ(cfg.aefParamReverb.lowCut, 0);
    EXPECT_EQ(cfg.aefParamCompress.compressThreshold, -20);
    EXPECT_EQ(cfg.aefParamVolumeCurve.size, 2);
    EXPECT_EQ(cfg.aefParamVolumeCurve.micVolcurveY[1], 1.0f);

    std::string withOptional = globalConfigJson([](cJSON* root) {
        setMember(root, "captureRate", cJSON_CreateNumber(16000));
        setMember(root, "playbackRate", cJSON_CreateNumber(44100));
        setMember(root, "aef3EchoHicut", cJSON_CreateNumber(3000));
        setMember(root, "channel", cJSON_CreateNumber(2.9));  // the integer part counts
    });
    ASSERT_EQ(parseGlobal(&cfg, withOptional), 0);
    EXPECT_EQ(cfg.inRate, 16000);
    EXPECT_EQ(cfg.outRate, 44100);
    EXPECT_EQ(cfg.aefParamEcho.highCut, 3000);
    EXPECT_EQ(cfg.channel, 2);
}

TEST(KaraokeConfigParser, AFailingSectionKeepsThePreviousConfiguration) {
    // One required key of each section, missing or of the wrong type.
    struct Case {
        const char* key;
        cJSON* (*replacement)();
    } cases[] = {
        {"channel", nullptr},
        {"audioTrack", [] { return cJSON_CreateString("1"); }},
        {"aef2EQEnable", nullptr},
        {"eqList", [] { return cJSON_CreateArray(); }},
        {"aef2EchoFeedback", [] { return cJSON_CreateTrue(); }},
        {"aef2ReverbTime", nullptr},
        {"aef2CompressorThreshold", nullptr},
        {"micVolcurveY", [] { return cJSON_CreateArray(); }},
        {"sysVolcurveX", [] { return cJSON_CreateNumber(1); }},
    };
    for (const Case& c : cases) {
        KaraokeConfig cfg;
        memset(&cfg, 0, sizeof cfg);
        ASSERT_EQ(parseGlobal(&cfg, globalConfigJson()), 0);
        KaraokeConfig before = cfg;
        std::string broken = globalConfigJson([&](cJSON* root) {
            if (c.replacement != nullptr) {
                setMember(root, c.key, c.replacement());
            } else {
                cJSON_DeleteItemFromObjectCaseSensitive(root, c.key);
            }
        });
        EXPECT_EQ(parseGlobal(&cfg, broken), -1) << c.key;
        EXPECT_EQ(memcmp(&cfg, &before, sizeof cfg), 0) << c.key;
    }
    // A missing band key of the first band set fails the equaliser.
    KaraokeConfig cfg;
    std::string noBand = globalConfigJson([](cJSON* root) {
        cJSON* first = cJSON_GetArrayItem(cJSON_GetObjectItem(root, "eqList"), 0);
        cJSON_DeleteItemFromObjectCaseSensitive(first, "frequency9");
    });
    EXPECT_EQ(parseGlobal(&cfg, noBand), -1);
    // Keys are case-sensitive.
    std::string wrongCase = globalConfigJson([](cJSON* root) {
        cJSON_DeleteItemFromObjectCaseSensitive(root, "channel");
        cJSON_AddNumberToObject(root, "Channel", 1);
    });
    EXPECT_EQ(parseGlobal(&cfg, wrongCase), -1);
}

TEST(KaraokeConfigParser, SectionMessages) {
    KaraokeConfig cfg;
    memset(&cfg, 0, sizeof cfg);
    std::string text = globalConfigJson([](cJSON* root) {
        cJSON_DeleteItemFromObjectCaseSensitive(root, "aef2EQEnable");
        cJSON* first = cJSON_GetArrayItem(cJSON_GetObjectItem(root, "eqList"), 0);
        cJSON_DeleteItemFromObjectCaseSensitive(first, "frequency9");
        cJSON_DeleteItemFromObjectCaseSensitive(first, "q2");
    });
    vyrtest::CaptureFd out(1);
    EXPECT_EQ(parseGlobal(&cfg, text), -1);
    std::string log = out.finish();
    // Every gap of the section is named, then the section fails once.
    for (const char* line :
         {"[ClarvoxTuningLinux]parseEqListParams: name aef2EQEnable missing\n",
          "[ClarvoxTuningLinux]parseEqListParams: name frequency9 missing\n",
          "[ClarvoxTuningLinux]parseEqListParams: q2 missing, default 0\n",
          "[ClarvoxTuningLinux]parseConfigFromJsonString: failed to parseEqListParams\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    }
    size_t failed = log.find("parseEqListParams: failed!\n");
    ASSERT_NE(failed, std::string::npos) << log;
    EXPECT_EQ(log.find("parseEqListParams: failed!\n", failed + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("parseEchoParams"), std::string::npos) << log;  // the parse ended there
}

TEST(KaraokeConfigParser, BrokenTextNeverCrashes) {
    KaraokeConfig cfg;
    memset(&cfg, 0, sizeof cfg);
    std::string good = globalConfigJson();
    std::vector<std::string> texts = {
        "", "{", "null", "[]", "\"text\"", "{\"eqList\": 5}", good.substr(0, good.size() / 2)};
    for (const std::string& text : texts) {
        EXPECT_EQ(parseGlobal(&cfg, text), -1) << text;
        SoundEffectConfig slots[QV_SOUND_EFFECT_SLOTS];
        memset(slots, 0, sizeof slots);
        int rc = parseEffects(slots, text);
        EXPECT_TRUE(rc == 0 || rc == -1);
        EXPECT_EQ(slots[0].init, 0) << text;
    }
    EXPECT_EQ(parseConfigFromJsonString(&cfg, nullptr), -1);
    EXPECT_EQ(parseConfigFromJsonString(nullptr, &good[0]), -1);
    EXPECT_EQ(parseEffectConfigFromJsonString(nullptr, &good[0]), -1);
    EXPECT_EQ(cfg.init, 0);
}

TEST(KaraokeConfigParser, EqualiserAndCurveShapes) {
    KaraokeConfig cfg;
    std::string text = globalConfigJson([](cJSON* root) {
        cJSON* list = cJSON_GetObjectItem(root, "eqList");
        cJSON* second = cJSON_Duplicate(cJSON_GetArrayItem(list, 0), 1);
        setMember(second, "eq1", cJSON_CreateNumber(-99));
        cJSON_AddItemToArray(list, second);
        cJSON* first = cJSON_GetArrayItem(list, 0);
        cJSON_DeleteItemFromObjectCaseSensitive(first, "q4");
        cJSON_DeleteItemFromObjectCaseSensitive(first, "type4");
        setMember(root, "micVolcurveX", numbers({0, 0.5, 1}));
        setMember(root, "micVolcurveY", numbers({0, 0.2, 0.8, 1}));
        setMember(root, "sysVolcurveX", numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    });
    ASSERT_EQ(parseGlobal(&cfg, text), 0);
    EXPECT_EQ(cfg.aefParamEQ.gain[0], 1);  // only the first band set counts
    EXPECT_EQ(cfg.aefParamEQ.q[3], 0);
    EXPECT_EQ(cfg.aefParamEQ.type[3], 0);
    EXPECT_EQ(cfg.aefParamVolumeCurve.size, 4);  // the count of "micVolcurveY"
    EXPECT_EQ(cfg.aefParamVolumeCurve.micVolcurveX[3], 0.0f);
    EXPECT_EQ(cfg.aefParamVolumeCurve.sysVolcurveX[9], 9.0f);  // the first 10 are kept

    std::string badPoint = globalConfigJson([](cJSON* root) {
        cJSON* y = numbers({0});
        cJSON_AddItemToArray(y, cJSON_CreateString("1"));
        setMember(root, "micVolcurveY", y);
    });
    EXPECT_EQ(parseGlobal(&cfg, badPoint), -1);
    // Out-of-range points are kept finite.
    std::string huge = globalConfigJson();
    size_t at = huge.find("\"micVolcurveY\"");
    ASSERT_NE(at, std::string::npos);
    huge.replace(huge.find('[', at), 1, "[1e999, -1e999, ");
    ASSERT_EQ(parseGlobal(&cfg, huge), 0);
    EXPECT_EQ(cfg.aefParamVolumeCurve.size, 4);
    EXPECT_TRUE(std::isfinite(cfg.aefParamVolumeCurve.micVolcurveY[0]));
    EXPECT_TRUE(std::isfinite(cfg.aefParamVolumeCurve.micVolcurveY[1]));
}

TEST(KaraokeConfigParser, EffectListFillsSlotsEntryByEntry) {
    SoundEffectConfig slots[QV_SOUND_EFFECT_SLOTS];
    memset(slots, 0, sizeof slots);
    ASSERT_EQ(parseEffects(slots, effectListJson(12)), 0);
    for (int i = 0; i < QV_SOUND_EFFECT_SLOTS; ++i) {
        EXPECT_EQ(slots[i].init, 1);
        EXPECT_EQ(std::string(slots[i].name), "fx" + std::to_string(i));
        EXPECT_EQ(slots[i].aefParamEcho.echoVol, i);
        EXPECT_EQ(slots[i].aefParamEcho.echoType, 2);
        EXPECT_EQ(slots[i].aefParamEcho.highCut, 0);  // the effect file has no cut keys
        EXPECT_EQ(slots[i].aefParamReverb.rvbVol, 50 + i);
    }
    // A shorter list with one broken entry (the global file's echo key name)
    // and one unnamed entry: the broken slot and the slots beyond keep what was there.
    std::string next = effectListJson(4, [](cJSON* list) {
        cJSON* broken = cJSON_GetArrayItem(list, 1);
        cJSON_DeleteItemFromObjectCaseSensitive(broken, "aef2EchoMode");
        cJSON_AddNumberToObject(broken, "aef2EchoType", 2);
        setMember(cJSON_GetArrayItem(list, 2), "name", cJSON_CreateNumber(5));
        setMember(cJSON_GetArrayItem(list, 0), "name", cJSON_CreateString(std::string(100, 'n').c_str()));
        setMember(cJSON_GetArrayItem(list, 3), "aef2ReverbMode", cJSON_CreateString("1"));
        setMember(cJSON_GetArrayItem(list, 3), "name", cJSON_CreateString("new3"));
    });
    ASSERT_EQ(parseEffects(slots, next), 0);
    EXPECT_EQ(std::string(slots[0].name), std::string(63, 'n'));
    EXPECT_STREQ(slots[1].name, "fx1");  // old entry
    EXPECT_STREQ(slots[2].name, "");
    EXPECT_EQ(slots[2].init, 1);
    EXPECT_STREQ(slots[3].name, "fx3");  // broken reverb: old entry
    EXPECT_STREQ(slots[9].name, "fx9");
    EXPECT_EQ(parseEffects(slots, "{\"environmentalSoundList\": {}}"), 0);
    EXPECT_STREQ(slots[3].name, "fx3");
}

TEST(KaraokeConfigParser, EnvelopeParsesLikeItsContent) {
    KaraokeConfig plain;
    KaraokeConfig wrapped;
    memset(&plain, 0, sizeof plain);
    memset(&wrapped, 0, sizeof wrapped);
    std::string text = globalConfigJson();
    ASSERT_EQ(parseGlobal(&plain, text), 0);
    ASSERT_EQ(parseGlobal(&wrapped, karaoke_test::envelopeOf(text)), 0);
    EXPECT_EQ(memcmp(&plain, &wrapped, sizeof plain), 0);
    SoundEffectConfig slots[QV_SOUND_EFFECT_SLOTS];
    memset(slots, 0, sizeof slots);
    ASSERT_EQ(parseEffects(slots, karaoke_test::envelopeOf(effectListJson(2))), 0);
    EXPECT_STREQ(slots[1].name, "fx1");
    // An envelope whose content is not JSON.
    EXPECT_EQ(parseGlobal(&wrapped, karaoke_test::envelopeOf("not json")), -1);
}

TEST(KaraokeConfigParser, FileFormReadsAtMost4095Bytes) {
    vyrtest::TempDir dir;
    std::string small = dir.dir() + "/config.json";
    std::string text = globalConfigJson();
    ASSERT_LT(text.size(), 4095u);
    ASSERT_EQ(vyrhost::writeFileAtomic(small, text), 0);
    KaraokeConfig cfg;
    memset(&cfg, 0, sizeof cfg);
    EXPECT_EQ(parseConfigFromJsonFile(&cfg, small.c_str()), 0);
    EXPECT_EQ(cfg.init, 1);
    // A larger file is cut and no longer JSON.
    std::string large = dir.dir() + "/large.json";
    std::string padded = text;
    padded.insert(1, "\"pad\": \"" + std::string(5000, 'p') + "\",");
    ASSERT_EQ(vyrhost::writeFileAtomic(large, padded), 0);
    EXPECT_EQ(parseConfigFromJsonFile(&cfg, large.c_str()), -1);
    EXPECT_EQ(parseConfigFromJsonFile(&cfg, (dir.dir() + "/missing").c_str()), -1);
    EXPECT_EQ(parseConfigFromJsonFile(&cfg, nullptr), -1);
}

TEST(KaraokeConfigParser, FileFormRefusesWhatIsNoFileWithoutWaiting) {
    vyrtest::TempDir dir;
    vyrtest::HostileStick stick(dir.dir() + "/usb");
    std::vector<vyrtest::StickItem> items = stick.populate(".json", globalConfigJson());
    ASSERT_GE(items.size(), 11u);
    for (const vyrtest::StickItem& item : items) {
        SCOPED_TRACE(vyrtest::stickEntryName(item.kind));
        KaraokeConfig cfg;
        memset(&cfg, 0, sizeof cfg);
        int rc = -2;
        std::string path = stick.dir() + "/" + item.name;
        auto parse = [&] { rc = parseConfigFromJsonFile(&cfg, path.c_str()); };
        ASSERT_TRUE(stick.returnsWithin(parse)) << "still waiting";
        // A link out of the stick is followed, as the engine's own readers do.
        bool parses = item.real || item.kind == vyrtest::StickEntry::LinkOutside;
        EXPECT_EQ(rc, parses ? 0 : -1);
        EXPECT_EQ(cfg.init, parses ? 1 : 0);
    }
    EXPECT_TRUE(stick.outsideUntouched());
}
