#pragma once
// The frontend module as the outside HAL loader sees it: the module file
// opened with dlopen, its record `HMI` and a device opened through it, over
// the simulated SoC of this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tvos_hal_frontend.h"
#include "vyrsoc/fend.h"
#include "vyrtest/wait.h"

namespace fetest {

// The module file, opened once per process like the loader does.
struct ModuleFile {
    void* handle = nullptr;
    const hw_module_t* hmi = nullptr;
};
const ModuleFile& moduleFile();

struct LockCall {
    U32 handle;
    int recorded;
    int status;
    U32 user;
};
struct TmccCall {
    FRONTEND_ISDBT_TMCC_INFO_S tmcc;
    U32 user;
};
struct BlindCall {
    int event;
    FRONTEND_SAT_BLINDSCAN_NOTIFY_U data;
};

// What the host's callbacks received.
vyrtest::Recorder<LockCall>& lockCalls();
vyrtest::Recorder<TmccCall>& tmccCalls();
vyrtest::Recorder<BlindCall>& blindCalls();
void lockCallback(U32 handle, FRONTEND_FE_STATUS_E recorded, FRONTEND_FE_STATUS_E status, U32 user);
void lockCallbackB(U32 handle, FRONTEND_FE_STATUS_E recorded, FRONTEND_FE_STATUS_E status, U32 user);
void tmccCallback(U32 handle, FRONTEND_ISDBT_TMCC_INFO_S* tmcc, U32 user);
void blindNotify(HANDLE handle, FRONTEND_SAT_BLINDSCAN_EVT_E evt, FRONTEND_SAT_BLINDSCAN_NOTIFY_U* data);

FRONTEND_SCAN_INFO_S cableRequest(U32 kHz, U32 sym, FRONTEND_MODULATION_E mod);
FRONTEND_SCAN_INFO_S terRequest(FRONTEND_FE_TYPE_E type, U32 kHz, FRONTEND_MODULATION_E mod, U8 plp);
FRONTEND_SCAN_INFO_S satRequest(U32 kHz, U32 sym, FRONTEND_POLARIZATION_E polar);
FRONTEND_SCAN_INFO_S atvRequest(U32 kHz, FRONTEND_ATV_CLRSYS colour, FRONTEND_ATV_AUDSYS audio,
                                FRONTEND_ATV_CONNECT_WORK_MODE_E mode = FRONTEND_CONNECT_WORK_MODE_NORMAL);
FRONTEND_SAT_CONFIG_S lnbConfig(FRONTEND_LNB_TYPE_E type, U32 lowLO, U32 highLO, FRONTEND_LNB_22K_E k22);

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // frontend_init and frontend_open with `type`.
    void openAs(FRONTEND_FE_TYPE_E type);
    S32 tune(const FRONTEND_SCAN_INFO_S& request, U8 synch = 0);
    // Injects a lock event of the SoC library and waits until it is delivered.
    void lockEvent(uint32_t frequency, int status);
    S32 registerCallback(FRONTEND_REG_CALLBACK_TYPE_E type, void* fn, U32 user = 0);
    // Calls of `function` in the simulated SoC's log since the last clear.
    size_t calls(const std::string& function) const;
    std::vector<std::string> args(const std::string& function) const;
    // Waits recorded by the sleep seam, in ms.
    std::vector<uint64_t> sleepsMs() const;

    FRONTEND_DEVICE_S* dev = nullptr;
    vyrtest::Recorder<uint64_t> m_sleepsUs;
};

}  // namespace fetest
