#ifndef VYRHALTUNER_H
#define VYRHALTUNER_H
// One analogue tuner over the SoC's analogue front end (AM_VLFEND_): tunes
// with the standard word of its colour and sound systems and follows the lock
// state the SoC's event thread reports.
#include <condition_variable>
#include <mutex>

#include "VyrCommonTunerBase.h"

class VyrHalTuner : public VyrCommonTunerBase {
public:
    explicit VyrHalTuner(U32 tunerId);
    ~VyrHalTuner() override;

    S32 open() override;
    S32 close() override;
    S32 setIicNum(U32 iicNum) override;
    S32 getIicNum(U32* iicNum) override;
    S32 setAttr(const VYR_MW_TUNER_ATTR_S* attr) override;
    S32 getDefAttr(VYR_MW_TUNER_ATTR_S* attr) override;
    S32 getAttr(VYR_MW_TUNER_ATTR_S* attr) override;
    S32 connect(const VYR_MW_ATV_CONNECT_PARA_S* para, U32 timeOut) override;
    S32 disConnect() override;
    S32 getStatus(VYR_MW_TUNER_STATUS_S* status) override;
    S32 getLockTimes(S32* lockTimeMs) override;
    S32 getSignalInfo(VYR_MW_TUNER_ATV_SIGNALINFO_S* info) override;
    S32 setStep(VYR_MW_TUNER_STEP_E step) override;
    S32 getBand(U32 frequency, VYR_MW_ATVBAND_E* band) override;
    S32 getBandRange(VYR_MW_ATVBAND_E band, VYR_MW_TUNER_ATV_BANDRANGE_S* range) override;
    S32 setTopAdjustment(U32 top) override;
    S32 setFineTune(S32 steps) override;

    // Lock events of the analogue front end; `tuner` is the subscriber.
    static void dmd_fend_callback(long dev, int type, void* event, void* tuner);
    // The standard word (V4L2 set with the SoC's colour flags) to tune with.
    static U32 aml_enumToStdAndColor(VYR_MW_CLRSYS_E colour, VYR_MW_AUDSYS_E audio);
    static VYR_MW_AUDSYS_E am_tune_std_to_soundsys(U32 std);
    static VYR_MW_CLRSYS_E am_tune_std_to_colorsys(U32 std);
    void am_tune_analog(U32 frequencyHz, VYR_MW_CLRSYS_E colour, VYR_MW_AUDSYS_E audio);
    void getFeStatus(HI_FW_ATV_CONNECT_MODE_E mode, VYR_MW_ATV_CONNECT_PARA_S* para);
    S32 check_sync_status();
    // The lock state as connect and the event handler left it.
    VYR_MW_TUNER_STATUS_E lockStatus();

private:
    void unsubscribe();

    U32 mTunerId;
    bool mSubscribed = false;
    U32 mIicNum = 0;
    VYR_MW_TUNER_ATTR_S attr{};
    VYR_MW_TUNER_STATUS_S status{};
    std::recursive_mutex lock;
    std::condition_variable_any cond;
    U32 freqStep = 50000;
    U32 frequency = 44250000;
    VYR_MW_TUNER_TYPE_E mTunerType = VYR_MW_TUNER_TYPE_R842;
};

#endif  // VYRHALTUNER_H
