// Callback slots, lock events from the SoC library's event thread and the
// TMCC monitor.
#include "frontend_fixture.h"

namespace fetest {
namespace {

void* fn(void (*f)(U32, FRONTEND_FE_STATUS_E, FRONTEND_FE_STATUS_E, U32)) {
    return reinterpret_cast<void*>(f);
}

class FrontendCallbacks : public FrontendTest {
protected:
    // A cable tune of 474 MHz, applied and waiting for its lock event.
    void tuned() {
        openAs(FRONTEND_FE_CABLE1);
        ASSERT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64)), 0);
    }
    FRONTEND_FE_STATUS_E connectStatus() {
        FRONTEND_FE_STATUS_E s = FRONTEND_STATUS_BUTT;
        EXPECT_EQ(dev->frontend_get_connect_status(dev, 0, &s), 0);
        return s;
    }
    static constexpr uint32_t kFreq = 474000000;
};

TEST_F(FrontendCallbacks, LockEventNotifiesOnceWithTheNewStatusTwice) {
    openAs(FRONTEND_FE_CABLE1);
    EXPECT_EQ(connectStatus(), FRONTEND_STATUS_SCANNING);  // before the first tune
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback), 42), 0);
    ASSERT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64)), 0);
    EXPECT_EQ(connectStatus(), FRONTEND_STATUS_SCANNING);

    lockEvent(kFreq, FE_HAS_LOCK | FE_HAS_SIGNAL);
    ASSERT_EQ(lockCalls().size(), 1u);
    LockCall c = lockCalls().values()[0];
    EXPECT_EQ(c.handle, 0u);
    EXPECT_EQ(c.recorded, FRONTEND_STATUS_LOCKED);
    EXPECT_EQ(c.status, FRONTEND_STATUS_LOCKED);
    EXPECT_EQ(c.user, 42u);
    EXPECT_EQ(connectStatus(), FRONTEND_STATUS_LOCKED);
    FRONTEND_TUNER_STATUS_E t = FRONTEND_TUNER_STATUS_UNKNOW;
    EXPECT_EQ(dev->frontend_get_tuner_status(dev, 0, &t), 0);
    EXPECT_EQ(t, FRONTEND_TUNER_STATUS_LOCKED);

    lockEvent(kFreq, FE_HAS_LOCK);  // same status: nothing
    EXPECT_EQ(lockCalls().size(), 1u);
    lockEvent(kFreq + 1000, FE_TIMEDOUT);  // another tune's event: ignored
    EXPECT_EQ(lockCalls().size(), 1u);
    lockEvent(kFreq, FE_TIMEDOUT);
    ASSERT_EQ(lockCalls().size(), 2u);
    EXPECT_EQ(lockCalls().values()[1].status, FRONTEND_STATUS_UNLOCKED);
    EXPECT_EQ(connectStatus(), FRONTEND_STATUS_UNLOCKED);
}

TEST_F(FrontendCallbacks, EventWhileApplyingIsDropped) {
    openAs(FRONTEND_FE_CABLE1);
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback)), 0);
    // The driver reports lock before the parameters are fully applied.
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.emitOnSetPara = true;
        s.setParaEvent.status = FE_HAS_LOCK;
        s.setParaEvent.parameters.frequency = kFreq;
    });
    ASSERT_EQ(tune(cableRequest(474000, 6875000, FRONTEND_MOD_QAM64)), 0);
    EXPECT_EQ(vyrsoc::sim::callCount("fendEmit"), 1u);
    EXPECT_EQ(lockCalls().size(), 0u);
    EXPECT_EQ(connectStatus(), FRONTEND_STATUS_SCANNING);
}

TEST_F(FrontendCallbacks, SlotsAreLimitedAndTypesChecked) {
    tuned();
    EXPECT_EQ(registerCallback(static_cast<FRONTEND_REG_CALLBACK_TYPE_E>(6), fn(lockCallback)),
              static_cast<S32>(0xFF000103));
    EXPECT_EQ(dev->frontend_register_callback(dev, 0, nullptr), static_cast<S32>(0xFF000100));
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback), 1), 0);
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallbackB), 2), 0);
    ASSERT_EQ(registerCallback(FRONTEND_REG_BLINDSCAN_CALLBACK, fn(lockCallback), 3), 0);
    EXPECT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback), 4),
              static_cast<S32>(0xFF000903));

    lockEvent(kFreq, FE_HAS_LOCK);
    // Both lock callbacks, in slot order; the blind-scan type is never called.
    ASSERT_TRUE(lockCalls().waitCount(2));
    EXPECT_EQ(lockCalls().values()[0].user, 1u);
    EXPECT_EQ(lockCalls().values()[1].user, 1002u);
    EXPECT_EQ(lockCalls().size(), 2u);

    // Removing frees the first matching slot.
    EXPECT_EQ(dev->frontend_config_callback(dev, 0, fn(lockCallbackB), FRONTEND_CALLBACK_REMOVE), 0);
    EXPECT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallbackB), 5), 0);
    EXPECT_EQ(dev->frontend_config_callback(dev, 0, reinterpret_cast<void*>(&tmccCallback),
                                            FRONTEND_CALLBACK_ENABLE),
              static_cast<S32>(0xFF000903));
    EXPECT_EQ(dev->frontend_config_callback(dev, 0, nullptr, FRONTEND_CALLBACK_ENABLE),
              static_cast<S32>(0xFF000100));
}

TEST_F(FrontendCallbacks, EnableStopsCallsAndDisableResumesThem) {
    tuned();
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback)), 0);
    // The configuration words act as their hosts expect: ENABLE sets the skip flag.
    ASSERT_EQ(dev->frontend_config_callback(dev, 0, fn(lockCallback), FRONTEND_CALLBACK_ENABLE), 0);
    lockEvent(kFreq, FE_HAS_LOCK);
    EXPECT_EQ(lockCalls().size(), 0u);
    ASSERT_EQ(dev->frontend_config_callback(dev, 0, fn(lockCallback), FRONTEND_CALLBACK_DISABLE), 0);
    lockEvent(kFreq, FE_TIMEDOUT);
    ASSERT_EQ(lockCalls().size(), 1u);
    EXPECT_EQ(lockCalls().values()[0].status, FRONTEND_STATUS_UNLOCKED);
}

TEST_F(FrontendCallbacks, ClosedFrontendHandlesNoEvents) {
    tuned();
    ASSERT_EQ(registerCallback(FRONTEND_REG_LOCKSTATUS_CALLBACK, fn(lockCallback)), 0);
    ASSERT_EQ(dev->frontend_close(dev, 0), 0);
    lockEvent(kFreq, FE_HAS_LOCK);
    EXPECT_EQ(lockCalls().size(), 0u);
}

TEST_F(FrontendCallbacks, MonitorReportsTmccChangesOfAnIsdbtTune) {
    openAs(FRONTEND_FE_ISDBT1);
    ASSERT_EQ(
        registerCallback(FRONTEND_REG_ISDBT_TMCC_STATUS_CALLBACK, reinterpret_cast<void*>(&tmccCallback), 9),
        0);
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) {
        s.tmcc[0] = 2;  // system id
        s.tmcc[1] = 1;  // emergency
        s.tmcc[2] = 1;  // partial reception
    });
    ASSERT_EQ(tune(terRequest(FRONTEND_FE_ISDBT1, 473143, FRONTEND_MOD_AUTO, 0)), 0);
    ASSERT_TRUE(tmccCalls().waitCount(1));
    TmccCall c = tmccCalls().values()[0];
    EXPECT_EQ(c.tmcc.u8IsdbtSystemId, 2);
    EXPECT_EQ(c.tmcc.u8EmergencyFlag, 1);
    EXPECT_EQ(c.tmcc.u8PartialFlag, 1);
    EXPECT_EQ(c.tmcc.u8PhaseShiftCorr, 0);
    EXPECT_EQ(c.user, 9u);
    // Unchanged readings are not reported again; a change is.
    vyrsoc::sim::fend().edit([](vyrsoc::sim::FendState& s) { s.tmcc[1] = 0; });
    ASSERT_TRUE(tmccCalls().waitCount(2));
    EXPECT_EQ(tmccCalls().values()[1].tmcc.u8EmergencyFlag, 0);
}

}  // namespace
}  // namespace fetest
