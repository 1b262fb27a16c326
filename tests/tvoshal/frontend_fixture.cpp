#include "frontend_fixture.h"

#include <dlfcn.h>

#include <cstring>

#include "vyrhost/sleep_seam.h"

namespace fetest {

const ModuleFile& moduleFile() {
    static ModuleFile file = [] {
        ModuleFile f;
        f.handle = dlopen(FRONTEND_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (f.handle != nullptr) {
            f.hmi = static_cast<const hw_module_t*>(dlsym(f.handle, "HMI"));
        }
        return f;
    }();
    return file;
}

vyrtest::Recorder<LockCall>& lockCalls() {
    static vyrtest::Recorder<LockCall> r;
    return r;
}

vyrtest::Recorder<TmccCall>& tmccCalls() {
    static vyrtest::Recorder<TmccCall> r;
    return r;
}

vyrtest::Recorder<BlindCall>& blindCalls() {
    static vyrtest::Recorder<BlindCall> r;
    return r;
}

void lockCallback(U32 handle, FRONTEND_FE_STATUS_E recorded, FRONTEND_FE_STATUS_E status, U32 user) {
    lockCalls().add(LockCall{handle, recorded, status, user});
}

void lockCallbackB(U32 handle, FRONTEND_FE_STATUS_E recorded, FRONTEND_FE_STATUS_E status, U32 user) {
    lockCalls().add(LockCall{handle, recorded, status, user + 1000});
}

void tmccCallback(U32, FRONTEND_ISDBT_TMCC_INFO_S* tmcc, U32 user) {
    tmccCalls().add(TmccCall{*tmcc, user});
}

void blindNotify(HANDLE, FRONTEND_SAT_BLINDSCAN_EVT_E evt, FRONTEND_SAT_BLINDSCAN_NOTIFY_U* data) {
    blindCalls().add(BlindCall{evt, *data});
}

FRONTEND_SCAN_INFO_S cableRequest(U32 kHz, U32 sym, FRONTEND_MODULATION_E mod) {
    FRONTEND_SCAN_INFO_S s;
    std::memset(&s, 0, sizeof s);
    s.enFrontendType = FRONTEND_FE_CABLE1;
    s.unScanInfo.stCabInfo.u32Freq = kHz;
    s.unScanInfo.stCabInfo.u32Sym = sym;
    s.unScanInfo.stCabInfo.enModulation = mod;
    return s;
}

FRONTEND_SCAN_INFO_S terRequest(FRONTEND_FE_TYPE_E type, U32 kHz, FRONTEND_MODULATION_E mod, U8 plp) {
    FRONTEND_SCAN_INFO_S s;
    std::memset(&s, 0, sizeof s);
    s.enFrontendType = type;
    s.unScanInfo.stTerInfo.u32Freq = kHz;
    s.unScanInfo.stTerInfo.enBandWidth = FRONTEND_BANDWIDTH_8_MHZ;
    s.unScanInfo.stTerInfo.enModulation = mod;
    s.unScanInfo.stTerInfo.u8ChannelIndex = plp;
    return s;
}

FRONTEND_SCAN_INFO_S satRequest(U32 kHz, U32 sym, FRONTEND_POLARIZATION_E polar) {
    FRONTEND_SCAN_INFO_S s;
    std::memset(&s, 0, sizeof s);
    s.enFrontendType = FRONTEND_FE_SATELLITE1;
    s.unScanInfo.stSatInfo.u32Freq = kHz;
    s.unScanInfo.stSatInfo.u32Sym = sym;
    s.unScanInfo.stSatInfo.enPolar = polar;
    return s;
}

FRONTEND_SCAN_INFO_S atvRequest(U32 kHz, FRONTEND_ATV_CLRSYS colour, FRONTEND_ATV_AUDSYS audio,
                                FRONTEND_ATV_CONNECT_WORK_MODE_E mode) {
    FRONTEND_SCAN_INFO_S s;
    std::memset(&s, 0, sizeof s);
    s.enFrontendType = FRONTEND_FE_ATV1;
    s.unScanInfo.stAtvInfo.u32Freq = kHz;
    s.unScanInfo.stAtvInfo.enColorSys = colour;
    s.unScanInfo.stAtvInfo.enAudioSys = audio;
    s.unScanInfo.stAtvInfo.enConnectWorkMode = mode;
    return s;
}

FRONTEND_SAT_CONFIG_S lnbConfig(FRONTEND_LNB_TYPE_E type, U32 lowLO, U32 highLO, FRONTEND_LNB_22K_E k22) {
    FRONTEND_SAT_CONFIG_S c;
    std::memset(&c, 0, sizeof c);
    c.stSatLnbCfg.enLnbType = type;
    c.stSatLnbCfg.enLnbBand = FRONTEND_LNB_BAND_KU;
    c.stSatLnbCfg.u32LowLO = lowLO;
    c.stSatLnbCfg.u32HighLO = highLO;
    c.stFacilityCfg.enLnbPower = FRONTEND_LNB_POWER_ON;
    c.stFacilityCfg.enLnb22K = k22;
    c.stFacilityCfg.enPolar = FRONTEND_PLR_VERTICAL;
    return c;
}

void FrontendTest::SetUp() {
    vyrsoc::sim::reset();
    lockCalls().clear();
    tmccCalls().clear();
    blindCalls().clear();
    vyrhost::setSleepHook([this](uint64_t us) { m_sleepsUs.add(us); });
    const ModuleFile& file = moduleFile();
    ASSERT_NE(file.hmi, nullptr) << dlerror();
    hw_device_t* common = nullptr;
    ASSERT_EQ(file.hmi->methods->open(file.hmi, "frontend0", &common), 0);
    dev = reinterpret_cast<FRONTEND_DEVICE_S*>(common);
}

void FrontendTest::TearDown() {
    if (dev != nullptr) {
        FRONTEND_TERM_PARAMS_S term{0};
        dev->frontend_term(dev, &term);
        EXPECT_TRUE(vyrsoc::sim::fendFlush());
        dev->stCommon.close(&dev->stCommon);
    }
    vyrhost::setSleepHook(nullptr);
}

void FrontendTest::openAs(FRONTEND_FE_TYPE_E type) {
    FRONTEND_INIT_PARAMS_S init{0};
    ASSERT_EQ(dev->frontend_init(dev, &init), 0);
    FRONTEND_OPEN_PARAMS_S open{};
    open.u32FrontendIndex = 0;
    open.enFeType = type;
    HANDLE handle = 99;
    ASSERT_EQ(dev->frontend_open(dev, &handle, &open), 0);
    ASSERT_EQ(handle, 0u);
}

S32 FrontendTest::tune(const FRONTEND_SCAN_INFO_S& request, U8 synch) {
    return dev->frontend_start_scan(dev, 0, &request, synch, 1000);
}

void FrontendTest::lockEvent(uint32_t frequency, int status) {
    dvb_frontend_event evt{};
    evt.status = static_cast<fe_status_t>(status);
    evt.parameters.frequency = frequency;
    vyrsoc::sim::fendEmit(0, AM_FEND_EVT_STATUS_CHANGED, evt);
    ASSERT_TRUE(vyrsoc::sim::fendFlush());
}

S32 FrontendTest::registerCallback(FRONTEND_REG_CALLBACK_TYPE_E type, void* fn, U32 user) {
    FRONTEND_REG_CALLBACK_PARAMS_S p{};
    p.enCallbackType = type;
    p.pCallBack = fn;
    p.u32UserData = user;
    return dev->frontend_register_callback(dev, 0, &p);
}

size_t FrontendTest::calls(const std::string& function) const {
    return vyrsoc::sim::callCount(function);
}

std::vector<std::string> FrontendTest::args(const std::string& function) const {
    std::vector<std::string> out;
    for (const auto& c : vyrsoc::sim::callsTo(function)) {
        out.push_back(c.args);
    }
    return out;
}

std::vector<uint64_t> FrontendTest::sleepsMs() const {
    std::vector<uint64_t> ms;
    for (uint64_t us : m_sleepsUs.values()) {
        ms.push_back(us / 1000);
    }
    return ms;
}

}  // namespace fetest
