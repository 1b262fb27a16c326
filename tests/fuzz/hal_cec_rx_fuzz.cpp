// The CEC receive path's reader of frames from the SoC's CEC library: any
// frames on the bus, and a library that may claim more bytes than it handed
// over. Input: frames, each led by a length byte whose high bit makes the
// library claim its low bits as the length instead.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cec_arc.h"
#include "vyrsoc/cec.h"
#include "vyrsoc/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyrsoc::sim::reset();
    size_t at = 0;
    while (at < size) {
        const uint8_t lead = data[at++];
        size_t n = lead & 0x3F;
        n = n < size - at ? n : size - at;
        vyrsoc::sim::feedCecFrame(std::vector<unsigned char>(data + at, data + at + n));
        if ((lead & 0x80) != 0) {
            vyrsoc::sim::queueResult("readRxMessage", lead & 0x7F);
        }
        at += n;
        VYR_MW_CEC_MsgInfo_t msg;
        std::memset(&msg, 0, sizeof msg);
        int got = cecgetRxMsg(&msg);
        // The receive thread logs got - 2 operands of the record.
        if (got > static_cast<int>(sizeof msg.szPara) + 2 || msg.u8MsgLen > sizeof msg.szPara + 2) {
            __builtin_trap();
        }
    }
    return 0;
}
