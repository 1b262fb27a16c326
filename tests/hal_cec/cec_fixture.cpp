#include "cec_fixture.h"

#include "VyrHalCecCtrl.h"
#include "vyrhost/sleep_seam.h"
#include "vyrsoc/cec.h"

namespace cectest {

const char kArcAudioType[] = "/sys/class/hdmirx/hdmirx0/arc_aud_type";

std::vector<unsigned char> frameBytes(const VYR_MW_CEC_MsgInfo_t& frame) {
    std::vector<unsigned char> bytes{static_cast<unsigned char>(frame.enSrcAddr << 4 | frame.enDstAddr),
                                     static_cast<unsigned char>(frame.enOpcode)};
    for (int i = 0; i + 2 < frame.u8MsgLen && i < 16; ++i) {
        bytes.push_back(frame.szPara[i]);
    }
    return bytes;
}

void CecBoard::SetUp() {
    root.write(kArcAudioType, "");
    vyrsoc::sim::reset();
    vyrsoc::sim::installCecDevice();
    vyrhost::setSleepHook([this](uint64_t us) {
        waits.add(us);
        vyrsoc::sim::waitCecLibraryStopped(vyrtest::kWaitMs);
    });
}

void CecBoard::TearDown() {
    VyrHalCecCtrl::instance()->deinitCEC();
    vyrhost::setSleepHook(nullptr);
    vyrsoc::sim::removeCecDevice();
    vyrsoc::sim::reset();
}

}  // namespace cectest
