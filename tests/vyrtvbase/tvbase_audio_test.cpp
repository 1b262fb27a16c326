// Audio proxy and flat audio functions against the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Audio.h"
#include "linux_vyrtv_audio.h"
#include "tvbase_cases.h"

using android::Audio;
using tvcase::W;
using vyrtest::TvBaseServer;

using tvcase::cat;
using tvcase::strWords;

TEST(TvBaseAudio, RequestsAndReplyShapes) {
    TvBaseServer server;
    Audio* a = Audio::instance();
    VYR_TV_SND_PEQ_ATTR_S peq = {};
    peq.intBandNum = 3;
    for (int i = 0; i < 10; ++i) {
        peq.stEqParam[i] = {VYR_TV_PEQ_FILTER_TYPE_PK, 100 * i, i, -i};
    }
    W peqWords{CMD_AUDIO_SETPEQATTR, 3};
    for (int i = 0; i < 10; ++i) {
        peqWords.insert(peqWords.end(), {VYR_TV_PEQ_FILTER_TYPE_PK, 100 * i, i, -i});
    }
    VYR_TV_SND_PEQ_ATTR_S bad0 = peq, bad11 = peq;
    bad0.intBandNum = 0;
    bad11.intBandNum = 11;
    bool on = true;
    char str[VYR_TV_STR_MAX];
    const std::string longStr(2000, 'x');
    NRAttrData nr = {true, 9};

    tvcase::run(
        server,
        {
            {"setVolume returns the scripted status", CMD_AUDIO_SETVOLUME, "3",
             [] { return linux_tv_Audio_setVolume(VYR_TV_AUDIO_CHANNEL_SPEAKER, 30); }, 3,
             W{CMD_AUDIO_SETVOLUME, 0, 30}},
            {"setMute sends mute type 0", CMD_AUDIO_SETMUTE, "0",
             [] { return linux_tv_Audio_setMute(VYR_TV_AUDIO_CHANNEL_HEADPHONE, true); }, 0,
             W{CMD_AUDIO_SETMUTE, 1, 1, 0}},
            {"getEqualLoundValue gives the status word", CMD_AUDIO_GET_AUDIO_EQUAL_LOUND, "7 99",
             [a] { return a->getEqualLoundValue(2, 3); }, 7, W{CMD_AUDIO_GET_AUDIO_EQUAL_LOUND, 2, 3}},
            {"isDialogueEnhancement gives the status word", CMD_AUDIO_GETDIOLOGUEENHANCEMENT, "4 1",
             [a] { return a->isDialogueEnhancement(); }, 4, W{CMD_AUDIO_GETDIOLOGUEENHANCEMENT}},
            {"setAudioItemStrValue puts the string before param2", CMD_AUDIO_COMMON_SET_ITEM_STRVALUE, "0",
             [a] { return a->setAudioItemStrValue(0x2015, 4, 5, "abc"); }, 0,
             cat(cat(W{CMD_AUDIO_COMMON_SET_ITEM_STRVALUE, 0x2015, 4}, strWords("abc")), W{5})},
            {"PEQ with 3 bands sends all 10", CMD_AUDIO_SETPEQATTR, "0", [&] { return a->setPEQAttr(&peq); },
             0, peqWords},
            {"PEQ with 0 bands", CMD_AUDIO_SETPEQATTR, "0", [&] { return a->setPEQAttr(&bad0); }, -1, W{}},
            {"PEQ with 11 bands", CMD_AUDIO_SETPEQATTR, "0", [&] { return a->setPEQAttr(&bad11); }, -1, W{}},
            {"modifyMute has no argument", CMD_CEC_MODIFY_MUTE, "0",
             [] { return linux_tv_Audio_ModifyMute(); }, 0, W{CMD_CEC_MODIFY_MUTE}},
            {"getMute on", CMD_AUDIO_GETMUTE, "0 1",
             [] { return int(linux_tv_Audio_getMute(VYR_TV_AUDIO_CHANNEL_SPEAKER)); }, 1,
             W{CMD_AUDIO_GETMUTE, 0}},
            // A refused value request is -1, which reads as off.
            {"getMute refused", CMD_AUDIO_GETMUTE, "5",
             [] { return int(linux_tv_Audio_getMute(VYR_TV_AUDIO_CHANNEL_SPEAKER)); }, 0,
             W{CMD_AUDIO_GETMUTE, 0}},
            {"getCStenhancerEnable refused", CMD_AUDIO_GETCSTENHANCERENABLE, "5",
             [] { return int(linux_tv_Audio_getCStenhancerEnable()); }, 0, W{CMD_AUDIO_GETCSTENHANCERENABLE}},
            {"getOutputStatus on", CMDID_AUDIO_GET_OUTPUT_ENABLE, "0 1",
             [&] {
                 on = false;
                 int rc = a->getOutputStatus("spk", &on);
                 EXPECT_TRUE(on);
                 return rc;
             },
             0, cat(W{CMDID_AUDIO_GET_OUTPUT_ENABLE}, strWords("spk"))},
            {"getOutputStatus refused is -1 and off", CMDID_AUDIO_GET_OUTPUT_ENABLE, "2",
             [&] {
                 on = true;
                 int rc = a->getOutputStatus("spk", &on);
                 EXPECT_FALSE(on);
                 return rc;
             },
             -1, cat(W{CMDID_AUDIO_GET_OUTPUT_ENABLE}, strWords("spk"))},
            {"getAudioItemStrValue copies the string", CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, "0 s:hello",
             [&] {
                 int rc = a->getAudioItemStrValue(1, 2, 3, str);
                 EXPECT_STREQ(str, "hello");
                 return rc;
             },
             0, W{CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, 1, 2, 3}},
            {"getAudioItemStrValue cuts a long string", CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, "0 s:" + longStr,
             [&] {
                 int rc = a->getAudioItemStrValue(1, 2, 3, str);
                 EXPECT_EQ(std::string(str), longStr.substr(0, VYR_TV_STR_MAX - 1));
                 return rc;
             },
             0, W{CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, 1, 2, 3}},
            {"getAudioItemStrValue null buffer", CMD_AUDIO_COMMON_GET_ITEM_STRVALUE, "0",
             [a] { return a->getAudioItemStrValue(1, 2, 3, nullptr); }, -1, W{}},
            {"getNRAttr", CMD_AUDIO_GETNRATTR, "0 1 6",
             [&] {
                 int rc = linux_tv_Audio_getNRAttr(&nr);
                 EXPECT_TRUE(nr.onOff);
                 EXPECT_EQ(nr.value, 6);
                 return rc;
             },
             0, W{CMD_AUDIO_GETNRATTR}},
            {"getNRAttr refused stores zeros and is -1", CMD_AUDIO_GETNRATTR, "1 1 6",
             [&] {
                 int rc = linux_tv_Audio_getNRAttr(&nr);
                 EXPECT_FALSE(nr.onOff);
                 EXPECT_EQ(nr.value, 0);
                 return rc;
             },
             -1, W{CMD_AUDIO_GETNRATTR}},
            {"setSubwooferGeq", CMD_AUDIO_SETSUBWOOFERGEQ, "0",
             [] {
                 return linux_tv_Audio_setSubwooferGeq({1, 2, 3, 4, 5});
             },
             0, W{CMD_AUDIO_SETSUBWOOFERGEQ, 1, 2, 3, 4, 5}},
            {"setPreScale", CMD_AUDIO_SETPRESCALE, "0",
             [a] {
                 return a->setPreScale(2, {7, 8});
             },
             0, W{CMD_AUDIO_SETPRESCALE, 2, 7, 8}},
        });
}

TEST(TvBaseAudio, ItemValuesAndLists) {
    TvBaseServer server;
    const int get = CMD_AUDIO_COMMON_GET_ITEM_VALUE;
    VYR_TV_NEW_AUDIO_OUTPUT_E outs[VYR_TV_NEW_AUDIO_OUTPUT_BUTT + 1];
    int size = 77;
    bool flag = true;
    VYR_TV_SND_PRECIGAIN_ATTR_S gain = {};
    int buf[VYR_TV_ITEM_WORDS];

    tvcase::run(
        server,
        {
            {"item read fills 255 words", get, "0 1 2 3",
             [&] {
                 std::memset(buf, 0x55, sizeof buf);
                 int rc = linux_tv_Audio_getAudioItemValue(CMDID_AUDIO_GET_MAX_VOLUME, 1, 2, buf);
                 EXPECT_EQ(buf[0], 1);
                 EXPECT_EQ(buf[2], 3);
                 EXPECT_EQ(buf[VYR_TV_ITEM_WORDS - 1], 0);
                 return rc;
             },
             0, W{get, CMDID_AUDIO_GET_MAX_VOLUME, 1, 2}},
            {"max volume is word 0", get, "0 44",
             [] { return linux_tv_Audio_getMaxVolume(VYR_TV_AUDIO_CHANNEL_HDMI); }, 44,
             W{get, CMDID_AUDIO_GET_MAX_VOLUME, 3, 0}},
            {"max volume of a failed read is 0", get, "1 44",
             [] { return linux_tv_Audio_getMaxVolume(VYR_TV_AUDIO_CHANNEL_HDMI); }, 0,
             W{get, CMDID_AUDIO_GET_MAX_VOLUME, 3, 0}},
            {"item write", CMD_AUDIO_COMMON_SET_ITEM_VALUE, "0",
             [] { return linux_tv_Audio_setBootVolume(VYR_TV_AUDIO_CHANNEL_HEADPHONE, 12); }, 0,
             W{CMD_AUDIO_COMMON_SET_ITEM_VALUE, CMDID_AUDIO_SET_BOOT_VOLUME, 1, 12, 0, 0}},
            {"mute level", CMD_AUDIO_COMMON_SET_ITEM_VALUE, "0",
             [] { return linux_tv_Audio_SetMuteLevel(E_VYR_LOCK_MUTE_LEVE_TIME_LOCK); }, 0,
             W{CMD_AUDIO_COMMON_SET_ITEM_VALUE, CMDID_AUDIO_SET_AUDIO_LOCK_LEVEL, 4, 0, 0, 0}},
            {"source prescale words 0 and 1", get, "0 -3 25",
             [&] {
                 int rc = linux_tv_Audio_getSourcePreScale(static_cast<VYR_TV_PRESCALE_SOURCE_E>(2), &gain);
                 EXPECT_EQ(gain.s32IntegerGain, -3);
                 EXPECT_EQ(gain.s32DecimalGain, 25);
                 return rc;
             },
             0, W{get, CMDID_AUDIO_GET_SOURCE_PRESCALE, 2, 0}},
            {"list count 0 leaves the size", get, "0 0 4",
             [&] {
                 int rc = linux_tv_Audio_getNewOutputList(outs, &size);
                 EXPECT_EQ(size, 77);
                 return rc;
             },
             -1, W{get, CMDID_AUDIO_GET_SUPPORTED_NEW_AUDIO_OUTPUT_LIST, 0, 0}},
            {"list of three", get, "0 3 0 1 4",
             [&] {
                 int rc = linux_tv_Audio_getNewOutputList(outs, &size);
                 EXPECT_EQ(size, 3);
                 EXPECT_EQ(outs[2], VYR_TV_NEW_AUDIO_OUTPUT_HEADPHONE);
                 return rc;
             },
             0, W{get, CMDID_AUDIO_GET_SUPPORTED_NEW_AUDIO_OUTPUT_LIST, 0, 0}},
            // The list holds distinct outputs: more than the enumeration has are cut.
            {"list bounded by the enumeration", get, "0 9 0 1 2 3 4 0 1 2 3",
             [&] {
                 outs[VYR_TV_NEW_AUDIO_OUTPUT_BUTT] = VYR_TV_NEW_AUDIO_OUTPUT_BUTT;
                 int rc = linux_tv_Audio_getNewOutputList(outs, &size);
                 EXPECT_EQ(size, VYR_TV_NEW_AUDIO_OUTPUT_BUTT);
                 EXPECT_EQ(outs[VYR_TV_NEW_AUDIO_OUTPUT_BUTT], VYR_TV_NEW_AUDIO_OUTPUT_BUTT);
                 return rc;
             },
             0, W{get, CMDID_AUDIO_GET_SUPPORTED_NEW_AUDIO_OUTPUT_LIST, 0, 0}},
            {"headphone for line-out flag", get, "0 2",
             [&] {
                 int rc = linux_tv_Audio_getHeadphoneForLineoutEnable(&flag);
                 EXPECT_TRUE(flag);
                 return rc;
             },
             0, W{get, CMDID_AUDIO_GET_HEADPHONE_FOR_LINEOUT, 0, 0}},
            // Getters that would write through a null pointer send nothing.
            {"null EQ flag", get, "0", [] { return linux_tv_Audio_getEQEnable(nullptr); }, -1, W{}},
            {"null prescale", get, "0",
             [] {
                 return linux_tv_Audio_getSourcePreScale(static_cast<VYR_TV_PRESCALE_SOURCE_E>(0), nullptr);
             },
             -1, W{}},
            {"null line-out flag", get, "0",
             [] { return linux_tv_Audio_getHeadphoneForLineoutEnable(nullptr); }, -1, W{}},
            {"null surround type", get, "0", [] { return linux_tv_Audio_getSurroundType(nullptr); }, -1, W{}},
            {"null equaliser mode", get, "0", [] { return linux_tv_Audio_getEqualizerMode(nullptr); }, -1,
             W{}},
            {"null list", get, "0", [&] { return linux_tv_Audio_GetDefaultSndOutputList(nullptr, &size); },
             -1, W{}},
            {"null item buffer", get, "0",
             [] { return linux_tv_Audio_getAudioItemValue(CMDID_AUDIO_GET_MAX_VOLUME, 0, 0, nullptr); }, -1,
             W{}},
        });
}

TEST(TvBaseAudio, OutputListReadsStringsUntilTheEnd) {
    TvBaseServer server("0x2058 0 s:speaker s: s:arc\n");
    ASSERT_TRUE(server.ready());
    EXPECT_EQ(Audio::instance()->getOutputList(), (std::vector<std::string>{"speaker", "", "arc"}));
    ASSERT_TRUE(server.reply(CMDID_AUDIO_GET_OUTPUT_LIST, "3 s:speaker"));
    EXPECT_TRUE(Audio::instance()->getOutputList().empty());
}
