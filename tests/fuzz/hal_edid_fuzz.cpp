// EDID images handed to the video controller's installer: any bytes and any
// length for either port, then the fill of the receiver's storage from them.
// Input: the port byte, the length (two bytes), the image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VyrHalVideoCtrl.h"
#include "vyrsoc/sim.h"

extern U8 pu32Edid_VYR_HDMI14[256];
extern U8 pu32Edid_VYR_HDMI20[256];

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    // The SoC stand-in logs every call; a fresh log per input keeps memory flat.
    vyrsoc::sim::reset();
    const EDID_PORT_TYPE port = static_cast<EDID_PORT_TYPE>(data[0] % 4);
    const U16 length = static_cast<U16>(data[1] | (data[2] << 8));
    // The caller's buffer holds exactly what it sent.
    std::vector<U8> image(data + 3, data + size);
    if (image.size() >= length) {
        (void)VyrHalVideoCtrl::instance()->updateEdid(port, image.data(), length);
    }
    (void)Aml_updateEdid(pu32Edid_VYR_HDMI14, pu32Edid_VYR_HDMI20,
                         length <= sizeof pu32Edid_VYR_HDMI14 ? length : sizeof pu32Edid_VYR_HDMI14);
    return 0;
}
