#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "EarBackCommMgr.h"
#include "earback_fixtures.h"
#include "vyrtest/capture.h"
#include "vyrtest/karaoke_nodes.h"
#include "vyrtest/temp_root.h"

using Names = std::vector<std::string>;

namespace {

std::string hex(unsigned v) {
    char b[16];
    snprintf(b, sizeof b, "%x", v);
    return b;
}

class KernelEarBack : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VYR_KARAOKE_HANDSHAKE_KEY");
        unsetenv("VYR_KARAOKE_MIC_PATTERN");
        ASSERT_TRUE(made);
        ASSERT_TRUE(log.ok());
        ASSERT_EQ(mgr->setEarBackMode(1), 0);
    }
    std::string node(const std::string& name) { return vyrtest::readKaraokeNode(root.dir(), name); }
    void setNode(const std::string& name, const std::string& text) {
        root.write("/sys/class/qvkaraoke/" + name, text);
        log.take();
    }

    vyrtest::TempRoot root;
    bool made = vyrtest::makeKaraokeNodes(root.dir(), 12345, 0x1a2b);
    vyrtest::KaraokeNodeLog log{root.dir()};
    EarBackCommMgr* mgr = getEarBackCommMgr();
};

}  // namespace

TEST_F(KernelEarBack, GainWritesUnityThenBothSides) {
    EXPECT_EQ(mgr->setMicVolume(128), 0);
    EXPECT_EQ(log.take(), (Names{"usb_mic_gain_sys", "usb_mic_gain_l", "usb_mic_gain_r"}));
    EXPECT_EQ(node("usb_mic_gain_sys"), "256");
    EXPECT_EQ(node("usb_mic_gain_l"), "128");
    EXPECT_EQ(node("usb_mic_gain_r"), "128");
    // A shorter value leaves nothing of the longer one behind.
    EXPECT_EQ(mgr->setMicVolume(5), 0);
    EXPECT_EQ(node("usb_mic_gain_l"), "5");
}

TEST_F(KernelEarBack, GlobalConfigWritesFbcThenEqualiserEchoReverbCompressor) {
    KaraokeConfig cfg = earback_test::sampleConfig();
    EXPECT_EQ(mgr->setGlobalEffectConfig(&cfg), 0);
    Names want = {"fbc", "eq_enable"};
    for (int band = 0; band < 9; ++band) {
        for (const char* n : {"eq_fc_", "eq_type_", "eq_gain_", "eq_q_"}) {
            want.push_back(n + std::to_string(band));
        }
    }
    Names rest = {"echo_type",   "echo_time",    "echo_gain",  "echo_fbk",   "echo_hicut", "echo_lowcut",
                  "echo_stwide", "echo_enable",  "rvb_type",   "rvb_time",   "rvb_vol",    "rvb_hidamp",
                  "rvb_hicut",   "rvb_lowcut",   "rvb_stwide", "rvb_enable", "comp_thres", "comp_pregain",
                  "comp_attack", "comp_release", "comp_ratio", "comp_enable"};
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(log.take(), want);

    const std::pair<const char*, const char*> values[] = {
        {"fbc", "1"},           {"eq_enable", "1"},      {"eq_fc_0", "100"},    {"eq_type_0", "10"},
        {"eq_gain_0", "-4"},    {"eq_q_8", "78"},        {"eq_fc_8", "900"},    {"echo_type", "2"},
        {"echo_time", "120"},   {"echo_gain", "40"},     {"echo_fbk", "31"},    {"echo_hicut", "8000"},
        {"echo_lowcut", "200"}, {"echo_stwide", "50"},   {"echo_enable", "1"},  {"rvb_type", "3"},
        {"rvb_time", "900"},    {"rvb_vol", "30"},       {"rvb_hidamp", "60"},  {"rvb_hicut", "9000"},
        {"rvb_lowcut", "150"},  {"rvb_stwide", "70"},    {"comp_thres", "-20"}, {"comp_pregain", "6"},
        {"comp_attack", "11"},  {"comp_release", "210"}, {"comp_ratio", "4"},   {"comp_enable", "1"},
    };
    for (const auto& v : values) {
        EXPECT_EQ(node(v.first), v.second) << v.first;
    }
}

TEST_F(KernelEarBack, FlagsAndLevelsBecomeZeroOrOne) {
    struct Case {
        int level;
        int eqFlag;
        int compFlag;
        const char* fbc;
        const char* eq;
        const char* comp;
    } cases[] = {{1, 1, 1, "1", "1", "1"}, {0, 0, 0, "0", "0", "0"}, {-3, -1, -1, "0", "0", "0"}};
    for (const Case& c : cases) {
        KaraokeConfig cfg = earback_test::sampleConfig();
        cfg.fbcLevel = c.level;
        cfg.aefParamEQ.enableFlag = c.eqFlag;
        cfg.aefParamCompress.enableFlag = c.compFlag;
        cfg.aefParamEcho.enableFlag = c.compFlag;
        EXPECT_EQ(mgr->setGlobalEffectConfig(&cfg), 0);
        EXPECT_EQ(node("fbc"), c.fbc) << c.level;
        EXPECT_EQ(node("eq_enable"), c.eq) << c.eqFlag;
        EXPECT_EQ(node("comp_enable"), c.comp) << c.compFlag;
        // The echo flag goes as it is.
        EXPECT_EQ(node("echo_enable"), std::to_string(c.compFlag));
    }
}

TEST_F(KernelEarBack, SoundEffectWritesEchoThenReverb) {
    SoundEffectConfig fx = earback_test::sampleEffect();
    EXPECT_EQ(mgr->setSoundEffectConfig(&fx), 0);
    EXPECT_EQ(log.take(),
              (Names{"echo_type", "echo_time", "echo_gain", "echo_fbk", "echo_hicut", "echo_lowcut",
                     "echo_stwide", "echo_enable", "rvb_type", "rvb_time", "rvb_vol", "rvb_hidamp",
                     "rvb_hicut", "rvb_lowcut", "rvb_stwide", "rvb_enable"}));
    EXPECT_EQ(node("echo_gain"), "41");
    EXPECT_EQ(node("rvb_vol"), "33");
}

TEST_F(KernelEarBack, IntensityScalesReverbAndEchoAround50) {
    struct Case {
        int intensity, echo, reverb;
        const char* rvb;
        const char* gain;
    } cases[] = {
        {100, 40, 30, "60", "80"}, {0, 40, 30, "0", "0"},    {50, 40, 30, "30", "40"},
        {75, 40, 30, "45", "60"},  {33, 40, 30, "19", "26"}, {-50, 40, 30, "-30", "-40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mgr->setRvbEchoByIntensity(c.intensity, c.echo, c.reverb), 0);
        EXPECT_EQ(log.take(), (Names{"rvb_vol", "echo_gain"}));
        EXPECT_EQ(node("rvb_vol"), c.rvb) << c.intensity;
        EXPECT_EQ(node("echo_gain"), c.gain) << c.intensity;
    }
}

TEST_F(KernelEarBack, KaraokeHandshakeAnswersTheTokenWithTheKeyWhenOn) {
    setenv("VYR_KARAOKE_HANDSHAKE_KEY", "0xc0ffee", 1);
    std::string text;
    {
        vyrtest::CaptureOutput out;
        int on = mgr->startKaraoke(1);
        std::string mpOn = node("mp");
        int off = mgr->startKaraoke(0);
        text = out.out();
        EXPECT_EQ(on, 0);
        EXPECT_EQ(mpOn, std::to_string(12345u ^ 0xc0ffeeu));
        EXPECT_EQ(off, 0);
    }
    EXPECT_EQ(node("mp"), "12345");
    EXPECT_EQ(log.take(), (Names{"mp", "mp"}));
    // The shared constant never reaches the log.
    EXPECT_EQ(text.find("c0ffee"), std::string::npos);
    EXPECT_EQ(text.find(std::to_string(0xc0ffee)), std::string::npos);
}

TEST_F(KernelEarBack, MicHandshakeWritesThePatternOverTheToken) {
    setenv("VYR_KARAOKE_HANDSHAKE_KEY", "12648430", 1);  // 0xc0ffee
    setenv("VYR_KARAOKE_MIC_PATTERN", "v2<%x>", 1);
    EXPECT_EQ(mgr->enableMicphoneUsage(1), 0);
    EXPECT_EQ(node("bm_com_v2"), "v2<" + hex(0x1a2bu ^ 0xc0ffeeu) + ">");
    setNode("bm_com_v2", "1a2b");
    EXPECT_EQ(mgr->enableMicphoneUsage(0), 0);
    EXPECT_EQ(node("bm_com_v2"), "v2<1a2b>");
    // An answer shorter than the token leaves no tail of it.
    setenv("VYR_KARAOKE_MIC_PATTERN", "%x", 1);
    setNode("bm_com_v2", "0000001A2B\n");
    EXPECT_EQ(mgr->enableMicphoneUsage(0), 0);
    EXPECT_EQ(node("bm_com_v2"), "1a2b");
    EXPECT_EQ(log.take(), (Names{"bm_com_v2"}));
}

TEST_F(KernelEarBack, HandshakeFailsOnBadTokensAndSettings) {
    struct Case {
        const char* what;
        const char* key;      // null: unset
        const char* pattern;  // null: unset
        const char* tt;       // null: node missing
        const char* bm;
    } cases[] = {
        {"key not a number", "12zz", nullptr, "12345", "1a2b"},
        {"key past 32 bits", "0x100000000", nullptr, "12345", "1a2b"},
        {"no placeholder", nullptr, "fixed", "12345", "1a2b"},
        {"two placeholders", nullptr, "%x%x", "12345", "1a2b"},
        {"empty tokens", nullptr, nullptr, "", ""},
        {"tokens not numbers", nullptr, nullptr, "abc", "xyz"},
        {"tokens missing", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        c.key ? setenv("VYR_KARAOKE_HANDSHAKE_KEY", c.key, 1) : unsetenv("VYR_KARAOKE_HANDSHAKE_KEY");
        c.pattern ? setenv("VYR_KARAOKE_MIC_PATTERN", c.pattern, 1) : unsetenv("VYR_KARAOKE_MIC_PATTERN");
        for (auto node : {std::make_pair("tt", c.tt), std::make_pair("bm_com_v2", c.bm)}) {
            if (node.second != nullptr) {
                setNode(node.first, node.second);
            } else {
                unlink(vyrtest::karaokeNodePath(root.dir(), node.first).c_str());
            }
        }
        setNode("mp", "");
        int karaoke = mgr->startKaraoke(1);
        int mic = mgr->enableMicphoneUsage(1);
        if (c.pattern == nullptr) {
            EXPECT_EQ(karaoke, -1) << c.what;
            EXPECT_EQ(node("mp"), "") << c.what;
        }
        EXPECT_EQ(mic, -1) << c.what;
        EXPECT_EQ(node("bm_com_v2"), c.bm ? c.bm : "") << c.what;
    }
}

TEST_F(KernelEarBack, MissingNodeStillWritesTheRestOfItsGroup) {
    ASSERT_EQ(unlink(vyrtest::karaokeNodePath(root.dir(), "usb_mic_gain_l").c_str()), 0);
    EXPECT_EQ(mgr->setMicVolume(100), 0);
    EXPECT_EQ(log.take(), (Names{"usb_mic_gain_sys", "usb_mic_gain_r"}));
    EXPECT_EQ(node("usb_mic_gain_r"), "100");
    EXPECT_FALSE(root.exists("/sys/class/qvkaraoke/usb_mic_gain_l"));
}

TEST_F(KernelEarBack, LongRootPrefixDoesNotCountAgainstTheNodePathLimit) {
    std::string deep = root.mkdir("/" + std::string(60, 'd'));
    ASSERT_TRUE(vyrtest::makeKaraokeNodes(deep));
    ASSERT_GT(vyrtest::karaokeNodePath(deep, "usb_mic_gain_sys").size(), 62u);
    setenv("VYR_ROOT", deep.c_str(), 1);
    EXPECT_EQ(mgr->setMicVolume(128), 0);
    EXPECT_EQ(mgr->startKaraoke(0), 0);
    EXPECT_EQ(vyrtest::readKaraokeNode(deep, "usb_mic_gain_sys"), "256");
    EXPECT_EQ(vyrtest::readKaraokeNode(deep, "usb_mic_gain_r"), "128");
    EXPECT_EQ(vyrtest::readKaraokeNode(deep, "mp"), "12345");
}
