// RF control: the factory objects, the analogue system table, tuners over the
// simulated analogue front end with its event thread, SIF detection and the
// plain analogue functions.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "VyrCommonHal.h"
#include "VyrCommonRFCtrlBase.h"
#include "VyrCommonUartBase.h"
#include "VyrCommonUniversalSerialBase.h"
#include "VyrCommonUsbSerialBase.h"
#include "VyrCommonVinputBase.h"
#include "VyrHalRFCtrl.h"
#include "VyrHalUart.h"
#include "VyrHalUniversalSerial.h"
#include "VyrHalUsbSerial.h"
#include "VyrHalVinput.h"
#include "vyr_hal_atv.h"
#include "vyrhal_dbg_test_hook.h"
#include "vyrsoc/fend.h"
#include "vyrtest/capture.h"

namespace {

namespace sim = vyrsoc::sim;

class RFCtrl : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override {
        rf->closeTuner(0);
        rf->closeTuner(1);
        rf->closeSifUnit(0);
        sim::fendFlush();
        sim::reset();
    }
    VyrHalTuner* tuner(U32 id = 0) { return static_cast<VyrHalTuner*>(rf->openTuner(id, VYR_TRUE)); }
    dvb_frontend_parameters tuned() const { return sim::fend().get().vlfendPara; }

    VyrHalRFCtrl* rf = VyrHalRFCtrl::instance();
};

}  // namespace

TEST(SerialFactory, GettersHandOutTheSocControllersAndDefaultsInDebugMode) {
    EXPECT_EQ(VyrCommonHal::getCommonRFCtrlInterface(), VyrHalRFCtrl::instance());
    EXPECT_EQ(VyrCommonHal::getCommonUartInterface(), VyrHalUart::instance());
    EXPECT_EQ(VyrCommonHal::getCommonUsbSerialInterface(), VyrHalUsbSerial::instance());
    EXPECT_EQ(VyrCommonHal::getCommonUniversalSerialInterface(), VyrHalUniversalSerial::instance());
    EXPECT_EQ(VyrCommonHal::getCommonVinputInterface(), VyrHalVinput::instance());

    VyrCommonUsbSerialInterface* usb = VyrCommonHal::getCommonUsbSerialInterface();
    char buf[4] = {};
    EXPECT_EQ(usb->init(), 0);
    EXPECT_EQ(usb->usbSerialSetSpeed(9600), 0);
    EXPECT_EQ(usb->usbSerialRead(buf, sizeof buf), 0);
    EXPECT_EQ(findUsbSerialFilePath(buf), 0);
    VyrCommonUniversalSerialInterface* universal = VyrCommonHal::getCommonUniversalSerialInterface();
    int fd = 7;
    EXPECT_EQ(universal->init(U8{1}, &fd), -1);
    EXPECT_EQ(universal->setSpeed(fd, 9600), -1);
    EXPECT_EQ(universal->serialWrite(fd, buf, 1), -1);
    EXPECT_EQ(fd, 7);
    {
        vyrtest::CaptureFd out(1);
        EXPECT_EQ(universal->serialRead(fd, nullptr, 1), -1);
        EXPECT_NE(out.finish().find("null ptr!"), std::string::npos);
    }
    char name[] = "/dev/ttyS1";
    EXPECT_EQ(universal->init(name, &fd), -2) << "the board class keeps the default";

    vyrhal::testhook::debugClientConnected(2);
    VyrCommonRFCtrlInterface* rf = VyrCommonHal::getCommonRFCtrlInterface();
    VyrCommonUartInterface* uart = VyrCommonHal::getCommonUartInterface();
    VyrCommonVinputInterface* vinput = VyrCommonHal::getCommonVinputInterface();
    VyrCommonUsbSerialInterface* usbDefault = VyrCommonHal::getCommonUsbSerialInterface();
    vyrhal::testhook::debugClientDisconnected();
    ASSERT_NE(dynamic_cast<VyrCommonRFCtrlBase*>(rf), nullptr);
    EXPECT_EQ(dynamic_cast<VyrHalRFCtrl*>(rf), nullptr);
    EXPECT_EQ(dynamic_cast<VyrHalUart*>(uart), nullptr);
    EXPECT_EQ(dynamic_cast<VyrHalVinput*>(vinput), nullptr);

    vyrtest::CaptureFd out(1);
    EXPECT_EQ(uart->init(), -2);
    EXPECT_EQ(vinput->reportKeyEvent(398, 1), -2);
    EXPECT_EQ(usbDefault->init(), -2);
    // The default RF control hands out one default tuner and SIF unit for every number.
    VyrCommonTunerInterface* t0 = rf->openTuner(0, VYR_TRUE);
    ASSERT_NE(t0, nullptr);
    EXPECT_EQ(rf->openTuner(5, VYR_FALSE), t0);
    EXPECT_NE(rf->openSifUnit(0, VYR_TRUE), nullptr);
    S32 ms = 0;
    EXPECT_EQ(t0->getLockTimes(&ms), -2);
    EXPECT_EQ(ms, 10);
    EXPECT_EQ(t0->getStatus(nullptr), -1);
    VYR_MW_ATV_SYSTEM_E system = VYR_MW_ATV_SYSTEM_BUTT;
    EXPECT_EQ(rf->getAtvSystem(VYR_MW_AUDSYS_I, VYR_MW_CLRSYS_PAL, system), -2);
    EXPECT_EQ(system, VYR_MW_ATV_SYSTEM_BUTT);
    std::string text = out.finish();
    EXPECT_NE(text.find("[I:ATVMW@Common_Uart]function: init ,line "), std::string::npos) << text;
    EXPECT_NE(text.find("[I:ATVMW@Common_RFCtrl]function: openTuner ,line "), std::string::npos) << text;
    EXPECT_NE(text.find("[I:ATVMW@Common_Tuner]function: getLockTimes ,line "), std::string::npos) << text;
    EXPECT_NE(text.find("return VYRHAL_RET_UNIMPLIMENT"), std::string::npos) << text;
    EXPECT_EQ(sim::callCount("AM_VLFEND_Open"), 0u) << "defaults reach no hardware";
}

TEST_F(RFCtrl, AnalogueSystemTable) {
    struct Case {
        VYR_MW_AUDSYS_E audio;
        VYR_MW_CLRSYS_E colour;
        VYR_MW_ATV_SYSTEM_E system;
    };
    const Case cases[] = {
        {VYR_MW_AUDSYS_I, VYR_MW_CLRSYS_SECAM, VYR_MW_ATV_SYSTEM_SECAM_LL},
        {VYR_MW_AUDSYS_L, VYR_MW_CLRSYS_SECAM, VYR_MW_ATV_SYSTEM_SECAM_L_PRIME},
        {VYR_MW_AUDSYS_BG_NICAM, VYR_MW_CLRSYS_SECAM, VYR_MW_ATV_SYSTEM_SECAM_BG},
        {VYR_MW_AUDSYS_DK3_A2, VYR_MW_CLRSYS_SECAM, VYR_MW_ATV_SYSTEM_SECAM_DK},
        {VYR_MW_AUDSYS_NOTSTANDARD, VYR_MW_CLRSYS_SECAM, VYR_MW_ATV_SYSTEM_SECAM_LL},
        {VYR_MW_AUDSYS_BG_A2, VYR_MW_CLRSYS_PAL, VYR_MW_ATV_SYSTEM_PAL_BG},
        {VYR_MW_AUDSYS_L, VYR_MW_CLRSYS_PAL, VYR_MW_ATV_SYSTEM_PAL_DK},
        {VYR_MW_AUDSYS_M_EIA_J, VYR_MW_CLRSYS_PAL, VYR_MW_ATV_SYSTEM_PAL_M},
        {VYR_MW_AUDSYS_I, VYR_MW_CLRSYS_NTSC, VYR_MW_ATV_SYSTEM_NTSC_I},
        {VYR_MW_AUDSYS_DK, VYR_MW_CLRSYS_NTSC, VYR_MW_ATV_SYSTEM_NTSC_M},
        {VYR_MW_AUDSYS_I, VYR_MW_CLRSYS_PAL_M, VYR_MW_ATV_SYSTEM_NTSC_M},
        {VYR_MW_AUDSYS_DK, VYR_MW_CLRSYS_PAL_N, VYR_MW_ATV_SYSTEM_PAL_N},
        {VYR_MW_AUDSYS_I, VYR_MW_CLRSYS_AUTO, VYR_MW_ATV_SYSTEM_PAL_DK},
        {VYR_MW_AUDSYS_M, VYR_MW_CLRSYS_NTSC443, VYR_MW_ATV_SYSTEM_PAL_DK},
    };
    for (const Case& c : cases) {
        VYR_MW_ATV_SYSTEM_E system = VYR_MW_ATV_SYSTEM_BUTT;
        EXPECT_EQ(rf->getAtvSystem(c.audio, c.colour, system), 0);
        EXPECT_EQ(system, c.system) << "audio " << c.audio << " colour " << c.colour;
    }
}

TEST_F(RFCtrl, OpeningTwiceOpensTheFrontEndOnceAndClosingTwiceAnswersMinusOne) {
    VyrHalTuner* first = tuner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tuner(), first);
    EXPECT_NE(tuner(1), first);
    EXPECT_EQ(sim::callCount("AM_VLFEND_Open"), 2u) << "tuners 0 and 1";
    EXPECT_EQ(sim::callsTo("AM_VLFEND_Open")[0].args, "0, 4") << "analogue mode";
    EXPECT_EQ(sim::fendSubscribers(0, AM_VLFEND_EVT_STATUS_CHANGED), 2u);

    EXPECT_EQ(rf->closeTuner(0), 0);
    EXPECT_EQ(rf->closeTuner(0), -1);
    EXPECT_EQ(sim::fendSubscribers(0, AM_VLFEND_EVT_STATUS_CHANGED), 1u);
    EXPECT_EQ(sim::callCount("AM_VLFEND_Close"), 1u);
    // A tuner opened without the flag does not touch the front end.
    EXPECT_NE(rf->openTuner(2, VYR_FALSE), nullptr);
    EXPECT_EQ(sim::callCount("AM_VLFEND_Open"), 2u);
    EXPECT_EQ(rf->closeTuner(2), 0);
}

// A tuner opened twice is subscribed once, so closing and deleting it leaves
// no callback into freed memory (ASan sees the next event otherwise).
TEST_F(RFCtrl, TunerOpenedTwiceIsGoneForLockEventsAfterClose) {
    VyrHalTuner* t = tuner();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->open(), 0);
    EXPECT_EQ(sim::fendSubscribers(0, AM_VLFEND_EVT_STATUS_CHANGED), 1u);
    EXPECT_EQ(rf->closeTuner(0), 0);
    EXPECT_EQ(sim::fendSubscribers(0, AM_VLFEND_EVT_STATUS_CHANGED), 0u);
    dvb_frontend_event event{};
    event.status = FE_HAS_LOCK;
    event.parameters.frequency = 60250000;
    sim::fendEmit(0, AM_VLFEND_EVT_STATUS_CHANGED, event);
    EXPECT_TRUE(sim::fendFlush());
}

TEST_F(RFCtrl, ConnectTunesTheStandardWordAndFineTuneWraps) {
    VyrHalTuner* t = tuner();
    // At construction: 44.25 MHz, 50 kHz steps; one step down wraps to the top.
    EXPECT_EQ(t->setFineTune(-1), 0);
    EXPECT_EQ(tuned().frequency, 867500000u);
    EXPECT_EQ(t->setFineTune(1), 0);
    EXPECT_EQ(tuned().frequency, 44250000u) << "and one up wraps to the bottom";

    VYR_MW_ATV_CONNECT_PARA_S para{};
    para.u32Freq = 175250;
    para.enColorSys = VYR_MW_CLRSYS_PAL;
    para.enAudioSys = VYR_MW_AUDSYS_DK;
    EXPECT_EQ(t->connect(&para, 100), 0);
    dvb_frontend_parameters p = tuned();
    EXPECT_EQ(p.frequency, 175250000u);
    EXPECT_EQ(p.u.analog.std, 0x040000E0u);
    EXPECT_EQ(p.u.analog.audmode, 0xE0u);
    EXPECT_EQ(p.u.analog.soundsys, 0xFFu);
    EXPECT_EQ(t->lockStatus(), VYR_MW_TUNER_STATUS_DROPPED);
    EXPECT_EQ(t->connect(nullptr, 0), -1);

    EXPECT_EQ(t->setStep(VYR_MW_TUNER_STEP_62KHZ5), 0);
    EXPECT_EQ(t->setFineTune(2), 0);
    EXPECT_EQ(tuned().frequency, 175375000u);
    EXPECT_EQ(tuned().u.analog.std, 0x040000E0u) << "with the stored systems";
}

TEST_F(RFCtrl, StandardWordTable) {
    struct Case {
        VYR_MW_CLRSYS_E colour;
        VYR_MW_AUDSYS_E audio;
        U32 word;
    };
    const Case cases[] = {
        {VYR_MW_CLRSYS_PAL, VYR_MW_AUDSYS_DK2_A2, 0x040000E0},
        {VYR_MW_CLRSYS_PAL, VYR_MW_AUDSYS_M, 0x04000100},
        {VYR_MW_CLRSYS_PAL, VYR_MW_AUDSYS_L, 0x04000000},
        {VYR_MW_CLRSYS_NTSC, VYR_MW_AUDSYS_I, 0x04000010},
        {VYR_MW_CLRSYS_NTSC, VYR_MW_AUDSYS_M_BTSC, 0x08001000},
        {VYR_MW_CLRSYS_NTSC, VYR_MW_AUDSYS_L, 0},
        {VYR_MW_CLRSYS_SECAM, VYR_MW_AUDSYS_BG, 0x10050000},
        {VYR_MW_CLRSYS_SECAM, VYR_MW_AUDSYS_L, 0x10400000},
        {VYR_MW_CLRSYS_SECAM, VYR_MW_AUDSYS_NOTSTANDARD, 0x10000000},
        {VYR_MW_CLRSYS_AUTO, VYR_MW_AUDSYS_M, 0x00000100},
        // Unlike the frontend module, PAL_M and PAL_N have no word here.
        {VYR_MW_CLRSYS_PAL_M, VYR_MW_AUDSYS_M, 0},
        {VYR_MW_CLRSYS_PAL_N, VYR_MW_AUDSYS_BG, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VyrHalTuner::aml_enumToStdAndColor(c.colour, c.audio), c.word)
            << "colour " << c.colour << " audio " << c.audio;
    }
    // Decoding: sound first rule that holds, colour from the flags.
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x10320000), VYR_MW_AUDSYS_DK);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x04000017), VYR_MW_AUDSYS_I);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x10040000), VYR_MW_AUDSYS_BG);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x08001000), VYR_MW_AUDSYS_M);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x10400000), VYR_MW_AUDSYS_L);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_soundsys(0x4000), VYR_MW_AUDSYS_DK);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0x04000100), VYR_MW_CLRSYS_PAL_M);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0x040000E0), VYR_MW_CLRSYS_PAL);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0x08004000), VYR_MW_CLRSYS_NTSC);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0x10320000), VYR_MW_CLRSYS_SECAM);
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0x10), VYR_MW_CLRSYS_PAL) << "no flag";
    EXPECT_EQ(VyrHalTuner::am_tune_std_to_colorsys(0), VYR_MW_CLRSYS_AUTO);
}

TEST_F(RFCtrl, StatusFollowsTheFrontEndAndLockEventsReachTheirTuner) {
    VyrHalTuner* t = tuner();
    VyrHalTuner* other = tuner(1);
    VYR_MW_ATV_CONNECT_PARA_S para{};
    para.u32Freq = 60250;
    para.enColorSys = VYR_MW_CLRSYS_SECAM;
    para.enAudioSys = VYR_MW_AUDSYS_L;
    ASSERT_EQ(t->connect(&para, 0), 0);

    VYR_MW_TUNER_STATUS_S status{};
    sim::fend().edit([](sim::FendState& s) { s.atvStatus.atv_lock = 1; });
    EXPECT_EQ(t->getStatus(&status), 0);
    EXPECT_EQ(status.enLockStatus, VYR_MW_TUNER_STATUS_LOCKED);
    EXPECT_EQ(status.stConnectPara.u32Freq, 60250u);
    sim::fend().edit([](sim::FendState& s) { s.atvStatus.atv_lock = 0; });
    EXPECT_EQ(t->getStatus(&status), 0);
    EXPECT_EQ(status.enLockStatus, VYR_MW_TUNER_STATUS_DROPPED);
    sim::queueResult("AM_VLFEND_GetStatus", -1);
    EXPECT_EQ(t->getStatus(&status), -1);
    EXPECT_EQ(t->getStatus(nullptr), -1);

    // Events come on the dispatcher's thread; each subscriber gets its own tuner.
    dvb_frontend_event event{};
    event.status = FE_HAS_LOCK;
    event.parameters.frequency = 60250000;
    sim::fendEmit(0, AM_VLFEND_EVT_STATUS_CHANGED, event);
    ASSERT_TRUE(sim::fendFlush());
    EXPECT_EQ(t->lockStatus(), VYR_MW_TUNER_STATUS_LOCKED);
    EXPECT_EQ(other->lockStatus(), VYR_MW_TUNER_STATUS_LOCKED);
    event.status = FE_HAS_SIGNAL;  // neither lock nor time-out: unchanged
    sim::fendEmit(0, AM_VLFEND_EVT_STATUS_CHANGED, event);
    ASSERT_TRUE(sim::fendFlush());
    EXPECT_EQ(t->lockStatus(), VYR_MW_TUNER_STATUS_LOCKED);
    EXPECT_EQ(rf->closeTuner(1), 0);
    event.status = FE_TIMEDOUT;
    sim::fendEmit(0, AM_VLFEND_EVT_STATUS_CHANGED, event);
    ASSERT_TRUE(sim::fendFlush());
    EXPECT_EQ(t->lockStatus(), VYR_MW_TUNER_STATUS_DROPPED);
}

TEST_F(RFCtrl, BandsLockTimesAndSignalInfo) {
    VyrHalTuner* t = tuner();
    struct Case {
        U32 kHz;
        VYR_MW_ATVBAND_E band;
    };
    for (Case c : {Case{140249, VYR_MW_ATVBAND_VHF_LOW}, Case{140250, VYR_MW_ATVBAND_VHF_HIGH},
                   Case{427250, VYR_MW_ATVBAND_VHF_HIGH}, Case{427251, VYR_MW_ATVBAND_UHF}}) {
        VYR_MW_ATVBAND_E band = VYR_MW_ATVBAND_BUTT;
        EXPECT_EQ(t->getBand(c.kHz, &band), 0);
        EXPECT_EQ(band, c.band) << c.kHz;
    }
    VYR_MW_TUNER_ATV_BANDRANGE_S range{};
    EXPECT_EQ(t->getBandRange(VYR_MW_ATVBAND_UHF, &range), 0);
    EXPECT_EQ(range.u32StartFreq, 427250u);
    EXPECT_EQ(range.u32EndFreq, 867500u);
    EXPECT_EQ(t->getBandRange(VYR_MW_ATVBAND_BUTT, &range), 0);
    EXPECT_EQ(range.u32StartFreq, 44250u);
    EXPECT_EQ(range.u32EndFreq, 140250u);

    S32 ms = 0;
    EXPECT_EQ(t->getLockTimes(&ms), 0);
    EXPECT_EQ(ms, 10);
    EXPECT_EQ(t->getLockTimes(nullptr), -1);
    EXPECT_EQ(t->setTopAdjustment(3), -2);
    EXPECT_EQ(t->disConnect(), -2);

    sim::fend().edit([](sim::FendState& s) {
        s.atvStatus.atv_lock = 1;
        s.atvStatus.afc = -1000001;
    });
    VYR_MW_TUNER_ATV_SIGNALINFO_S info{};
    EXPECT_EQ(t->getSignalInfo(&info), 0);
    EXPECT_EQ(info.bVifLock, VYR_TRUE);
    EXPECT_EQ(info.bAfcWin, VYR_FALSE);
    EXPECT_EQ(info.s32AfcFreq, -1000001);
    EXPECT_EQ(sim::callCount("AM_FEND_GetAtvStatus"), 1u);
    EXPECT_EQ(t->getSignalInfo(nullptr), -1);

    VYR_MW_TUNER_ATTR_S attr{};
    attr.u32TunerAddr = 0xC0;
    EXPECT_EQ(t->setAttr(&attr), 0);
    VYR_MW_TUNER_ATTR_S back{};
    EXPECT_EQ(t->getDefAttr(&back), 0);
    EXPECT_EQ(back.u32TunerAddr, 0xC0u);
}

TEST_F(RFCtrl, SifUnitDetectsTheSoundStandardFromTheTunedParameters) {
    VyrCommonSifUnitInterface* sif = rf->openSifUnit(0, VYR_TRUE);
    ASSERT_NE(sif, nullptr);
    EXPECT_EQ(rf->openSifUnit(0, VYR_FALSE), sif);
    sim::fend().edit([](sim::FendState& s) {
        s.reportSet = true;
        s.reported.u.analog.std = 0x10400000;
    });
    EXPECT_EQ(sif->autoStandardDetect(VYR_MW_SIF_SYSCTL_BTSC), 0);
    EXPECT_EQ(sif->isDetectComplete(), 1);
    VYR_MW_AUDSYS_E standard = VYR_MW_AUDSYS_BG;
    EXPECT_EQ(sif->getDetectStandard(&standard), 0);
    EXPECT_EQ(standard, VYR_MW_AUDSYS_L);
    EXPECT_EQ(sif->getDetectStandard(nullptr), -1);
    EXPECT_EQ(sim::callCount("AM_FEND_GetPara"), 1u);
    EXPECT_EQ(rf->closeSifUnit(0), 0);
    EXPECT_EQ(rf->closeSifUnit(0), -1);
}

TEST(AtvFunctions, FrequencyRoundingToFiftyKilohertz) {
    struct Case {
        int hz;
        int rounded;
    };
    for (Case c : {Case{175249999, 175250000}, Case{175224999, 175200000}, Case{175225000, 175250000},
                   Case{175200000, 175200000}, Case{49999, 50000}, Case{0, 0},
                   // The 32-bit edges: nothing past the top multiple that fits, and no wrap.
                   Case{2147474999, 2147450000}, Case{2147475000, 2147450000}, Case{INT_MAX, 2147450000},
                   Case{-2147475000, -2147450000}, Case{INT_MIN, -2147450000}}) {
        EXPECT_EQ(formatATVFreq(c.hz), c.rounded) << c.hz;
    }
}

TEST(AtvFunctions, FailedFrontEndOpenIsTriedAgain) {
    vyrsoc::sim::reset();
    vyrsoc::sim::queueResult("AM_FEND_Open", -5);
    EXPECT_EQ(ATVOpenFrontEnd(), -1);
    EXPECT_EQ(ATVOpenFrontEnd(), 0);
    EXPECT_EQ(ATVOpenFrontEnd(), 0) << "open now";
    EXPECT_EQ(vyrsoc::sim::callCount("AM_FEND_Open"), 2u);
    EXPECT_EQ(vyrsoc::sim::callsTo("AM_FEND_Open")[1].args, "0, 4");
    EXPECT_EQ(vyrsoc::sim::fendSubscribers(0, AM_FEND_EVT_STATUS_CHANGED), 1u);
    EXPECT_EQ(ATVAutoLoadFE(), -1);
    EXPECT_EQ(enumToStdAndColor(1, 2), 0u);
}
