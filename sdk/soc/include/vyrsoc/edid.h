#pragma once
// Persistent EDID storage of the HDMI receiver.
//
// Simulated: the bins of the last SSMSetHDMIEdid (bin count x 256 bytes) with
// its count and type, and the last 256-byte EDID stored per port by
// SSMSetHDMIEdidFromBuffer. Tests read them through vyrsoc::sim::edid().
#include <map>
#include <vector>

#include "vyrsoc/sim.h"

extern "C" {
// `data` holds `edidBinCount` bins of 256 bytes; -1 for a null buffer or a count outside 1..8.
int SSMSetHDMIEdid(int edidBinCount, char* data, int edidType);
// One 256-byte EDID for `port_id`; -1 for a null buffer.
int SSMSetHDMIEdidFromBuffer(unsigned char* hdmi_edid_buf, int port_id);
}

namespace vyrsoc::sim {

constexpr int kEdidBinSize = 256;

struct EdidState {
    std::vector<unsigned char> bins;  // empty until the first SSMSetHDMIEdid
    int binCount = 0;
    int type = -1;
    std::map<int, std::vector<unsigned char>> perPort;
};

Family<EdidState>& edid();

}  // namespace vyrsoc::sim
