// Analogue reception: standard words, detected systems, band and the sound
// output modes.
#include "frontend_fixture.h"

namespace fetest {
namespace {

class FrontendAnalogue : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        openAs(FRONTEND_FE_ATV1);
    }
    void soundWord(int code, int input, int output) {
        vyrsoc::sim::fend().edit(
            [=](vyrsoc::sim::FendState& s) { s.soundSystem = (code << 16) | (input << 8) | output; });
    }
    void detected(uint32_t audmode, uint64_t stdSet) {
        vyrsoc::sim::fend().edit([=](vyrsoc::sim::FendState& s) {
            s.vlReportSet = true;
            s.vlReported.u.analog.audmode = audmode;
            s.vlReported.u.analog.std = stdSet;
        });
    }
};

TEST_F(FrontendAnalogue, StandardWordForTuning) {
    struct Case {
        FRONTEND_ATV_CLRSYS colour;
        FRONTEND_ATV_AUDSYS audio;
        uint32_t word;
    };
    const Case cases[] = {
        {FRONTEND_ATV_CLRSYS_PAL, FRONTEND_ATV_AUDSYS_DK2_A2, 0x040000E0},
        {FRONTEND_ATV_CLRSYS_NTSC, FRONTEND_ATV_AUDSYS_I, 0x04000010},
        {FRONTEND_ATV_CLRSYS_AUTO, FRONTEND_ATV_AUDSYS_M, 0x00000100},
        {FRONTEND_ATV_CLRSYS_SECAM, FRONTEND_ATV_AUDSYS_BG_NICAM, 0x10050000},
        {FRONTEND_ATV_CLRSYS_NTSC, FRONTEND_ATV_AUDSYS_M_BTSC, 0x08001000},
        {FRONTEND_ATV_CLRSYS_PAL_N, FRONTEND_ATV_AUDSYS_NOTSTANDARD, 0x04000000},
        {FRONTEND_ATV_CLRSYS_NTSC443, FRONTEND_ATV_AUDSYS_BG, 0},
    };
    U32 kHz = 175250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        kHz += 8000;  // each request a new tune
        vyrsoc::sim::clearCalls();
        ASSERT_EQ(tune(atvRequest(kHz, c.colour, c.audio)), 0);
        ASSERT_EQ(calls("AM_VLFEND_SetPara"), 1u);
        dvb_frontend_parameters p = vyrsoc::sim::fend().get().vlfendPara;
        EXPECT_EQ(p.frequency, kHz * 1000);
        EXPECT_EQ(p.u.analog.audmode, c.word & 0xFFFFFF);
        EXPECT_EQ(static_cast<uint32_t>(p.u.analog.std), c.word);
        EXPECT_EQ(p.u.analog.soundsys, 0xFFu);
        EXPECT_EQ(p.u.analog.flag & 1, 0u);
    }
}

TEST_F(FrontendAnalogue, ChannelScanModeAndItsReset) {
    ASSERT_EQ(tune(atvRequest(175250, FRONTEND_ATV_CLRSYS_PAL, FRONTEND_ATV_AUDSYS_DK,
                              FRONTEND_CONNECT_WORK_MODE_CHAN_SCAN)),
              0);
    dvb_frontend_parameters p = vyrsoc::sim::fend().get().vlfendPara;
    EXPECT_EQ(p.u.analog.std, 0u);
    EXPECT_EQ(p.u.analog.flag & 1, 1u);
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(tune(atvRequest(175250, FRONTEND_ATV_CLRSYS_PAL, FRONTEND_ATV_AUDSYS_DK)), 0);
    EXPECT_EQ(args("AM_VLFEND_SetMode"), (std::vector<std::string>{"0, -1", "0, 4"}));
    EXPECT_EQ(calls("AM_VLFEND_SetPara"), 1u);
    // The PAL word sign-extends into the 64-bit set only with bit 31; PAL has none.
    EXPECT_EQ(vyrsoc::sim::fend().get().vlfendPara.u.analog.std, 0x040000E0u);
}

TEST_F(FrontendAnalogue, DetectedSystemsReadBack) {
    struct Case {
        uint32_t audmode;
        uint64_t stdSet;
        FRONTEND_ATV_AUDSYS audio;
        FRONTEND_ATV_CLRSYS colour;
    };
    const Case cases[] = {
        {0x1000, 0x04001000, FRONTEND_ATV_AUDSYS_M, FRONTEND_ATV_CLRSYS_PAL_M},
        {0x400000, 0x08004000, FRONTEND_ATV_AUDSYS_L, FRONTEND_ATV_CLRSYS_NTSC},
        {0xE0, 0x040000E0, FRONTEND_ATV_AUDSYS_DK, FRONTEND_ATV_CLRSYS_PAL},
        {0x10, 0x10000010, FRONTEND_ATV_AUDSYS_I, FRONTEND_ATV_CLRSYS_SECAM},
        {0x7, 0x7, FRONTEND_ATV_AUDSYS_BG, FRONTEND_ATV_CLRSYS_AUTO},
        {0, 0, FRONTEND_ATV_AUDSYS_DK, FRONTEND_ATV_CLRSYS_AUTO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.audmode);
        detected(c.audmode, c.stdSet);
        FRONTEND_ATV_AUDSYS audio = FRONTEND_ATV_AUDSYS_NOTSTANDARD;
        FRONTEND_ATV_CLRSYS colour = FRONTEND_ATV_CLRSYS_BUTT;
        ASSERT_EQ(dev->frontend_atv_get_sound_system(dev, 0, &audio), 0);
        ASSERT_EQ(dev->frontend_atv_get_color_system(dev, 0, &colour), 0);
        EXPECT_EQ(audio, c.audio);
        EXPECT_EQ(colour, c.colour);
    }
    EXPECT_EQ(calls("AM_VLFEND_DetectStandard"), 0u);  // only in channel-scan mode
}

TEST_F(FrontendAnalogue, SoundOutputModes) {
    FRONTEND_ATV_SIF_OUTMODE list[8];
    int length = 0;
    soundWord(3, 2, 0);  // A2, dual broadcast
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode_list(dev, 0, list, &length), 0);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(list[0], FRONTEND_ATV_SIF_OUTMODE_DUAL_A);
    EXPECT_EQ(list[1], FRONTEND_ATV_SIF_OUTMODE_DUAL_B);
    EXPECT_EQ(list[2], FRONTEND_ATV_SIF_OUTMODE_DUAL_AB);
    ASSERT_EQ(dev->frontend_atv_set_sif_out_mode(dev, 0, FRONTEND_ATV_SIF_OUTMODE_DUAL_B), 0);
    EXPECT_EQ(args("AM_VLFEND_SetSoundOutputMode"), std::vector<std::string>{"0, 0x30203"});
    FRONTEND_ATV_SIF_OUTMODE mode = FRONTEND_ATV_SIF_OUTMODE_BUTT;
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode(dev, 0, &mode), 0);
    EXPECT_EQ(mode, FRONTEND_ATV_SIF_OUTMODE_DUAL_B);

    soundWord(8, 2, 4);  // NICAM dual, B selected
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode_list(dev, 0, list, &length), 0);
    EXPECT_EQ(length, 4);
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode(dev, 0, &mode), 0);
    EXPECT_EQ(mode, FRONTEND_ATV_SIF_OUTMODE_NICAM_DUAL_B);
    soundWord(0, 7, 1);  // BTSC; inputs above 3 count as 3
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode_list(dev, 0, list, &length), 0);
    EXPECT_EQ(length, 3);
    ASSERT_EQ(dev->frontend_atv_get_sif_out_mode(dev, 0, &mode), 0);
    EXPECT_EQ(mode, FRONTEND_ATV_SIF_OUTMODE_BTSC_STEREO);
    EXPECT_EQ(dev->frontend_atv_get_sif_out_mode_list(dev, 0, nullptr, &length),
              static_cast<S32>(0xFF000100));
}

TEST_F(FrontendAnalogue, BandBoundaries) {
    struct Case {
        U32 kHz;
        FRONTEND_ATV_BAND band;
    };
    const Case cases[] = {{140249, FRONTEND_ATV_BAND_VHF_LOW},
                          {140250, FRONTEND_ATV_BAND_VHF_HIGH},
                          {427250, FRONTEND_ATV_BAND_VHF_HIGH},
                          {427251, FRONTEND_ATV_BAND_UHF}};
    for (const Case& c : cases) {
        FRONTEND_ATV_BAND band = FRONTEND_ATV_BAND_BUTT;
        ASSERT_EQ(dev->frontend_atv_get_band(dev, 0, c.kHz, &band), 0);
        EXPECT_EQ(band, c.band) << c.kHz;
    }
}

TEST_F(FrontendAnalogue, SoundSystemChangeRetunesOnlyInAnalogueMode) {
    ASSERT_EQ(tune(atvRequest(175250, FRONTEND_ATV_CLRSYS_PAL, FRONTEND_ATV_AUDSYS_DK)), 0);
    vyrsoc::sim::clearCalls();
    ASSERT_EQ(dev->frontend_atv_set_sound_system(dev, 0, FRONTEND_ATV_AUDSYS_I), 0);
    ASSERT_EQ(calls("AM_VLFEND_SetPara"), 1u);
    EXPECT_EQ(static_cast<uint32_t>(vyrsoc::sim::fend().get().vlfendPara.u.analog.std), 0x04000010u);
    ASSERT_EQ(dev->frontend_switch_work_mode(dev, 0, FRONTEND_FE_CABLE1, FRONTEND_SAT_SWITCH_NONE), 0);
    vyrsoc::sim::clearCalls();
    EXPECT_EQ(dev->frontend_atv_set_sound_system(dev, 0, FRONTEND_ATV_AUDSYS_BG), 0);
    EXPECT_TRUE(vyrsoc::sim::calls().empty());
}

TEST_F(FrontendAnalogue, LockStatusAndSignalInfo) {
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.atvStatus.atv_lock = 1;
        s.atvStatus.afc = -1000000;
    });
    FRONTEND_ATV_LOCK_STATUS_E lock = FRONTEND_ATV_BUTT;
    ASSERT_EQ(dev->frontend_atv_get_lock_status(dev, 0, &lock), 0);
    EXPECT_EQ(lock, FRONTEND_ATV_LOCK);
    FRONTEND_ATV_SIGNALINFO_S info{};
    ASSERT_EQ(dev->frontend_get_atvsignalinfo(dev, 0, &info), 0);
    EXPECT_EQ(info.bVifLock, 1);
    EXPECT_EQ(info.bAfcWin, 1);
    EXPECT_EQ(info.s32AfcFreq, -1000000);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.atvStatus.afc = 1000001; });
    ASSERT_EQ(dev->frontend_atv_get_lock_status(dev, 0, &lock), 0);
    EXPECT_EQ(lock, FRONTEND_ATV_UNLOCK);
    vyrsoc::sim::setResult("AM_VLFEND_GetAtvStatus", -1);
    EXPECT_EQ(dev->frontend_atv_get_lock_status(dev, 0, &lock), -1);
    S32 ms = 0;
    ASSERT_EQ(dev->frontend_atv_get_lock_times(dev, 0, &ms), 0);
    EXPECT_EQ(ms, 1);
}

}  // namespace
}  // namespace fetest
