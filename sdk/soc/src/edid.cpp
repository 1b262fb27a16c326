#include "vyrsoc/edid.h"

namespace vyrsoc::sim {

Family<EdidState>& edid() {
    static Family<EdidState>* family = new Family<EdidState>();  // lives through exit
    return *family;
}

}  // namespace vyrsoc::sim

using vyrsoc::sim::EdidState;
using vyrsoc::sim::kEdidBinSize;

extern "C" {

int SSMSetHDMIEdid(int edidBinCount, char* data, int edidType) {
    vyrsoc::sim::record(__func__, vyrsoc::sim::args(edidBinCount, edidType));
    int result = vyrsoc::sim::resultOr(__func__, 0);
    if (result < 0) {
        return result;
    }
    if (data == nullptr || edidBinCount < 1 || edidBinCount > 8) {
        return -1;
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    vyrsoc::sim::edid().edit([&](EdidState& s) {
        s.bins.assign(bytes, bytes + static_cast<size_t>(edidBinCount) * kEdidBinSize);
        s.binCount = edidBinCount;
        s.type = edidType;
    });
    return result;
}

int SSMSetHDMIEdidFromBuffer(unsigned char* hdmi_edid_buf, int port_id) {
    vyrsoc::sim::record(__func__, vyrsoc::sim::args(port_id));
    int result = vyrsoc::sim::resultOr(__func__, 0);
    if (result < 0) {
        return result;
    }
    if (hdmi_edid_buf == nullptr) {
        return -1;
    }
    vyrsoc::sim::edid().edit(
        [&](EdidState& s) { s.perPort[port_id].assign(hdmi_edid_buf, hdmi_edid_buf + kEdidBinSize); });
    return result;
}

}  // extern "C"
